/*
 * Carries one run of the game from its options to its exit code. Start-up is a list of steps that
 * can be run in slices: read the replay or open the player's store, install the services, build
 * the engine and the scene, and begin recording. runStart_ ties these together: it is filled from
 * the options or from a replay, read by the later steps and written as the header of a new
 * recording. After that Frame feeds input, steps the engine and takes check points, and Finish
 * saves or judges the replay. Frame may be called only once the start is complete.
 */
#include "app/game_app.h"

#include <cmath>
#include <cstdio>

#include "app/check_point_capture.h"
#include "app/motion_trace.h"
#include "app/replay_keeper.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/remote/remote_document.h"
#include "platform/log.h"

#include "engine/clock/clock_guards.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/files/data_dir_lock.h"
#include "engine/input/input_feed.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_backend.h"
#include "engine/trace/trace_file.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/trace.h"
#include "playerdata/ox_stats.h"
#include "run/ox_game.h"
#include "scene/default_scene.h"
#include "screens/ox_ui_proc.h"

#include <chrono>

namespace app {

namespace {
// This is 12 of the 1/720 s units a replay counts in, so a headless run records its frame time
// without rounding.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A headless run has no window to close, so it needs an end of its own: 60 s at 1/60 s a frame is
// 3600 frames.
constexpr float kDefaultHeadlessSeconds = 60.0f;
// A screenshot without --frames or --seconds is taken once the scene has settled.
constexpr int kDefaultScreenshotFrames = 120;
// A script of timed input is a few lines; even a long recorded session stays far below this.
constexpr size_t kMaxScriptBytes = 4u << 20;

// Any other text, including one with the scheme in capitals, counts as a file path.
bool IsUrl(const std::string& source) {
  return source.starts_with("http://") || source.starts_with("https://");
}

// A steady clock does not jump when the system time is set. Its value has no calendar meaning, so
// only differences between two calls are of use.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GameApp::GameApp(const Options& options)
    : options_(options), run_(engine::RunContextConfig{.dataDir = options.dataDir}) {}

// The final state is read while the engine and its scene still exist. After a start that failed
// before the engine was made, there is no state to trace.
GameApp::~GameApp() {
  if (engine_) TraceFinalState();
  recorder_.reset();
  // The scene's last hooks still reach the run's backends; the run itself ends last.
  engine_.reset();
  services_.reset();
}

// Blocks until every step is done or one fails; error() then holds the reason.
bool GameApp::Start() {
  while (!started())
    if (!StartSlice(0)) return false;
  return true;
}

// True means only that nothing failed; the start may still be unfinished, so a caller asks
// started() before the first Frame. The steps are listed once, on the first call, and run in the
// order added.
bool GameApp::StartSlice(double seconds) {
  if (!startSteps_) {
    startSteps_ = std::make_unique<StartSteps>();
    StartSteps& steps = *startSteps_;
    // A step answers with an error text, empty for success. StartServices leaves its text in
    // error_, and this passes it on to the list.
    steps.Add([this] { return StartServices() ? std::string() : error_; });
    steps.Add([this] {
      InstallServices();
      return std::string();
    });
    RunServices::AddSoundSteps(steps);
    steps.Add([this] {
      StartEngine();
      return std::string();
    });
    AddDefaultSceneSteps(steps);
    steps.Add([this] {
      // Recording begins last because its header needs the screen that InstallServices stored and
      // the start level that StartEngine stored. A playback is not recorded again.
      if (!replayStart_) StartRecording(runStart_);
      // What arrived while the scene was built reaches it before the first frame.
      services_->Poll();
      return std::string();
    });
  }
  if (startSteps_->Run(seconds)) return true;
  error_ = startSteps_->error();
  return false;
}

bool GameApp::started() const {
  return startSteps_ && startSteps_->done() && startSteps_->error().empty();
}

// The order matters: the replay comes first because it decides the store, the remote document and
// the start values. The script and the --record target are checked before the store opens, so a
// mistake there stops the run before it touches the player's progress.
bool GameApp::StartServices() {
  if (!options_.replayFile.empty() && !StartReplay()) return false;
  if (!options_.scriptFile.empty()) {
    Result<std::string> text = Files::ReadTextFile(options_.scriptFile, kMaxScriptBytes);
    if (!text) {
      error_ = "cannot read the script " + options_.scriptFile + ": " + text.error;
      return false;
    }
    auto commands = ParseScript(*text, options_.scriptFile);
    if (!commands) {
      error_ = commands.error;
      return false;
    }
    script_ = std::make_unique<ScriptPlayer>(std::move(*commands));
  }
  // Tested now so that a bad path is reported before play rather than after the whole run, when
  // KeepRun writes the file.
  if (!options_.recordFile.empty() && !Files::CanWrite(options_.recordFile, error_)) {
    error_ = "cannot write the replay " + options_.recordFile + ": " + error_;
    return false;
  }
  // Stays empty for an address, and also for a file that cannot be read, which does not stop the
  // start.
  std::optional<std::string> remoteDocument;
  if (replayStart_) {
    remoteDocument = replayStart_->remoteDocument;
  } else if (!options_.remoteSettings.empty() && !IsUrl(options_.remoteSettings)) {
    // Read once: the run and its replay see the same document.
    if (Result<std::string> text =
            Files::ReadTextFile(options_.remoteSettings, engine::kMaxDocumentBytes))
      remoteDocument = *text;
  }
  if (!options_.traceFile.empty() && !engine::OpenTrace(options_.traceFile)) {
    error_ = "cannot write the trace " + options_.traceFile;
    return false;
  }
  // The wall time in the final trace line counts from here, so it includes building the scene.
  wallStart_ = WallSeconds();
  if (replayStart_) {
    // A replay plays on a store of its own: the player's is never opened.
    auto store = std::make_unique<engine::MemoryPrefsStore>();
    // These are the values the recorded run's store held when it started.
    for (const auto& [key, value] : replayStart_->store) store->Set(key, value);
    store->Save();
    engine::SetPrefsStore(std::move(store));
  } else if (!OpenPlayerStore()) {
    return false;
  }
  RunStart& start = runStart_;
  if (replayStart_) {
    start = *replayStart_;
  } else {
    // Each default is settled here and stored, so the replay header holds the values really used
    // and not just the options given. Without --seed every run uses seed 1; the highest quality is
    // the last index, 2 when there are three levels.
    start.date = options_.date.value_or(engine::GuardedClock().Now());
    start.seed = options_.seed.value_or(1);
    start.setLevel = options_.level;
    start.ads = options_.ads;
    start.adsCloseThemselves = options_.headless;
    start.quality = options_.quality.value_or(Quality::levelCount() - 1);
    start.remoteSource = options_.remoteSettings;
    start.remoteDocument = remoteDocument;
    // Taken before the services and the engine exist, so the replay starts from the progress the
    // player had before this run changed it.
    start.store = engine::CurrentPrefsStore().Snapshot();
  }
  return true;
}

void GameApp::InstallServices() {
  const RunStart& start = runStart_;
  services_ = std::make_unique<RunServices>(
      RunServicesConfig{.headless = options_.headless,
                        .remoteSettings = start.remoteSource,
                        .remoteDocument = start.remoteDocument,
                        .ads = start.ads,
                        .adsCloseThemselves = start.adsCloseThemselves,
                        .date = start.date,
                        .analyticsInMemory = replayStart_.has_value()});
  // A playback forces the recorded screen on the device; any other run records the screen the
  // device has.
  if (replayStart_)
    services_->device().config().screen = replayStart_->screen;
  else
    runStart_.screen = services_->device().config().screen;
  // `start` refers to runStart_, so it already holds the size stored just above. Frame compares
  // against this to notice a resize.
  recordedScreen_ = start.screen;
}

void GameApp::StartEngine() {
  RunStart& start = runStart_;
  engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = start.seed});
  // The level must be set before the next line reads it back, so that startLevel is the level this
  // run begins on, with or without --level.
  if (start.setLevel) Ox_Stats::Instance().SetLevel(*start.setLevel);
  start.startLevel = Ox_Stats::Instance().level();
  // Every game starts at the chosen level, or the highest as a fresh launch does.
  Quality::SetLevel(start.quality);
  if (options_.autoplay)
    bot_ = std::make_unique<AutoplayBot>(options_.player, options_.seed.value_or(1));
}

