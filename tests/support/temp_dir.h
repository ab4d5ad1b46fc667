// A fresh, empty directory for one test or benchmark, removed with everything in it afterwards.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

class TempDir {
 public:
  /// Throws when no directory can be made: nothing may then write into a directory it did not
  /// get (a test reports the throw as its failure).
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ringfall-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("cannot create a temporary directory: " +
                               std::string(std::strerror(errno)));
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
