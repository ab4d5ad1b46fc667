/*
 * Checks the parser of timed input scripts on short strings, then the whole game binary on script
 * paths it must refuse. The parser hands back either a list of commands or an error text, so these
 * cases need no engine, and "s.txt" is only a label for messages. The last case is judged by the
 * exit code of a separate process.
 */
#include "app/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using app::ParseScript;
using Kind = app::ScriptCommand::Kind;

TEST(Script, ParsesCommandsInTimeOrder) {
  // The text puts 2.5 before 1, so a Press at index 0 shows the sorting. The comment and the blank
  // line make no command, which leaves five.
  auto r = ParseScript(
      "# warm-up\n2.5 release\n\n1 press\n3 click onClickItem 5\n4 key space\n5 lose-focus\n",
      "s.txt");
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r->size(), 5u);
  EXPECT_EQ((*r)[0].kind, Kind::Press);
  EXPECT_EQ((*r)[1].kind, Kind::Release);
  EXPECT_EQ((*r)[1].time, 2.5);
  EXPECT_EQ((*r)[2].name, "onClickItem");
  EXPECT_EQ((*r)[2].argument, 5);
  EXPECT_EQ((*r)[3].kind, Kind::Key);
  EXPECT_EQ((*r)[4].kind, Kind::LoseFocus);
}

TEST(Script, BadLinesNameTheFileAndLine) {
  const char* bad[] = {
      "x press",         "1",        "1 jump",        "1 press now",     "1 click", "1 click a b",
      "1 key nosuchkey", "-1 press", "1 click a 1 2", "1 lose-focus now"};
  for (const char* line : bad) {
    auto r = ParseScript(std::string("0 press\n") + line + "\n", "s.txt");
    EXPECT_FALSE(r) << line;
    EXPECT_EQ(r.error.rfind("s.txt:2: ", 0), 0u) << r.error;
  }
}

// A broken script's words are shown escaped: its bytes never reach the terminal as they are.
TEST(Script, ErrorsEscapeControlBytes) {
  for (const char* line : {"1 \x1b[2Jgone", "\x1b]0;title\a press", "1 key \x7f\xff"}) {
    auto r = ParseScript(line, "s.txt");
    ASSERT_FALSE(r) << line;
    for (unsigned char c : r.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << r.error;
    EXPECT_NE(r.error.find("\\x"), std::string::npos) << r.error;
  }
}

// Only a regular file is read as a script: a FIFO would wait before the first frame.
TEST(Script, AScriptThatIsNoRegularFileStopsTheGame) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const std::string& script : {(dir / "fifo").string(), std::string("/dev/zero")})
    EXPECT_EQ(RunGame("--headless --frames 1 --data-dir " + (dir / "data").string() + " --script " +
                      script),
              2)
        << script;
}

}  // namespace
