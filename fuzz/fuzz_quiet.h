// Fuzz targets feed broken input by the million: their log lines go nowhere.
#pragma once

#include "platform/log.h"

inline void QuietLog() {
  static const bool once = [] {
    SetLogSink([](LogLevel, const std::string&) {});
    return true;
  }();
  (void)once;
}
