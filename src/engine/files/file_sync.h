// The one call that atomic writes flush files and folders with, so a test can watch the syncs
// that durability rests on without patching the C library.
#pragma once

namespace engine {

/// Flushes the open file or folder `fd` to the disk; 0 on success, else -1 with errno set.
using SyncCall = int (*)(int fd);

/// Makes `call` the sync of every later write (null: fsync again); returns the previous one.
/// Any thread, but set it before the writes it should see.
SyncCall SetSyncCall(SyncCall call);

}  // namespace engine