// Takes the folder's lock before it looks at the store. The store gets a bare pointer to the lock,
// which dataLock_ owns.
bool GameApp::OpenPlayerStore() {
  const std::filesystem::path dataDir = Files::DataDir();
  dataLock_ = std::make_unique<engine::DataDirLock>(dataDir);
  switch (dataLock_->state()) {
    case engine::DataDirLock::State::InUse:
      error_ = dataLock_->reason();
      return false;
    case engine::DataDirLock::State::Refused:
      error_ = dataLock_->reason() + "; the game plays only on a data folder it can lock, so " +
               "that no second game shares its progress";
      return false;
    default:
      break;
  }
  // Assigns and tests in one step: an empty text means no refusal, so error_ is empty again on
  // success.
  if (error_ = engine::PrefsStoreRefusal(dataDir); !error_.empty()) return false;
  engine::SetPrefsStore(engine::OpenPrefsStore(dataDir, dataLock_.get()));
  return true;
}

bool GameApp::StartReplay() {
  const std::string& file = options_.replayFile;
  Result<std::string> bytes = Files::ReadTextFile(file, kMaxReplayBytes);
  // A failure passes down the chain: a read error becomes the replay's error and then the
  // header's, so one test of `start` below covers all three stages.
  Result<Replay> replay =
      bytes ? DecodeReplay(*bytes) : Result<Replay>::Fail(bytes.error, bytes.notFound);
  Result<RunStart> start =
      replay ? ReadReplayHeader(replay->header) : Result<RunStart>::Fail(replay.error);
  if (!start) {
    error_ = "cannot play the replay " + file + ": " + start.error;
    return false;
  }
  // From here on a filled replayStart_ is what tells the other start steps that this is a
  // playback.
  replayStart_ = std::move(*start);
  // Copied out before the replay is moved into the player below. A different build only brings a
  // warning.
  const std::string build = replay->header.value("build", "");
  if (build != BuildFingerprint())
    std::fprintf(stderr,
                 "ringfall: the replay %s was recorded by build %s; this is %s: it plays and is "
                 "checked all the same\n",
                 file.c_str(), build.c_str(), BuildFingerprint().c_str());
  player_ = std::make_unique<ReplayPlayer>(std::move(*replay));
  return true;
}

