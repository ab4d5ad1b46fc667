// The browser program: the page's canvas with WebGL 2, sound from the first touch on, and one
// game frame per animation frame of the page. main() returns at once; the run lives on. The start
// is spread over animation frames, a few milliseconds each (the shaders compile while the UI font
// is baked a slice at a time, then the game's start steps), so the page answers while it starts.
// The player's data directory (caches such as the remote settings' copy with its ETag, the kept
// replays) is kept in the browser's IndexedDB, apart from the store in localStorage: read back
// before the game starts, written back every few seconds and when the page goes away; a browser
// without IndexedDB plays without it. One tab of the origin plays at a time (browser_tabs.js).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/windowed_loop.h"
#include "engine/audio/openal_audio.h"
#include "engine/files/data_dir.h"
#include "engine/web/browser_haptics.h"
#include "engine/web/web_canvas.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/service.h"

namespace {

// What main's stack holds on the desktop, kept for the page's life.
struct WebRun {
  std::unique_ptr<engine::WebCanvas> canvas;
  std::unique_ptr<engine::text::FontAtlasBake> fontBake;  // while the start bakes it
  engine::GlRender render;
  std::unique_ptr<app::GameApp> game;
  std::optional<ScopedService<engine::RenderBackend>> renderService;
  std::unique_ptr<engine::AudioBackend> audio;
  std::optional<ScopedService<engine::AudioBackend>> audioService;
  std::unique_ptr<HapticOutput> haptics;
  std::optional<ScopedService<HapticOutput>> hapticsService;
  std::unique_ptr<app::WindowedLoop> loop;
  // The start, a piece an animation frame, so the page answers while it starts.
  enum class Phase { CompileShaders, BakeFont, StartRenderer, WaitForData, StartGame, Play };
  Phase phase = Phase::CompileShaders;
};

WebRun* g_run = nullptr;  // for the page's questions and the start once the data is back
app::Options g_options;
// The longest slice of the font's baking, or of the game's start, in one animation frame: a
// phone's slower processor takes a few times as long, still well under a frame.
constexpr double kStartSliceSeconds = 0.004;

constexpr const char* kReplayFile = "/last-run.rfr";

// The page hears how a replay it played went: {"hash", "frames", "differs"}.
std::string ReplayResult(app::GameApp& game) {
  return DumpJson(Json{{"finished", game.replayFinished()},
                       {"frames", game.frames()},
                       {"hash", game.runHash()},
                       {"differs", game.replayDifference()}});
}

// Each log line at its level in the browser's console, so an error shows as one.
void LogToConsole(LogLevel level, const std::string& line) {
  EM_ASM(
      {
        const text = UTF8ToString($1);
        if ($0 == 2)
          console.error(text);
        else if ($0 == 1)
          console.warn(text);
        else
          console.log(text);
      },
      static_cast<int>(level), line.c_str());
}

// The page's cover comes down, or says why the game cannot start.
void TellPage(const std::string& error) {
  EM_ASM(
      {
        if (Module.onGameStart) Module.onGameStart(UTF8ToString($0));
      },
      error.c_str());
}

// The data directory comes back from IndexedDB, then the game starts (ringfall_begin).
void KeepDataDirectory() {
  // clang-format off
  EM_ASM({
    const dir = UTF8ToString($0);
    let syncing = false;
    const save = function() {
      // A tab that another took the game from keeps its older copy to itself.
      if (syncing || Module.ringfallStopped) return;
      syncing = true;
      FS.syncfs(false, function(error) {
        syncing = false;
        if (error) console.warn('FILES: cannot keep the data directory: ' + error);
      });
    };
    const begin = function() {
      if (!Module.ringfallStopped) Module.ccall('ringfall_begin', null, [], []);
    };
    const start = function() {
      let kept = false;
      try { kept = !!window.indexedDB; } catch (e) {}
      if (!kept) {
        console.warn('FILES: this browser keeps no data folder (no IndexedDB); the game plays ' +
                     'without its cached settings');
        begin();
        return;
      }
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, function(error) {
        if (error) console.warn('FILES: the kept data directory cannot be read: ' + error);
        begin();
        setInterval(save, 3000);
        addEventListener('pagehide', function() {
          Module.ccall('ringfall_keep_run', null, [], []);
          save();
        });
      });
    };
    Module.ringfallClaimTab(start, function() { Module.ccall('ringfall_stop', null, [], []); });
  }, Files::DataDir().c_str());
  // clang-format on
}

// The page cannot start: it says why, and the frames stop.
void Fail(const std::string& error) {
  TellPage(error);
  emscripten_cancel_main_loop();
}

// The last piece of the start: sound and haptics wait for their moment, the game's frames begin.
void BeginPlay(WebRun* run) {
  // Over the run's recorder, which the start put in place; the menu's vibrate switch still holds.
  run->haptics = engine::OpenBrowserHaptics();
  run->hapticsService.emplace(*run->haptics);
  // Installed over the run's silent recorder once a gesture lets the page make sound.
  run->canvas->OnFirstGesture([run] {
    run->audio = engine::OpenAudioDevice();
    run->audioService.emplace(*run->audio);
  });
  run->loop = std::make_unique<app::WindowedLoop>(*run->game, *run->canvas, run->render,
                                                  g_options.frames.has_value());
  TellPage("");
}

