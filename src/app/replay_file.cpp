/*
 * Turns a Replay into bytes and back. EncodeReplay writes the magic, a version byte, the header as
 * JSON, the frame time runs, inputs, check points and end state, then a CRC-32 of all that came
 * before. DecodeReplay takes the same fields in the same order, so a change to one side needs the
 * same change on the other and a new format version. It proves magic, version and checksum before
 * it parses, then still checks ranges, since a right checksum says nothing about the values.
 */
#include "app/replay_file.h"

#include <array>
#include <limits>

namespace app {

namespace {

constexpr std::string_view kMagic = "RFRP";
// A day of frames at 240 Hz: more than any run, and far from overflowing a count.
constexpr int64_t kMaxReplayFrames = 240ll * 3600 * 24;

// The common reflected CRC-32, one table lookup per byte. The table is built on the first call and
// kept.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Writer {
 public:
  void Byte(uint8_t b) { out_ += static_cast<char>(b); }
  // Seven bits per byte, lowest first; a set high bit says more follow. 300 becomes AC 02: its low
  // seven bits (2C) with the high bit set, then the 2 that is left.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Count(size_t n) { Varint(n); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Text(std::string_view s) {
    Varint(s.size());
    out_ += s;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// Reads what Writer wrote; any read past the end or out of range marks the whole file bad.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ == in_.size(); }
  uint8_t Byte() {
    if (pos_ >= in_.size()) return Fail(), 0;
    return static_cast<uint8_t>(in_[pos_++]);
  }
  uint64_t Varint() {
    uint64_t v = 0;
    // Ten bytes at most, enough for 64 bits. If the tenth still says that more follow, the value
    // is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail(), 0;
  }
  int Int(int64_t max = std::numeric_limits<int32_t>::max()) {
    const uint64_t v = Varint();
    // Compared unsigned, before the cast, so a huge value cannot pass as a negative one. `max`
    // must itself fit an int.
    if (v > static_cast<uint64_t>(max)) return Fail(), 0;
    return static_cast<int>(v);
  }
  // A count of items of at least one byte each: never more than the bytes left.
  size_t Count() { return static_cast<size_t>(Int(static_cast<int64_t>(in_.size() - pos_))); }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return v;
  }
  std::string Text() {
    const size_t n = Count();
    // Count took its limit before the length's own bytes were read, so n may still be too large:
    // with one byte left that says 1, nothing remains for the text.
    if (!ok_ || n > in_.size() - pos_) return Fail(), std::string();
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  // Failing also moves to the end, so each later Byte fails too and yields 0. Callers can
  // therefore read several fields and ask ok() once.
  void Fail() {
    ok_ = false;
    pos_ = in_.size();
  }
  std::string_view in_;
  size_t pos_ = 0;
  bool ok_ = true;
};

void WriteInput(Writer& w, const ReplayInput& in) {
  w.Byte(static_cast<uint8_t>(in.kind));
  switch (in.kind) {
    case ReplayInput::Kind::Press:
    case ReplayInput::Kind::Release:
      break;
    case ReplayInput::Kind::Click:
      // With the shift by one, no argument is 0, argument 0 is 1, -1 is 2 and 1 is 3. The sum is
      // made in 64 bits, so the largest zigzag value does not wrap round to "no argument".
      w.Text(in.handler);
      // 0: no argument; else the argument zigzagged, plus one.
      w.Varint(in.argument ? (static_cast<uint64_t>(static_cast<uint32_t>(*in.argument) << 1) ^
                              static_cast<uint64_t>(static_cast<uint32_t>(*in.argument >> 31))) +
                                 1
                           : 0);
      break;
    case ReplayInput::Kind::KeyDown:
    case ReplayInput::Kind::KeyUp:
      w.Byte(static_cast<uint8_t>(in.key));
      break;
    case ReplayInput::Kind::Screen:
      w.Varint(static_cast<uint64_t>(in.width));
      w.Varint(static_cast<uint64_t>(in.height));
      break;
  }
}

bool ReadInput(Reader& r, ReplayInput& in) {
  const uint8_t kind = r.Byte();
  // Screen must stay the last kind: this test keeps unknown bytes out of the enum. A failed read
  // gives 0, which passes as Press here and is caught by ok() at the end.
  if (kind > static_cast<uint8_t>(ReplayInput::Kind::Screen)) return false;
  in.kind = static_cast<ReplayInput::Kind>(kind);
  switch (in.kind) {
    case ReplayInput::Kind::Press:
    case ReplayInput::Kind::Release:
      break;
    case ReplayInput::Kind::Click: {
      in.handler = r.Text();
      const uint64_t arg = r.Varint();
      if (arg > 0xFFFFFFFFull + 1) return false;
      if (arg) {
        const auto z = static_cast<uint32_t>(arg - 1);
        // Undoes the zigzag: an odd z flips all bits of z >> 1. Stored 2 gives z = 1, and 0 with
        // all bits flipped is -1.
        in.argument = static_cast<int>((z >> 1) ^ (~(z & 1) + 1));
      }
      break;
    }
    case ReplayInput::Kind::KeyDown:
    case ReplayInput::Kind::KeyUp: {
      const uint8_t key = r.Byte();
      if (key >= static_cast<uint8_t>(Key::Count)) return false;
      in.key = static_cast<Key>(key);
      break;
    }
    case ReplayInput::Kind::Screen:
      in.width = r.Int(1 << 16);
      in.height = r.Int(1 << 16);
      break;
  }
  return r.ok();
}

}  // namespace

