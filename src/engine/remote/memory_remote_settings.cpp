/*
 * Replaces the values and raises `completed` within the same call, so no Poll is needed; one
 * static instance serves headless runs.
 */
#include "engine/remote/memory_remote_settings.h"

namespace engine {

void MemoryRemoteSettings::Deliver(RemoteValues values, bool fromServer, int response) {
  const bool changed = ReplaceValues(std::move(values));
  completed.Raise(fromServer, changed, response);
}

}  // namespace engine

template <>
RemoteSettings& Service<RemoteSettings>::Headless() {
  static engine::MemoryRemoteSettings headless;
  return headless;
}
