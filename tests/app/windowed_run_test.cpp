// The game in a window, through the same binary a player starts. Without a display the run goes
// through xvfb-run where it is installed; with neither, that case is skipped, never passed.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

class WindowedRunTest : public ::testing::Test {
 protected:
  static bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
  static bool HasXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
  std::string Args(const std::string& more) {
    return "--data-dir " + (dir_.path() / "data").string() + " --trace " + trace() + " " + more;
  }
  std::string trace() { return (dir_.path() / "trace.jsonl").string(); }

  TempDir dir_;
};

TEST_F(WindowedRunTest, AWindowedRunDrawsEveryFrameItStepsAndItsLastPicture) {
  if (!HasDisplay() && !HasXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
  // Mesa's software renderer, as a machine without a GPU has.
  const std::string display = HasDisplay() ? "" : "LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a ";
  const std::filesystem::path picture = dir_.path() / "last.png";
  // The GL driver keeps a few allocations to the end of the process: a sanitizer build would
  // count them as our leaks and fail the run.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string noDriverLeaks =
      "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
  ASSERT_EQ(RunGame(Args("--frames 30 --quality Low --screenshot " + picture.string()),
                    noDriverLeaks + display),
            0);
  const std::vector<Json> render = OfKind(ReadTrace(trace()), "render");
  ASSERT_EQ(render.size(), 1u);
  EXPECT_EQ(render[0]["frames"], 30);
  EXPECT_GT(render[0]["draw_calls_last"].get<int>(), 0);
  EXPECT_EQ(render[0]["quality"], "Low");
  EXPECT_GT(std::filesystem::file_size(picture), 1000u) << "a 540 x 960 picture";
}

TEST_F(WindowedRunTest, WithoutADisplayTheGameSaysSoAndStops) {
  EXPECT_EQ(RunGame(Args("--frames 5"), "env -u DISPLAY -u WAYLAND_DISPLAY "), 2);
}

}  // namespace