int Replay::frameCount() const {
  int n = 0;
  for (const FrameTimeRun& run : frameTimes) n += run.count;
  return n;
}

double Replay::seconds() const {
  double s = 0;
  // The count becomes a double before it is multiplied, so long runs do not overflow an int. 120
  // frames of 12 units come to 1440 / 720 = 2 seconds.
  for (const FrameTimeRun& run : frameTimes)
    s += static_cast<double>(run.count) * run.units / kFrameTimeUnits;
  return s;
}

std::string EncodeReplay(const Replay& replay) {
  Writer w;
  w.bytes() += kMagic;
  w.Byte(static_cast<uint8_t>(kReplayFormatVersion));
  w.Text(DumpJson(replay.header));
  w.Count(replay.frameTimes.size());
  for (const FrameTimeRun& run : replay.frameTimes) {
    w.Varint(static_cast<uint64_t>(run.count));
    w.Varint(static_cast<uint64_t>(run.units));
  }
  w.Count(replay.inputs.size());
  int frame = 0;  // frames are written as steps from the one before
  for (const ReplayInput& in : replay.inputs) {
    // Inputs must be in frame order. Frames 5, 5 and 9 are written as 5, 0 and 4; a step back
    // would turn into a huge unsigned number that DecodeReplay refuses.
    w.Varint(static_cast<uint64_t>(in.frame - frame));
    frame = in.frame;
    WriteInput(w, in);
  }
  w.Count(replay.checks.size());
  frame = 0;
  for (const CheckPoint& c : replay.checks) {
    w.Varint(static_cast<uint64_t>(c.frame - frame));
    frame = c.frame;
    // These figures must not be negative: one would be written as a number above the int range,
    // which the reader refuses.
    for (int v : {c.level, c.score, c.killed, c.bricks}) w.Varint(static_cast<uint32_t>(v));
    w.U32(c.ball);
    w.U32(c.scene);
    w.U32(c.random);
  }
  w.Text(DumpJson(replay.end));
  // The checksum is computed before its own four bytes are appended, so it covers everything from
  // the magic to the end state.
  w.U32(Crc32(w.bytes()));
  return std::move(w.bytes());
}

Result<Replay> DecodeReplay(std::string_view bytes) {
  using R = Result<Replay>;
  if (bytes.size() < kMagic.size() + 1 || bytes.substr(0, kMagic.size()) != kMagic)
    return R::Fail("not a Ringfall replay");
  // The version is looked at before the checksum, so that a file of another format is reported as
  // that and not as damaged.
  const int version = static_cast<unsigned char>(bytes[kMagic.size()]);
  if (version != kReplayFormatVersion)
    return R::Fail("a replay of format " + std::to_string(version) + "; this game reads format " +
                   std::to_string(kReplayFormatVersion));
  if (bytes.size() < kMagic.size() + 5) return R::Fail("the replay is cut short");
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader crc(bytes.substr(bytes.size() - 4));
  if (crc.U32() != Crc32(body)) return R::Fail("the replay is damaged (its checksum is wrong)");

  Reader r(body.substr(kMagic.size() + 1));
  Replay replay;
  auto damaged = [](const std::string& what) { return R::Fail("the replay is damaged: " + what); };
  Result<Json> header = ParseJson(r.Text(), "header");
  if (!r.ok() || !header || !header->is_object()) return damaged("its header is not readable");
  replay.header = std::move(*header);
  // Count allows no more items than there are bytes left, so a false count cannot ask for memory
  // out of proportion to the file.
  replay.frameTimes.resize(r.Count());
  int64_t frames = 0;
  for (FrameTimeRun& run : replay.frameTimes) {
    run.count = r.Int(kMaxReplayFrames);
    run.units = r.Int(kFrameTimeUnits * 3600);
    frames += run.count;
    // A failed read gives 0, so the tests for less than 1 catch a cut file as well. The total is
    // checked after each run, which keeps it far from overflow and lets frameCount add it up in an
    // int.
    if (run.count < 1 || run.units < 1 || frames > kMaxReplayFrames)
      return damaged("a frame time is out of range");
  }
  replay.inputs.resize(r.Count());
  int64_t frame = 0;
  for (ReplayInput& in : replay.inputs) {
    frame += r.Int(kMaxReplayFrames);
    in.frame = static_cast<int>(frame);
    // An input must belong to a frame that is played: with 120 frames the last valid one is 119.
    // Several inputs may share a frame.
    if (!ReadInput(r, in) || frame >= frames) return damaged("an input is out of range");
  }
  replay.checks.resize(r.Count());
  frame = 0;
  for (CheckPoint& c : replay.checks) {
    frame += r.Int(kMaxReplayFrames);
    c.frame = static_cast<int>(frame);
    for (int* v : {&c.level, &c.score, &c.killed, &c.bricks}) *v = r.Int();
    c.ball = r.U32();
    c.scene = r.U32();
    c.random = r.U32();
    if (!r.ok() || frame >= frames) return damaged("a check point is out of range");
  }
  Result<Json> end = ParseJson(r.Text(), "end state");
  if (!r.ok() || !end || !end->is_object()) return damaged("its end state is not readable");
  replay.end = std::move(*end);
  // Bytes left over mean the layout was not understood, even though the checksum held.
  if (!r.atEnd()) return damaged("it goes on past its end");
  return R::Ok(std::move(replay));
}

}  // namespace app
