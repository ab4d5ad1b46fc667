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

void* CurrentRunState(int kind, RunStateMaker make) {
  return engine::RunContext::Current().state(kind, make);
}

void ForgetRunState(int kind) {
  engine::RunContext::Current().ForgetState(kind);
}

int NewRunStateKind() {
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
  // Newest first, as scopes end; what a destructor makes on the way goes too.
  while (!stateOrder_.empty()) ForgetState(stateOrder_.back());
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

void* RunContext::state(int kind, RunStateMaker make) {
  const auto at = static_cast<size_t>(kind);
  if (at < states_.size() && states_[at]) return states_[at].get();
  // Made before it takes its place: a constructor may ask for other state.
  std::shared_ptr<void> made = make();
  if (at >= states_.size()) states_.resize(at + 1);
  states_[at] = std::move(made);
  stateOrder_.push_back(kind);
  return states_[at].get();
}

void RunContext::ForgetState(int kind) {
  const auto at = static_cast<size_t>(kind);
  if (at >= states_.size() || !states_[at]) return;
  std::erase(stateOrder_, kind);
  // Out of its place before it goes: a destructor may ask for state again.
  std::shared_ptr<void> gone = std::move(states_[at]);
  gone.reset();
}

}  // namespace engine
