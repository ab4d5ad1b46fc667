// The game's diagnostics lines, written from every folder. General lines are accepted and
// dropped; a line for the on-screen debug panel goes up to the screens by a signal.
#pragma once

#include <concepts>
#include <string>

#include "platform/run_owned.h"
#include "platform/signal.h"

struct DebugLog {
  /// General diagnostics: accepted and dropped. The line comes as a callable that would build
  /// it (`DebugOut([&] { return "DAY: " + std::to_string(day); })`), so dropping it costs
  /// nothing; a fixed text may be passed as it is.
  template <std::invocable Line>
  static void DebugOut(Line&&) {}
  static void DebugOut(const char*) {}

  /// A line for `channel` of the debug panel; the screen controller shows channel 1.
  static void PanelOut(int channel, const std::string& str) { _PanelLine().Raise(channel, str); }
  static Signal<int, const std::string&>& _PanelLine() {
    return RunOwned<PanelListeners>::Get().line;
  }

 private:
  struct PanelListeners {
    Signal<int, const std::string&> line;
  };
};
