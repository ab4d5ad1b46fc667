// An SQLite file system that fails on request: installed as the default for its scope, it passes
// every call to the real one unless a fault is set. Shows how the store meets a full disk, a
// read-only file or a failing device without needing one.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

class FaultyVfs {
 public:
  struct Faults {
    /// Growing the shared-memory index fails, as on a full disk at launch.
    bool shmSize = false;
    /// Every write fails with a full disk.
    bool full = false;
    /// Every read of the database fails with an I/O error.
    bool readError = false;
    /// The database file opens for reading only, as a write-protected file does.
    bool readOnlyFile = false;
    /// No file can be opened at all.
    bool cantOpen = false;
  };

  FaultyVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "ringfall-faulty";
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
  }
  ~FaultyVfs() { sqlite3_vfs_unregister(&vfs_); }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  Faults faults;

 private:
  struct File {
    sqlite3_file base;
    FaultyVfs* owner;
    int flags;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static const Faults& FaultsOf(sqlite3_file* f) { return Of(f)->owner->faults; }
  static const sqlite3_io_methods* RealMethods(sqlite3_file* f) { return Of(f)->real()->pMethods; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* outFlags) {
    auto* owner = static_cast<FaultyVfs*>(vfs->pAppData);
    File* f = Of(file);
    f->base.pMethods = nullptr;
    if (owner->faults.cantOpen) return SQLITE_CANTOPEN;
    if (owner->faults.readOnlyFile && (flags & SQLITE_OPEN_MAIN_DB)) {
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = owner->real_->xOpen(owner->real_, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK || !f->real()->pMethods) return rc;
    f->owner = owner;
    f->flags = flags;
    f->base.pMethods = &kMethods;
    return rc;
  }
  static int Close(sqlite3_file* f) {
    const sqlite3_io_methods* real = RealMethods(f);
    return real->xClose(Of(f)->real());
  }
  static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (FaultsOf(f).readError && (Of(f)->flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_IOERR_READ;
    return RealMethods(f)->xRead(Of(f)->real(), out, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (FaultsOf(f).full) return SQLITE_FULL;
    return RealMethods(f)->xWrite(Of(f)->real(), data, amount, offset);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (FaultsOf(f).full) return SQLITE_FULL;
    return RealMethods(f)->xTruncate(Of(f)->real(), size);
  }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (FaultsOf(f).shmSize) return SQLITE_IOERR_SHMSIZE;
    return RealMethods(f)->xShmMap(Of(f)->real(), region, size, extend, out);
  }

  // The rest pass straight through to the real file.
  static int Sync(sqlite3_file* f, int flags) {
    return RealMethods(f)->xSync(Of(f)->real(), flags);
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealMethods(f)->xFileSize(Of(f)->real(), size);
  }
  static int Lock(sqlite3_file* f, int level) {
    return RealMethods(f)->xLock(Of(f)->real(), level);
  }
  static int Unlock(sqlite3_file* f, int level) {
    return RealMethods(f)->xUnlock(Of(f)->real(), level);
  }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealMethods(f)->xCheckReservedLock(Of(f)->real(), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealMethods(f)->xFileControl(Of(f)->real(), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return RealMethods(f)->xSectorSize(Of(f)->real()); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return RealMethods(f)->xDeviceCharacteristics(Of(f)->real());
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealMethods(f)->xShmLock(Of(f)->real(), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { RealMethods(f)->xShmBarrier(Of(f)->real()); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return RealMethods(f)->xShmUnmap(Of(f)->real(), deleteFlag);
  }
  // No memory-mapped reads: every read goes through Read, where faults are made.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  static constexpr sqlite3_io_methods kMethods = {3,
                                                  Close,
                                                  Read,
                                                  Write,
                                                  Truncate,
                                                  Sync,
                                                  FileSize,
                                                  Lock,
                                                  Unlock,
                                                  CheckReservedLock,
                                                  FileControl,
                                                  SectorSize,
                                                  DeviceCharacteristics,
                                                  ShmMap,
                                                  ShmLock,
                                                  ShmBarrier,
                                                  ShmUnmap,
                                                  Fetch,
                                                  Unfetch};

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};