// Leaving recorder_ null is a normal outcome; Frame, CheckSecond and KeepRun all test it before
// use.
void GameApp::StartRecording(const RunStart& start) {
  if (options_.recordFile.empty() && !options_.keepReplays) return;
  // A fetched document comes when the network says: a run that waits on one cannot be played
  // again.
  if (IsUrl(start.remoteSource)) {
    LogInfo("REPLAY", "a run with remote settings from an address is not recorded");
    return;
  }
  recorder_ = std::make_unique<ReplayRecorder>(ReplayHeader(start));
}

// Feeds the trace, the replay's end state and the run hash. A key added here enters the end
// comparison too unless EndState erases it. Without a running game the two game counts are 0.
Json GameApp::State() const {
  Ox_Stats& stats = Ox_Stats::Instance();
  const Ox_Game* game = Ox_Game::Instance();
  return {{"level", stats.level()},
          {"scores", stats.scores()},
          {"best", stats.bestScores()},
          {"money", json_detail::NumberFromFloat(Ox_UIProc::Money())},
          {"skin", stats.skin()},
          {"killed", game ? game->m_numKilled : 0},
          {"bricks", game ? game->m_numBricks : 0},
          {"frames", frames_}};
}

void GameApp::TraceFinalState() {
  if (!Trace::enabled()) return;
  Json state = State();
  // Added only to the traced copy: it differs from run to run, so inside State it would make every
  // playback's end differ.
  state["wall_seconds"] = WallSeconds() - wallStart_;
  Trace::Record("state", std::move(state));
}

