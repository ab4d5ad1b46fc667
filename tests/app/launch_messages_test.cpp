// What the built game says at launch: its help, and a screenshot it could not write refused
// before the run instead of after it.
#include <array>
#include <cstdio>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

struct Output {
  int code = -1;
  std::string text;  // stdout and stderr
};

Output Launch(const std::string& args) {
  Output out;
  const std::string command = std::string(RINGFALL_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> chunk;
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) out.text.append(chunk.data(), n);
  const int status = pclose(pipe);
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(LaunchMessages, HelpNamesTheOptionsAndKeys) {
  const Output help = Launch("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.text.find("--date YYYY-MM-DD[THH:MM]  start the calendar"), std::string::npos)
      << help.text;
  EXPECT_NE(help.text.find("Keys in a window:"), std::string::npos);
}

TEST(LaunchMessages, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheRun) {
  TempDir dir;
  const std::string path = (dir / "no-such-folder" / "shot.png").string();
  const Output out =
      Launch("--frames 5 --data-dir " + (dir / "data").string() + " --screenshot " + path);
  EXPECT_EQ(out.code, 2);
  EXPECT_NE(out.text.find("cannot write the screenshot " + path), std::string::npos) << out.text;
}

}  // namespace
