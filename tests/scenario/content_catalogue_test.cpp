// The content catalogue is the one list of data/: every loader reads its file from it, so a
// broken or missing file does what its entry says, and the README says the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/content_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// A file that cannot be opened gives an empty string, not an exception, so a missing README or
// error file shows up as a failed comparison in the tests.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Names Catalogued(std::optional<ContentPolicy> policy = {}) {
  Names names;
  for (const ContentFile* file : content::kAll)
    if (!policy || file->policy == *policy) names.emplace(file->name);
  return names;
}

// The `name.json` (or `data/name.json`) in backticks of `text`.
Names JsonNamesIn(const std::string& text) {
  // Backticks are taken in pairs. `data/a.json` loses its first five characters and is kept as
  // a.json, while `data/` alone becomes empty and is dropped.
  Names names;
  for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
    const size_t close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    std::string quoted = text.substr(open + 1, close - open - 1);
    if (quoted.starts_with("data/")) quoted.erase(0, 5);
    // What still holds a slash or a space is a deeper path or a command line, not a catalogue
    // name.
    if (quoted.ends_with(".json") && quoted.find_first_of("/ ") == std::string::npos)
      names.insert(quoted);
    // Going on past the closing backtick keeps it from being read as the opening one of the next
    // pair.
    open = close + 1;
  }
  return names;
}

// The README's text from the line starting with `start` to the next blank line.
std::string Paragraph(const std::string& readme, const std::string& start) {
  // The newline in front ties the match to the start of a line, so the same words inside a
  // sentence are not found.
  const size_t from = readme.find("\n" + start);
  if (from == std::string::npos) return {};
  const size_t to = readme.find("\n\n", from + 1);
  return readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(ContentCatalogue, HoldsEveryFileOfDataAndTheReadmeListsEachWithItsPolicy) {
  Names shipped;
  // Looks at the top level only: a .json in a subdirectory is not counted as shipped.
  for (const fs::directory_entry& entry : fs::directory_iterator(RINGFALL_DATA_DIR))
    if (entry.path().extension() == ".json") shipped.insert(entry.path().filename().string());
  EXPECT_EQ(Catalogued(), shipped);

  // The README is sought beside the data directory; with a trailing slash in the macro,
  // parent_path would give the data directory itself.
  const std::string readme = ReadAll(fs::path(RINGFALL_DATA_DIR).parent_path() / "README.md");
  EXPECT_EQ(JsonNamesIn(Paragraph(readme, "| `data/` |")), Catalogued()) << "the layout table";
  // The two lists follow one another: the first ends where the second starts.
  std::string stops = Paragraph(readme, "- These stop the game");
  stops = stops.substr(0, stops.find("\n- These only warn"));
  EXPECT_EQ(JsonNamesIn(stops), Catalogued(ContentPolicy::Stop)) << "the files that stop the game";
  EXPECT_EQ(JsonNamesIn(Paragraph(readme, "- These only warn")), Catalogued(ContentPolicy::Warn))
      << "the files that only warn";
}

TEST(ContentCatalogueScenario, EachFileBrokenOrMissingDoesWhatItsEntrySays) {
  for (const ContentFile* file : content::kAll) {
    for (const bool missing : {false, true}) {
      const std::string name(file->name);
      SCOPED_TRACE(name + (missing ? " missing" : " malformed"));
      TempDir dir;
      // Every case breaks its own copy, so the shipped files stay whole and no damage carries over
      // to the next entry.
      fs::copy(RINGFALL_DATA_DIR, dir / "content", fs::copy_options::recursive);
      if (missing)
        fs::remove(dir / "content" / name);
      else
        std::ofstream(dir / "content" / name) << "{\"cut\": ";
      // The variable is set in front of the command, so a POSIX shell passes it to this one run.
      // The paths are not quoted and must hold no spaces.
      const std::string command = "RINGFALL_CONTENT_DIR=" + (dir / "content").string() + " " +
                                  RINGFALL_BINARY + " --headless --frames 2 --data-dir " +
                                  (dir / "data").string() + " 2>" + (dir / "err").string();
      const int status = std::system(command.c_str());
      // WEXITSTATUS has a meaning only after a normal exit, so a run ended by a signal stops the
      // test here.
      ASSERT_TRUE(WIFEXITED(status));
      const std::string error = ReadAll(dir / "err");
      const bool stops = file->policy == ContentPolicy::Stop;
      EXPECT_EQ(WEXITSTATUS(status), stops ? 2 : 0) << error;
      const bool named = error.find(name) != std::string::npos;
      // A malformed file must be named in the error output whatever its entry says; only a missing
      // file that may be missing goes unmentioned.
      EXPECT_EQ(named, !(missing && file->mayBeMissing)) << error;
      if (!stops && named) {
        EXPECT_NE(error.find(file->fallback), std::string::npos) << error;
      }
    }
  }
}

}  // namespace