// The order sets which rule wins. A difference under --verify ends the run at once, a replay ends
// with its last recorded frame, and --until-finish can end a run before --frames or --seconds
// does. frames_ counts completed frames, so the answer changes within Frame.
bool GameApp::ReachedEnd() const {
  if (!verifyFailure_.empty() && options_.verify) return true;
  if (player_) return frames_ >= player_->replay().frameCount();
  if (options_.untilFinish && Ox_Game::Instance() && Ox_Game::Instance()->m_finished) return true;
  if (options_.frames) return frames_ >= *options_.frames;
  if (!options_.seconds) {
    if (!options_.screenshotFile.empty()) return frames_ >= kDefaultScreenshotFrames;
    // A window stays open until the player closes it.
    if (!options_.headless) return false;
  }
  const float seconds = options_.seconds.value_or(kDefaultHeadlessSeconds);
  // The small margin absorbs rounding in the summed frame times; without it a run could need one
  // frame more to reach its last second.
  return engine_->clock().realtime() + 1e-6 >= seconds;
}

std::optional<float> GameApp::nextReplayFrame() {
  if (!player_ || ReachedEnd()) return std::nullopt;
  // Units back to seconds: 12 units are 12/720, or 1/60 s.
  return static_cast<float>(player_->FrameUnits(frames_)) / kFrameTimeUnits;
}

// Input goes in before the step, and the frame is drawn, counted and perhaps saved as a picture
// before the check point is taken. Returns false when no further frame is due. In a playback the
// recorded frame time replaces `realSeconds`.
bool GameApp::Frame(float realSeconds, bool draw) {
  if (ReachedEnd()) return false;
  ScreenInfo& screen = services_->device().config().screen;
  if (player_) {
    player_->Feed(frames_, screen);
    realSeconds = static_cast<float>(player_->FrameUnits(frames_)) / kFrameTimeUnits;
  }
  if (script_) script_->Feed(engine_->clock().frameTime());
  if (bot_) bot_->Think(engine_->clock().frameTime());
  if (recorder_) {
    // Only changes are written, since the size at the start is already in the header.
    if (screen.width != recordedScreen_.width || screen.height != recordedScreen_.height) {
      recorder_->Screen(screen.width, screen.height);
      recordedScreen_ = screen;
    }
    // The recording keeps whole units, at least one, but the step below uses `realSeconds` as
    // given. Callers must therefore pass times that are whole units, or a playback steps by
    // slightly different amounts.
    recorder_->BeginFrame(
        std::max(1, static_cast<int>(std::lround(realSeconds * kFrameTimeUnits))));
  }
  engine_->Step(realSeconds);
  if (options_.traceMotion) TraceMotion(frames_);
  engine::RenderBackend& render = Service<engine::RenderBackend>::Get();
  if (draw) render.RenderFrame();
  ++frames_;
  // Asked after the count went up, so it is true for the frame just drawn: with the default of 120
  // the picture is of frame 119, counting from 0.
  const bool last = ReachedEnd();
  if (last && !options_.screenshotFile.empty() && !render.SaveScreenshot(options_.screenshotFile))
    screenshotFailed_ = true;
  engine_->EndFrame();
  engine::input::EndFrame();
  services_->Poll();
  CheckSecond();
  // Asked again because CheckSecond may just have found the difference that ends a --verify run.
  return !ReachedEnd();
}

