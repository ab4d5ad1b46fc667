// Remote settings without a server: the run (or a test) delivers the values, and each delivery
// raises the completion notification as a fetch would. Beside it in remote_settings.cpp: the
// typed reads every remote settings service shares.
#pragma once

#include "platform/remote_settings.h"

namespace engine {

class MemoryRemoteSettings : public RemoteSettings {
 public:
  /// Counts the request; the next Deliver answers it.
  void Fetch() override { ++fetchRequests_; }
  /// Replaces the values and raises `completed` (fromServer, whether anything changed,
  /// response). Main thread.
  void Deliver(RemoteValues values, bool fromServer, int response);
  int fetchRequests() const { return fetchRequests_; }

 private:
  int fetchRequests_ = 0;
};

}  // namespace engine
