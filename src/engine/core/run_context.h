// One run of the game from its start to its end, and the one owner of what the engine keeps for
// it: the current engine, the service backends installed for the run and its headless ones, the
// game's run state, the preference store, the trace and the data directory. A run starts as a new
// launch would and puts everything back when it ends, so one process can play many (the tests do).
// Runs nest: the innermost alive is current; outside any, the process's own run serves, and never
// ends.
#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/run_owned.h"
#include "platform/service.h"

namespace engine {

class Engine;
class PrefsStore;

struct RunContextConfig {
  /// The data directory of the run (--data-dir, a test's temporary folder); empty keeps the one
  /// set before, which comes back when the run ends either way.
  std::filesystem::path dataDir;
};

class RunContext {
 public:
  /// Becomes the current run with nothing installed, and clears the statics registered with
  /// RunState::ResetEachRun. Main thread.
  explicit RunContext(const RunContextConfig& config = {});
  /// Destroys the game's run state (the newest first), clears the registered statics again,
  /// closes the trace and the preference store (which saves what is left), drops the headless
  /// backends and gives back the data directory and the run before. The run's engine and whatever
  /// was installed in it must have gone first.
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  /// The innermost run alive, else the process's own. Main thread. Cost: a load (every platform
  /// call into the engine goes through it).
  static RunContext& Current() { return current_ ? *current_ : ProcessRun(); }

  /// What the run holds for service kind `kind` (see Service<>).
  ServiceSlot& service(int kind);

  /// The run's state of kind `kind` (see RunOwned<>), made by `make` on first use.
  void* state(int kind, RunStateMaker make);
  /// Destroys the run's state of kind `kind`, if made.
  void ForgetState(int kind);

  /// The engine platform calls reach: the last one made in this run and still alive, else null.
  Engine* engine() const { return engine_; }
  /// Makes `engine` the run's current one and returns the one before; for Engine alone.
  Engine* SetEngine(Engine* engine) { return std::exchange(engine_, engine); }

  /// The store Prefs:: acts on; null until the app or a test sets one.
  std::unique_ptr<PrefsStore>& prefsStore() { return prefsStore_; }
  /// The in-memory store that stands in while none is set; null until first needed.
  std::unique_ptr<PrefsStore>& standInPrefsStore() { return standInPrefsStore_; }

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  /// Where the run's trace lines go; null when it keeps no trace.
  std::unique_ptr<std::FILE, FileCloser>& traceFile() { return traceFile_; }

 private:
  struct ProcessTag {};
  explicit RunContext(ProcessTag);
  static RunContext& ProcessRun();

  static inline RunContext* current_ = nullptr;
  RunContext* previous_ = nullptr;
  std::optional<std::filesystem::path> previousDataDir_;  // set when the run chose its own
  Engine* engine_ = nullptr;
  std::deque<ServiceSlot> services_;  // a deque: slots stay where they are as kinds are added
  std::vector<std::shared_ptr<void>> states_;  // by kind
  std::vector<int> stateOrder_;                // the kinds made, oldest first
  std::unique_ptr<PrefsStore> prefsStore_;
  std::unique_ptr<PrefsStore> standInPrefsStore_;
  std::unique_ptr<std::FILE, FileCloser> traceFile_;
};

}  // namespace engine
