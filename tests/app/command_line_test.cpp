/*
 * Feeds argument lists to ParseCommandLine and checks what comes back: the filled options, or a
 * reason in error. An empty error means the arguments were accepted, so tests that go on to read
 * options first assert that. Each call takes a whole command line and starts again from the
 * defaults, which lets one test compare several unrelated lines. The last test also reads the help
 * text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using app::ParseCommandLine;

TEST(CommandLine, ReadsTheWholeContract) {
  // The -5 after --seed must be taken as its value although it begins with a dash like an option.
  auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--seed", "-5", "--level", "3",
                             "--script", "s.txt", "--trace", "t.jsonl", "--autoplay", "--frames",
                             "120", "--remote-settings", "http://x/y", "--ads", "nofill"});
  ASSERT_EQ(r.error, "");
  const app::Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, -5);
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.traceFile, "t.jsonl");
  EXPECT_EQ(o.remoteSettings, "http://x/y");
  EXPECT_EQ(o.ads, app::AdsMode::NoFill);
  // Parsed on its own because --seconds and --frames together are refused.
  EXPECT_EQ(ParseCommandLine({"--seconds", "2.5"}).options.seconds, 2.5f);
  EXPECT_FALSE(o.player) << "the bot plays perfectly unless told otherwise";
  EXPECT_FALSE(o.untilFinish);
  EXPECT_FALSE(o.traceMotion);
  EXPECT_TRUE(ParseCommandLine({"--trace", "t", "--trace-motion"}).options.traceMotion);
  // 2028 is a leap year, so 29 February is accepted here, while 2027-02-29 is among the refused
  // dates below. A date without a time starts at 00:00.
  EXPECT_EQ(ParseCommandLine({"--date", "2028-02-29"}).options.date,
            (LocalDateTime{2028, 2, 29, 0, 0}));
  EXPECT_EQ(ParseCommandLine({"--date", "2026-12-31T23:59"}).options.date,
            (LocalDateTime{2026, 12, 31, 23, 59}));
  EXPECT_FALSE(ParseCommandLine({}).options.date) << "no --date: the real calendar";
  // The names become level numbers, Low 0 and High 2. Without the option the value stays empty,
  // which differs from asking for level 0.
  EXPECT_EQ(ParseCommandLine({"--quality", "Low"}).options.quality, 0);
  EXPECT_EQ(ParseCommandLine({"--quality", "High"}).options.quality, 2);
  EXPECT_EQ(ParseCommandLine({}).options.quality, std::nullopt);
  EXPECT_TRUE(ParseCommandLine({"--gl-check"}).options.glCheck);
  EXPECT_FALSE(ParseCommandLine({}).options.glCheck) << "errors are asked for at start-up only";
  EXPECT_EQ(ParseCommandLine({"--window", "1280x720"}).options.window, std::make_pair(1280, 720));
}

TEST(CommandLine, PlayerModelOptionsKeepTheOtherDefault) {
  // One bot option is enough to create the player model. The number that was not given keeps its
  // default: reaction 0.25 here, timing error 0.06 in the second half.
  auto r = ParseCommandLine({"--autoplay", "--bot-timing-error", "0.1", "--until-finish"});
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.options.player);
  EXPECT_FLOAT_EQ(r.options.player->reaction, 0.25f);
  EXPECT_FLOAT_EQ(r.options.player->timingError, 0.1f);
  EXPECT_TRUE(r.options.untilFinish);
  r = ParseCommandLine({"--autoplay", "--bot-reaction", "0.4"});
  ASSERT_TRUE(r.options.player);
  EXPECT_FLOAT_EQ(r.options.player->reaction, 0.4f);
  EXPECT_FLOAT_EQ(r.options.player->timingError, 0.06f);
  EXPECT_FLOAT_EQ(r.options.player->reactionSpread, 0) << "the steady model reacts alike";
}

TEST(CommandLine, ANamedPlayerModelTakesTheNumbersGivenBeforeOrAfterIt) {
  // In the second list the number comes before the name, so applying "human" must not overwrite
  // the 0.4 already given. The other three values must still be those of "human", such as timing
  // error 0.08 and not the steady model's 0.06.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--autoplay", "--player", "human", "--bot-reaction", "0.4"},
           {"--autoplay", "--bot-reaction", "0.4", "--player", "human"}}) {
    const auto r = ParseCommandLine(args);
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.options.player);
    EXPECT_FLOAT_EQ(r.options.player->reaction, 0.4f);
    EXPECT_FLOAT_EQ(r.options.player->timingError, 0.08f);
    EXPECT_FLOAT_EQ(r.options.player->reactionSpread, 0.3f);
    EXPECT_FLOAT_EQ(r.options.player->lateAtFullSpeed, 0.03f);
  }
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
  // Several entries look almost right. "1e" and "1280x720x" begin with a usable number or size, so
  // reading must reach the end of the text; "nan" compares false with every limit, so a plain
  // range check can miss it; "T-1:00" is as long as a good time, so length alone proves nothing.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--seed"},
      {"--seed", "x"},
      {"--level", "0"},
      {"--frames", "-1"},
      {"--seconds", "nan"},
      {"--ads", "always"},
      {"--frames", "10", "--seconds", "1"},
      {"--seconds", "1e"},
      {"--headless", "--screenshot", "a.png"},
      {"--bot-reaction", "0.2"},  // without --autoplay
      {"--player", "human"},      // without --autoplay
      {"--autoplay", "--player", "perfect"},
      {"--autoplay", "--bot-timing-error", "-1"},
      {"--date", "2027-02-29"},
      {"--date", "2026-3-10"},
      {"--date", "2026-03-10T24:00"},
      {"--date", "2026-03-10T10"},
      {"--date", "2026-03-10 10:00"},
      {"--date", "2026-03-10T-1:00"},
      {"--window", "1280"},
      {"--window", "0x720"},
      {"--window", "1280x720x"},
      {"--window", "1280x720", "--headless"},
      {"--quality", "low"},
      {"--quality", "Ultra"},
      {"--trace-motion"},  // without --trace
  };
  // Only the presence of a reason is checked here; the next test fixes exact wording for two of
  // them.
  for (const auto& args : bad)
    EXPECT_NE(ParseCommandLine(args).error, "") << args[0] << " " << args.back();
}

TEST(CommandLine, SaysWhatIsWrongAndWhatEachOptionDoes) {
  EXPECT_EQ(ParseCommandLine({"--level", "0"}).error, "--level must be 1 or more");
  EXPECT_EQ(ParseCommandLine({"--level", "one"}).error, "--level needs a whole number");
  // The same --frames 0 is refused with --screenshot and accepted alone, so the limit depends on
  // the combination and cannot be checked while reading --frames by itself.
  EXPECT_NE(ParseCommandLine({"--frames", "0", "--screenshot", "a.png"}).error, "")
      << "a picture needs a frame";
  EXPECT_EQ(ParseCommandLine({"--frames", "0"}).error, "") << "a run of no frames is fine";

  // One line on every option, and the keys.
  const std::string help = app::Help();
  for (const char* option :
       {"--headless",   "--data-dir", "--seed",    "--level",        "--script",
        "--trace",      "--autoplay", "--seconds", "--frames",       "--remote-settings",
        "--screenshot", "--ads",      "--date",    "--quality",      "--until-finish",
        "--gl-check",   "--window",   "--player",  "--bot-reaction", "--bot-timing-error",
        "--help"}) {
    // The two spaces before and the one after make the match a whole option name in the list, so a
    // longer name such as --trace-motion cannot pass for --trace.
    EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
  EXPECT_NE(help.find("Keys"), std::string::npos);
  EXPECT_NE(help.find("Space"), std::string::npos);
}

}  // namespace
