// Replay files: what is written is read back exactly, and anything damaged or foreign is refused
// whole with a reason.
#include <gtest/gtest.h>

#include "app/replay_file.h"
#include "app/replay_header.h"

namespace app {
namespace {

using Kind = ReplayInput::Kind;

// Builds a replay whose parts agree with each other: inputs are in frame order and none lies past
// the last frame. Tests that need damage start from this and spoil one thing.
Replay Sample() {
  Replay r;
  r.header = {{"seed", 7}};
  // Each entry is a run of equal frames, with its length in units of 1/720 second. The counts 100
  // + 1 + 50 give 151 frames, numbered 0 to 150.
  r.frameTimes = {
      {.count = 100, .units = 12}, {.count = 1, .units = 31}, {.count = 50, .units = 5}};
  // Covers the edges of an input: press and release in one frame, whose order must survive, clicks
  // with a negative, a largest and no given argument, and keys on frame 150, the last valid one.
  r.inputs = {{.frame = 0, .kind = Kind::Screen, .width = 1080, .height = 2340},
              {.frame = 3, .kind = Kind::Press},
              {.frame = 3, .kind = Kind::Release},
              {.frame = 40, .kind = Kind::Click, .handler = "onClickItem", .argument = -5},
              {.frame = 41, .kind = Kind::Click, .handler = "onClickNext"},
              {.frame = 41, .kind = Kind::Click, .handler = "onClickMax", .argument = INT32_MAX},
              {.frame = 150, .kind = Kind::KeyDown, .key = Key::C},
              {.frame = 150, .kind = Kind::KeyUp, .key = Key::F1}};
  // The ball and random values have their top bit set, so they would change if stored as signed or
  // narrower numbers. The second check leaves most fields at their defaults, which must come back
  // too.
  r.checks = {{.frame = 59,
               .level = 3,
               .score = 12,
               .killed = 4,
               .bricks = 9,
               .ball = 0xdeadbeef,
               .scene = 1,
               .random = 0xffffffff},
              {.frame = 119, .level = 4}};
  r.end = {{"level", 4}, {"money", 0.52}};
  return r;
}

TEST(ReplayFile, WhatIsWrittenIsReadBackExactly) {
  const Replay sample = Sample();
  Result<Replay> back = DecodeReplay(EncodeReplay(sample));
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back->header, sample.header);
  EXPECT_EQ(back->frameTimes, sample.frameTimes);
  EXPECT_EQ(back->inputs, sample.inputs);
  EXPECT_EQ(back->checks, sample.checks);
  EXPECT_EQ(back->end, sample.end);
  EXPECT_EQ(back->frameCount(), 151);
  // 1200 + 31 + 250 = 1481 units, about 2.06 seconds.
  EXPECT_DOUBLE_EQ(back->seconds(), (100.0 * 12 + 31 + 50.0 * 5) / 720);
}

TEST(ReplayFile, DamagedOrForeignFilesAreRefusedWithTheReason) {
  const std::string good = EncodeReplay(Sample());
  std::string flipped = good;
  // Changes a single bit in the middle and leaves the stored checksum as it was.
  flipped[good.size() / 2] ^= 0x10;
  std::string otherVersion = good;
  // The format number is read from byte 4. Nothing else is adapted to the change, yet the reason
  // must name the format and not the checksum.
  otherVersion[4] = 9;
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a Ringfall replay"},
      {"a picture", "\x89PNG\r\n\x1a\n....", "not a Ringfall replay"},
      {"another format", otherVersion, "format 9; this game reads format 1"},
      {"one bit flipped", flipped, "checksum"},
      {"cut short", good.substr(0, good.size() - 7), "checksum"},
      {"only the head", good.substr(0, 6), "cut short"},
  };
  // The wording matters as well as the refusal: six bytes are enough to get past the file mark and
  // format, so that case must say "cut short", while a file missing its last 7 bytes fails on the
  // checksum.
  for (const auto& c : cases) {
    Result<Replay> r = DecodeReplay(c.bytes);
    EXPECT_FALSE(r) << c.what;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(ReplayFile, InputPastTheLastFrameIsDamage) {
  Replay r = Sample();
  // Frame 151 is the first one past the end. The encoder writes it as given, so the refusal has to
  // come from the decoder's own range check.
  r.inputs.push_back({.frame = 151, .kind = Kind::Press});
  Result<Replay> back = DecodeReplay(EncodeReplay(r));
  EXPECT_FALSE(back);
  EXPECT_NE(back.error.find("input is out of range"), std::string::npos) << back.error;
}

// Sets values that a careless round trip would lose: a negative seed, fractions in the seconds and
// dpi, a document containing quotes, and a store holding a float, an integer and a string.
RunStart SampleStart() {
  RunStart s;
  s.seed = -3;
  s.setLevel = 9;
  s.startLevel = 9;
  s.date = {2025, 3, 14, 9, 30, 12.25};
  s.ads = AdsMode::NoFill;
  s.adsCloseThemselves = false;
  s.quality = 1;
  s.screen = {1170, 2532, 460.5f};
  s.remoteSource = "settings.json";
  s.remoteDocument = R"({"ad_interval": 30})";
  s.store = {{"Money", 0.1f}, {"curr_level", 9}, {"first_start_day", std::string("Friday")}};
  return s;
}

TEST(ReplayHeader, AStartIsReadBackExactly) {
  const RunStart start = SampleStart();
  // Goes through the header's Json only, without EncodeReplay, so a failure here points at the
  // header and not at the file format.
  Result<RunStart> back = ReadReplayHeader(ReplayHeader(start));
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back->seed, start.seed);
  EXPECT_EQ(back->setLevel, start.setLevel);
  EXPECT_EQ(back->date.localSeconds(), start.date.localSeconds());
  EXPECT_EQ(back->ads, start.ads);
  EXPECT_EQ(back->adsCloseThemselves, start.adsCloseThemselves);
  EXPECT_EQ(back->quality, start.quality);
  EXPECT_EQ(back->screen.width, start.screen.width);
  EXPECT_EQ(back->screen.dpi, start.screen.dpi);
  EXPECT_EQ(back->remoteDocument, start.remoteDocument);
  EXPECT_EQ(back->store, start.store);  // 0.1f bit for bit
  // SampleStart sets no build; ReplayHeader adds the fingerprint itself.
  EXPECT_EQ(ReplayHeader(start)["build"], BuildFingerprint());
}

TEST(ReplayHeader, AHeaderThatDescribesNoStartIsRefused) {
  // Each case puts one bad value under one key: a wrong type ("7" as text), a number out of range
  // (level 0, month 13, quality 99), an unknown name, or a stored float whose value is not a
  // number.
  const struct {
    const char* key;
    Json value;
    const char* says;
  } cases[] = {{"seed", "7", "seed"},
               {"level", 0, "level"},
               {"date", Json::array({2025, 13, 1, 0, 0, 0}), "date"},
               {"ads", "sometimes", "ads"},
               {"quality", 99, "quality"},
               {"store", {{"Money", Json::array({"f", "lots"})}}, "store value of 'Money'"}};
  for (const auto& c : cases) {
    // A fresh valid header each time, so the replaced key is the only thing wrong and the reason
    // must name it.
    Json header = ReplayHeader(SampleStart());
    header[c.key] = c.value;
    Result<RunStart> r = ReadReplayHeader(header);
    EXPECT_FALSE(r) << c.key;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.key << ": " << r.error;
  }
}

}  // namespace
}  // namespace app