void GameApp::CheckSecond() {
  // One check point at the end of the frame that reaches each new second of play.
  const auto second = static_cast<int>(std::floor(engine_->clock().realtime() + 1e-6));
  // Capturing walks the whole scene, so it is skipped when nobody records or compares. A frame
  // that jumps from 1.9 s to 4.1 s gives one check point, not three.
  if (second <= checkedSeconds_ || (!recorder_ && !player_)) return;
  checkedSeconds_ = second;
  // frames_ has already gone up, so the frame just played is one less.
  const CheckPoint found = CaptureCheckPoint(frames_ - 1);
  // Folded the same way while recording and while playing back, so the hashes of the two runs can
  // be compared.
  runHash_ = FoldCheckPoint(runHash_, found);
  if (recorder_) recorder_->Check(found);
  if (!player_) return;
  std::optional<std::string> difference = player_->Check(found);
  // Only the first difference is kept, with its place in front, such as "frame 119 (2.00 s): the
  // score: 12 here, 11 in the replay".
  if (difference && verifyFailure_.empty()) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", engine_->clock().realtime());
    verifyFailure_ =
        "frame " + std::to_string(found.frame) + " (" + seconds + " s): " + *difference;
  }
}

void GameApp::Redraw() {
  Service<engine::RenderBackend>::Get().RenderFrame();
}

int GameApp::RunHeadless() {
  while (Frame(kHeadlessFrame)) {
  }
  return Finish();
}

// During a playback this is the replay being played, encoded again; it is empty when nothing was
// recorded.
std::string GameApp::RecordedReplay() const {
  if (player_) return EncodeReplay(player_->replay());
  return recorder_ ? EncodeReplay(recorder_->Take(EndState())) : std::string();
}

// Takes the recording once for both uses. Only a failed --record file makes this false; having
// nothing to record counts as success.
bool GameApp::KeepRun() {
  if (!recorder_) return true;
  const Replay replay = recorder_->Take(EndState());
  if (options_.keepReplays) KeepReplay(replay);
  if (options_.recordFile.empty() ||
      Files::WriteTextFile(options_.recordFile, EncodeReplay(replay)))
    return true;
  std::fprintf(stderr, "ringfall: cannot write the replay %s\n", options_.recordFile.c_str());
  return false;
}

// The end states are compared only when every frame was played and no check point differed before.
// The finding is stored, so later calls return the same text.
const std::string& GameApp::replayDifference() {
  if (player_ && verifyFailure_.empty() && frames_ >= player_->replay().frameCount()) {
    const Json end = EndState();
    if (end != player_->replay().end)
      verifyFailure_ = "the end (frame " + std::to_string(frames_ - 1) + "): the run ends at " +
                       DumpJson(end) + ", the replay at " + DumpJson(player_->replay().end);
  }
  return verifyFailure_;
}

// False for a playback stopped early, which keeps Finish from reporting it as verified.
bool GameApp::replayFinished() const {
  return player_ && frames_ >= player_->replay().frameCount();
}

// Exit codes: 1 for a failed screenshot, 2 for a replay that could not be written, 3 for a
// difference under --verify, with a later one replacing an earlier. Without --verify a difference
// is printed but leaves the code alone.
int GameApp::Finish() {
  int code = screenshotFailed_ ? 1 : 0;
  if (!KeepRun()) code = 2;
  if (!player_) return code;
  const std::string& file = options_.replayFile;
  if (const std::string& difference = replayDifference(); !difference.empty()) {
    std::fprintf(stderr, "ringfall: the replay %s differs at %s\n", file.c_str(),
                 difference.c_str());
    if (options_.verify) code = 3;
  } else if (options_.verify && replayFinished()) {
    std::printf("replay %s: %d frames, %d check points and the end state verified (hash %s)\n",
                file.c_str(), frames_, player_->checked(), runHash().c_str());
  }
  return code;
}

// Folds the end state into a copy, so runHash_ is unchanged and this can be called at any time.
// The buffer holds eight hex digits and the closing zero.
std::string GameApp::runHash() const {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", FoldText(runHash_, DumpJson(EndState())));
  return hex;
}

// The part of the state a playback must reproduce. Skin and bricks are left out, so they affect
// neither the end comparison nor the hash.
Json GameApp::EndState() const {
  Json state = State();
  state.erase("skin");
  state.erase("bricks");
  return state;
}

}  // namespace app
