// A new platform, from this file. The engine core and the game never change for a platform: a
// platform is a window, a `main` and the link-time seams below, the functions the core
// declares and each platform's backend defines once (src/engine/window/, device/desktop_device,
// prefs/, remote/http_fetch, clock/, analytics/ and audio/openal_soft_quiet for the desktop;
// src/engine/web/ for the browser).
//
// To add one:
//   1. Copy this file into src/engine/<platform>/ (or split it, one file per kind as the
//      browser does) and fill in every seam; each stub here builds and does the least that
//      keeps a run going, so the platform starts before every part of it is real.
//   2. A window: a class implementing engine::FrameWindow (engine/window/frame_window.h) that
//      owns the GL context and feeds presses, keys, resizes and focus to engine::InputFeed, as
//      GlfwWindow and WebCanvas do. Its glslFlavour() says which GLSL prefix the renderer uses.
//   3. A main: src/app/<platform>_main.cpp, like desktop_main.cpp (a blocking loop) or
//      web_main.cpp (a frame callback): read the command line, open the window and the audio
//      device, make a GameApp and step it with WindowedLoop once a frame.
//   4. The build: a cmake/<platform>.cmake like cmake/web.cmake, included from CMakeLists.txt
//      for that toolchain: ringfall_engine, then a ringfall_<platform> library of the shared
//      backends it uses (GL_BACKEND_SOURCES, OPENAL_BACKEND_SOURCES, REMOTE_BACKEND_SOURCES)
//      and its own sources, set as RINGFALL_PLATFORM; take its folder out of ENGINE_SOURCES.
//   5. tools/check-platform-seams (a CTest test) holds this file's seams against the
//      desktop's and the browser's: a seam added to the core must be added here too.
//
// This file is compiled in every desktop build, never linked.
#include <memory>
#include <optional>
#include <string>

#include "engine/analytics/jsonl_analytics.h"
#include "engine/analytics/memory_analytics.h"
#include "engine/audio/openal_audio.h"
#include "engine/clock/clock_guards.h"
#include "engine/clock/date_text.h"
#include "engine/device/configured_device.h"
#include "engine/device/headless_device.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/prefs_store.h"
#include "engine/remote/http_fetch.h"
#include "platform/date_text.h"

namespace engine {

// --- Device -----------------------------------------------------------------------------------

/// The device of a windowed run: its screen and identity come in `config`; it must open an
/// address (the store page) the platform's way (the desktop's opener, a new browser tab). The
/// stub is the headless device, which only records the address.
std::unique_ptr<ConfiguredDevice> OpenWindowDevice(DeviceConfig config) {
  return std::make_unique<HeadlessDevice>(std::move(config));
}

// --- Player data ------------------------------------------------------------------------------

/// Why the store in `dataDir` must not be opened (its file is a link out of the folder), or
/// empty. A platform whose store is no file has nothing to refuse.
std::string PrefsStoreRefusal(const std::filesystem::path& dataDir) {
  return {};
}

/// The player's durable store: every Save a durable commit, a damaged store moved aside and
/// play from defaults, a store that cannot be written read as it is (see prefs_store.h). Never
/// null. The stub keeps the session's values in memory only.
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::filesystem::path& dataDir,
                                           DataDirLock* folderLock) {
  return std::make_unique<MemoryPrefsStore>();
}

/// Where the analytics lines go: a file in the data folder, the page's storage. Never null.
std::unique_ptr<AnalyticsSink> OpenAnalyticsLog() {
  return std::make_unique<MemoryAnalytics>();
}

// --- Network ----------------------------------------------------------------------------------

namespace {

// An answer that never came: the remote settings stay as they were.
class NoHttpGet final : public HttpGetJob {
 public:
  std::optional<HttpResponse> TakeResponse() override {
    if (taken_) return std::nullopt;
    taken_ = true;
    return HttpResponse{.error = "no HTTP on this platform"};
  }

 private:
  bool taken_ = false;
};

}  // namespace

/// Starts one GET and returns at once; the main thread polls the job. The platform waits (a
/// worker thread, the browser's fetch), honours both timeouts, sends `etag` as If-None-Match
/// and refuses bodies over a megabyte.
std::unique_ptr<HttpGetJob> StartHttpGet(const HttpRequest& request) {
  return std::make_unique<NoHttpGet>();
}

// --- Clocks and dates -------------------------------------------------------------------------

/// The clock guard's sources in microseconds: the device's wall clock (UTC, which the player
/// may set back) and a clock that never jumps. The stub has neither move.
ClockSources ClockSources::System() {
  return {[] { return int64_t{0}; }, [] { return int64_t{0}; }};
}

/// Date texts in the locale `name` from now on ("C", "de_DE.UTF-8"; empty: the environment's);
/// false (logged) when the platform does not know it.
bool SetDateLocale(const std::string& name) {
  return name.empty() || name == "C";
}

/// `t` as the platform writes a long date or a date and time in the locale in use.
std::string FormatDate(DateForm form, const LocalDateTime& t) {
  std::string text =
      std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
  if (form == DateForm::kDateAndTime)
    text += " " + std::to_string(t.hour) + ":" + std::to_string(t.minute);
  return text;
}

/// A text FormatDate wrote in `form`, read back exactly; nullopt for anything else.
std::optional<LocalDateTime> ParseDate(DateForm form, const std::string& text) {
  return std::nullopt;
}

// --- Audio ------------------------------------------------------------------------------------

/// Keeps the libraries under the platform's OpenAL from printing lines of their own; once per
/// process, before the device opens.
void QuietAudioLibraries() {}

}  // namespace engine

/// The name of the locale date texts are in, for the debug panel and the log.
std::string DateText::LocaleName() {
  return "C";
}
