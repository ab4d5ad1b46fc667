// A fresh data directory for one benchmark run, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchDir {
 public:
  BenchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ringfall-bench-XXXXXX").string();
    // mkdtemp rewrites the X's in place; on failure path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the directory while the original still uses it.
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
