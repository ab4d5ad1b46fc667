#include "engine/core/run_context.h"

#include <atomic>
#include <cassert>

#include "engine/core/run_state.h"
#include "engine/files/data_dir.h"
#include "engine/prefs/prefs_store.h"

namespace {
engine::RunContext* g_current = nullptr;
}  // namespace

ServiceSlot& CurrentServiceSlot(int kind) {
  return engine::RunContext::Current().service(kind);
}

int NewServiceKind() {
  static std::atomic<int> next{0};
  return next++;
}

namespace engine {

RunContext::RunContext(const RunContextConfig& config) : previous_(&Current()) {
  g_current = this;
  if (!config.dataDir.empty()) previousDataDir_ = SetDataDir(config.dataDir);
  ResetRunState();
}

RunContext::RunContext(ProcessRun) {}

RunContext::~RunContext() {
  assert(!engine_ && "a run's engine ends before the run");
  ResetRunState();
  traceFile_.reset();
  // Closing the store saves what is left while this run's backends and logging still work.
  prefsStore_.reset();
  standInPrefsStore_.reset();
  services_.clear();
  if (previousDataDir_) SetDataDir(*previousDataDir_);
  g_current = previous_;
}

RunContext& RunContext::Current() {
  // The process's own run is never destroyed: late calls at exit still find it.
  if (!g_current) g_current = new RunContext(ProcessRun{});
  return *g_current;
}

ServiceSlot& RunContext::service(int kind) {
  if (static_cast<size_t>(kind) >= services_.size())
    services_.resize(static_cast<size_t>(kind) + 1);
  return services_[static_cast<size_t>(kind)];
}

}  // namespace engine
