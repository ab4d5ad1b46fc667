// The desktop device opens an address with the desktop's opener, the address handed over as one
// argument and never read by a shell; without an opener it says so and reports failure.
#include "engine/device/desktop_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

class DesktopDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_.path().string() + ":" + path_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", path_.c_str(), 1); }

  /// An opener on PATH that writes how many arguments it got and the first one.
  void InstallOpener(const std::string& name) {
    const std::filesystem::path script = dir_ / name;
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" +
                                 (dir_ / "opened.tmp").string() + "\"\nmv \"" +
                                 (dir_ / "opened.tmp").string() + "\" \"" +
                                 (dir_ / "opened").string() + "\"\n";
    chmod(script.c_str(), 0755);
  }
  /// What the opener wrote, once it has run; empty after two seconds without it.
  std::string Opened() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(dir_ / "opened");
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }

  TempDir dir_;
  std::string path_;
};

TEST_F(DesktopDeviceTest, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
  InstallOpener("test-opener");
  engine::DesktopDevice device({}, "test-opener");
  // Spaces, quotes and shell syntax would split or run something if a shell read them.
  const std::string url = "market://details?id=com.ringfall.game; touch \"$HOME/x\" $(id) `id`";
  ASSERT_TRUE(device.OpenUrl(url));
  EXPECT_EQ(Opened(), "1\n" + url);
}

TEST_F(DesktopDeviceTest, WithoutAnOpenerItSaysSoAndFails) {
  LogCapture log;
  engine::DesktopDevice device({}, "ringfall-no-such-opener");
  EXPECT_FALSE(device.OpenUrl("market://details?id=com.ringfall.game"));
  EXPECT_EQ(log.Matching("DEVICE: cannot open market://details?id=com.ringfall.game: no "
                         "ringfall-no-such-opener")
                .size(),
            1u);
}

}  // namespace
