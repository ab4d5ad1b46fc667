#include "engine/core/run_context.h"

#include <atomic>
#include <cassert>

#include "engine/core/run_state.h"
#include "engine/files/data_dir.h"
#include "engine/prefs/prefs_store.h"

ServiceSlot& CurrentServiceSlot(int kind) {
  return engine::RunContext::Current().service(kind);
}

int NewServiceKind() {
  static std::atomic<int> next{0};
  return next++;
}

namespace engine {

RunContext::RunContext(const RunContextConfig& config) : previous_(&Current()) {
  current_ = this;
  if (!config.dataDir.empty()) previousDataDir_ = SetDataDir(config.dataDir);
  ResetRunState();
}

RunContext::RunContext(ProcessTag) {}

RunContext::~RunContext() {
  assert(!engine_ && "a run's engine ends before the run");
  ResetRunState();
  traceFile_.reset();
  // Closing the store saves what is left while this run's backends and logging still work.
  prefsStore_.reset();
  standInPrefsStore_.reset();
  services_.clear();
  if (previousDataDir_) SetDataDir(*previousDataDir_);
  current_ = previous_;
}

RunContext& RunContext::ProcessRun() {
  // Never destroyed: late calls at exit still find it.
  current_ = new RunContext(ProcessTag{});
  return *current_;
}

ServiceSlot& RunContext::service(int kind) {
  if (static_cast<size_t>(kind) >= services_.size())
    services_.resize(static_cast<size_t>(kind) + 1);
  return services_[static_cast<size_t>(kind)];
}

}  // namespace engine
