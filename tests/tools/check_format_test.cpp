// The format check says ok only after a formatter has looked at every file and found nothing:
// a missing or failing formatter is a failure, not a pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Outcome {
  int exitCode;
  std::string output;
};

/// tools/check-format with `formatter` as its clang-format.
Outcome CheckFormat(const std::string& formatter) {
  const std::filesystem::path root = std::filesystem::path(RINGFALL_DATA_DIR).parent_path();
  const std::string command =
      "CLANG_FORMAT='" + formatter + "' " + (root / "tools" / "check-format").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome out{-1, ""};
  if (!pipe) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) out.output += buffer;
  const int status = pclose(pipe);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

struct FormatterCase {
  const char* what;
  const char* script;  // the stand-in formatter's body; null: no formatter at all
  int exitCode;
  const char* says;
};

TEST(CheckFormatTest, OkOnlyWhenTheFormatterRanAndFoundNothing) {
  TempDir dir;
  for (const FormatterCase c :
       {FormatterCase{"not installed", nullptr, 1, "not installed"},
        FormatterCase{"fails without a word", "exit 1", 1, "failed (exit 1)"},
        FormatterCase{"finds a file", "echo \"src/x.cpp:3:1: error: code should be\"; exit 1", 1,
                      "src/x.cpp"},
        FormatterCase{"finds nothing", "exit 0", 0, "check-format: ok"}}) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path formatter = dir.path() / "formatter";
    std::filesystem::remove(formatter);
    if (c.script) {
      std::ofstream(formatter) << "#!/bin/sh\n" << c.script << "\n";
      std::filesystem::permissions(formatter, std::filesystem::perms::owner_all);
    }
    const Outcome out = CheckFormat(formatter.string());
    EXPECT_EQ(out.exitCode, c.exitCode) << out.output;
    EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
    EXPECT_TRUE(c.exitCode == 0 || out.output.find(": ok") == std::string::npos) << out.output;
  }
}

}  // namespace
