// Content files are checked number by number: a value outside its range stops the game at once
// with code 2 and a message naming the file and the place, before it can fill memory or hang.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the searches made in the result fail
// rather than the read itself.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ContentBounds, ANumberOutsideItsRangeStopsTheGameNamingFileAndPlace) {
  // One edit to one content file: the first match of `from` becomes `to`, and the error output
  // must then contain both `place` and `why`. Cases that break a rule between values, such as a
  // velocity of 12, give their own `why` in place of the default.
  struct Case {
    const char* file;
    std::string from, to;  // `from` ending in ": " stands for that key with any number
    const char* place;
    const char* why = "out of range";
  };
  constexpr const char* kOffset = R"("offset": [0, 0.34, -1.0])";
  const Case cases[] = {
      {"road.json", R"({"length": )", R"({"length": 1e9)", "road.json: /settings/0/length"},
      {"ball.json", R"("debris": {"pieces": 1,)", R"("debris": {"pieces": 1000000000,)",
       "ball.json: /skins/1/debris/pieces"},
      {"ui_layout.json", R"("size": [800, 60])", R"("size": [1e9, 60])",
       "/nodes/GameUI/Progress: /size/0"},
      {"ball.json", R"("velocity": )", R"("velocity": -6)", "ball.json: /velocity"},
      {"ball.json", R"("velocity": )", R"("velocity": 0)", "ball.json: /velocity"},
      {"ball.json", R"("velocity": )", R"("velocity": 1e30)", "ball.json: /velocity"},
      {"ball.json", R"("velocity": )", R"("velocity": 12)", "ball.json: /velocity",
       "one physics step"},
      {"ball.json", kOffset, R"("offset": [0, 0.34, 1e30])", "ball.json: /offset/2"},
      {"ball.json", kOffset, R"("offset": [0, 0, 0])", "ball.json: /offset",
       "does not lie over the rings"},
      {"ball.json", kOffset, R"("offset": [0, 0.25, -1.0])", "ball.json: /offset/1",
       "figure below"},
      {"scene.json", R"("height": )", R"("height": 0.5)", "scene.json: /finish/height",
       "reaches the last figure"},
      {"backgrounds.json", R"("glow": {"x": 0.5,)", R"("glow": {"x": 1e30,)",
       "backgrounds.json: /pictures/0/glow/x"},
      {"sounds.json", R"("volume": 0.5})", R"("volume": -1e30})", "sounds.json /0: /volume"},
      {"sounds.json", R"("volume": 0.5})", R"("volume": 0.5, "pitch": -1e30})",
       "sounds.json /0: /pitch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    // Every case edits a fresh copy, so exactly one value is wrong at a time and the source
    // content stays untouched.
    fs::copy(RINGFALL_DATA_DIR, dir / "content", fs::copy_options::recursive);
    const fs::path file = dir / "content" / c.file;
    std::string text = ReadAll(file);
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << "the fixture no longer matches " << c.file;
    // For a key ending in ": " the old number has to go too: with 7.5 in the file, putting in -6
    // alone would leave -67.5. Only digits and points are skipped, so the number replaced must
    // have no sign or exponent.
    size_t end = at + c.from.size();
    // The tuned value itself may change: the whole number goes.
    if (c.from.ends_with(": "))
      while (end < text.size() &&
             (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
        ++end;
    text.replace(at, end - at, c.to);
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the game starts.
    std::ofstream(file) << text;
    const std::string command = "RINGFALL_CONTENT_DIR=" + (dir / "content").string() + " " +
                                RINGFALL_BINARY + " --headless --frames 2 --data-dir " +
                                (dir / "data").string() + " 2>" + (dir / "err").string();
    // The result is a wait status, not the exit code: it must be a normal exit before WEXITSTATUS
    // means anything.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string error = ReadAll(dir / "err");
    EXPECT_NE(error.find(c.place), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
