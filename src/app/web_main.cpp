// The browser program: the page's canvas with WebGL 2, sound from the first touch on, and one
// game frame per animation frame of the page. main() returns at once; the run lives on. The
// player's data directory (caches such as the remote settings' copy with its ETag, the kept
// replays) is kept in the browser's IndexedDB, apart from the store in localStorage: read back
// before the game starts, written back every few seconds and when the page goes away.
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
#include "engine/web/web_canvas.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/service.h"

namespace {

// What main's stack holds on the desktop, kept for the page's life.
struct WebRun {
  std::unique_ptr<engine::WebCanvas> canvas;
  engine::GlRender render;
  std::unique_ptr<app::GameApp> game;
  std::optional<ScopedService<engine::RenderBackend>> renderService;
  std::unique_ptr<engine::AudioBackend> audio;
  std::optional<ScopedService<engine::AudioBackend>> audioService;
  std::unique_ptr<app::WindowedLoop> loop;
};

WebRun* g_run = nullptr;  // for the page's questions and the start once the data is back
app::Options g_options;

constexpr const char* kReplayFile = "/last-run.rfr";

// The page hears how a replay it played went: {"hash", "frames", "differs"}.
std::string ReplayResult(app::GameApp& game) {
  return DumpJson({{"finished", game.replayFinished()},
                   {"frames", game.frames()},
                   {"hash", game.runHash()},
                   {"differs", game.replayDifference()}});
}

void Frame(void* data) {
  auto* run = static_cast<WebRun*>(data);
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

/// Once the data directory is back from IndexedDB: the game starts.
EMSCRIPTEN_KEEPALIVE void ringfall_begin() {
  WebRun* run = g_run;
  run->game = std::make_unique<app::GameApp>(g_options);
  // Installed in the game's run before its start, which sets the renderer's quality level.
  run->renderService.emplace(run->render);
  if (!run->game->Start()) {
    TellPage(run->game->error());
    return;
  }
  // Installed over the run's silent recorder once a gesture lets the page make sound.
  run->canvas->OnFirstGesture([run] {
    run->audio = engine::OpenAudioDevice();
    run->audioService.emplace(*run->audio);
  });
  run->loop = std::make_unique<app::WindowedLoop>(*run->game, *run->canvas, run->render,
                                                  g_options.frames.has_value());
  TellPage("");
  emscripten_set_main_loop_arg(Frame, run, 0, false);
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
  if (!run->render.Init(run->canvas->glslFlavour())) {
    TellPage("the renderer cannot start on this browser's WebGL 2");
    return 2;
  }

  if (!g_options.dataDir.empty()) engine::SetDataDir(g_options.dataDir);
  // clang-format off
  EM_ASM({
    const dir = UTF8ToString($0);
    let syncing = false;
    const save = function() {
      if (syncing) return;
      syncing = true;
      FS.syncfs(false, function(error) {
        syncing = false;
        if (error) console.warn('FILES: cannot keep the data directory: ' + error);
      });
    };
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(error) {
      if (error) console.warn('FILES: the kept data directory cannot be read: ' + error);
      Module.ccall('ringfall_begin', null, [], []);
      setInterval(save, 3000);
      addEventListener('pagehide', function() {
        Module.ccall('ringfall_keep_run', null, [], []);
        save();
      });
    });
  }, Files::DataDir().c_str());
  // clang-format on
  return 0;
}