void Frame(void* data) {
  auto* run = static_cast<WebRun*>(data);
  using Phase = WebRun::Phase;
  switch (run->phase) {
    case Phase::CompileShaders:
      // The driver compiles them while the font bakes.
      run->render.StartInit(run->canvas->glslFlavour());
      run->phase = Phase::BakeFont;
      return;
    case Phase::BakeFont:
      if (run->fontBake->Step(kStartSliceSeconds)) run->phase = Phase::StartRenderer;
      return;
    case Phase::StartRenderer: {
      if (!run->render.ProgramsReady()) return;
      std::optional<engine::text::FontAtlas> font = run->fontBake->Finish();
      run->fontBake.reset();
      if (!run->render.FinishInit(std::move(font)))
        return Fail("the renderer cannot start on this browser's WebGL 2");
      run->phase = Phase::WaitForData;
      KeepDataDirectory();
      return;
    }
    case Phase::WaitForData:
      return;
    case Phase::StartGame:
      if (!run->game) {
        run->game = std::make_unique<app::GameApp>(g_options);
        // Installed in the game's run before its start, which sets the renderer's quality level.
        run->renderService.emplace(run->render);
      }
      if (!run->game->StartSlice(kStartSliceSeconds)) return Fail(run->game->error());
      if (!run->game->started()) return;
      BeginPlay(run);
      run->phase = Phase::Play;
      return;
    case Phase::Play:
      if (run->loop->Tick()) return;
      run->loop->TraceStats();
      run->game->Finish();
      std::fflush(nullptr);
      emscripten_cancel_main_loop();
      EM_ASM(
          {
            if (Module.onRunEnd) Module.onRunEnd(JSON.parse(UTF8ToString($0)));
          },
          ReplayResult(*run->game).c_str());
      return;
  }
}

}  // namespace

extern "C" {

/// For the page: writes out the trace lines so far (window.ringfall.trace reads the file).
EMSCRIPTEN_KEEPALIVE void ringfall_flush_trace() {
  std::fflush(nullptr);
}

/// For the page: where the player stands (GameApp::State) as JSON text; "{}" before the start.
EMSCRIPTEN_KEEPALIVE const char* ringfall_state() {
  static std::string text;
  text = g_run && g_run->loop ? DumpJson(g_run->game->State()) : "{}";
  return text.c_str();
}

/// Once the data directory is back from IndexedDB: the game starts, from the next frame on.
EMSCRIPTEN_KEEPALIVE void ringfall_begin() {
  g_run->phase = WebRun::Phase::StartGame;
}

/// For the page: writes the run's replay so far (or the one playing back) to /last-run.rfr and
/// returns its size; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int ringfall_write_replay() {
  if (!g_run || !g_run->loop) return 0;
  const std::string bytes = g_run->game->RecordedReplay();
  if (bytes.empty() || !Files::WriteTextFile(kReplayFile, bytes)) return 0;
  return static_cast<int>(bytes.size());
}

/// For the page, as it goes away: the run joins the kept replays in the data directory, which
/// the page then writes back to IndexedDB.
EMSCRIPTEN_KEEPALIVE void ringfall_keep_run() {
  if (g_run && g_run->loop) g_run->game->KeepRun();
}

/// For the page: frames per second since the game started; 0 before.
EMSCRIPTEN_KEEPALIVE double ringfall_fps() {
  return g_run && g_run->loop ? g_run->loop->framesPerSecond() : 0;
}

/// Another tab took the game over: no frame runs here any more (the page saves nothing after).
EMSCRIPTEN_KEEPALIVE void ringfall_stop() {
  emscripten_cancel_main_loop();
}

/// For the page: frames so far and the seconds their callbacks took, as "[frames, seconds]".
EMSCRIPTEN_KEEPALIVE const char* ringfall_frame_cost() {
  static std::string text;
  text = g_run && g_run->loop
             ? DumpJson(Json::array({g_run->loop->frames(), g_run->loop->busySeconds()}))
             : "[0, 0]";
  return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ringfall: %s\n", parsed.error.c_str());
    TellPage(parsed.error);
    return 2;
  }
  SetLogSink(LogToConsole);
  g_options = parsed.options;
  g_options.headless = false;

  auto* run = g_run = new WebRun;
  std::string error;
  run->canvas = engine::WebCanvas::Open("#canvas", error);
  if (!run->canvas) {
    TellPage(error);
    return 2;
  }
  run->render.CheckErrorsEveryFrame(g_options.glCheck);
  if (!g_options.dataDir.empty()) engine::SetDataDir(g_options.dataDir);
  run->fontBake = std::make_unique<engine::text::FontAtlasBake>();
  emscripten_set_main_loop_arg(Frame, run, 0, false);
  return 0;
}
