// A small tmpfs of our own, standing for a read-only, full or small disk. Mounting needs root:
// without it mounted() is false and the test skips with a message.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchMount {
 public:
  explicit ScratchMount(const std::filesystem::path& at, const char* size = "4m") : at_(at) {
    std::filesystem::create_directories(at);
    mounted_ = Mount("-t tmpfs -o size=" + std::string(size) + ",mode=0700 tmpfs");
  }
  ~ScratchMount() {
    if (mounted_) std::system(("umount " + at_.string() + " 2>/dev/null").c_str());
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool mounted() const { return mounted_; }
  bool Remount(bool readOnly) { return Mount(readOnly ? "-o remount,ro" : "-o remount,rw"); }

 private:
  bool Mount(const std::string& how) {
    if (geteuid() != 0) return false;
    return std::system(("mount " + how + " " + at_.string() + " 2>/dev/null").c_str()) == 0;
  }
  std::filesystem::path at_;
  bool mounted_ = false;
};
