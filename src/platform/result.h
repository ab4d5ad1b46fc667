// A value or the reason there is none: what file reads and JSON parsing hand back instead of
// throwing. The caller logs the reason with its own tag, since it knows what it falls back to.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

template <class T>
struct Result {
  std::optional<T> value;
  /// Why `value` is empty, naming the file and the place; empty on success.
  std::string error;
  /// The file or resource does not exist: for optional content this is no error at all.
  bool notFound = false;

  static Result Ok(T v) { return Result{std::move(v), {}, false}; }
  static Result Fail(std::string why, bool notFound = false) {
    return Result{std::nullopt, std::move(why), notFound};
  }

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const {
    assert(value);
    return *value;
  }
  T& operator*() {
    assert(value);
    return *value;
  }
  const T* operator->() const { return &**this; }
  T* operator->() { return &**this; }
};
