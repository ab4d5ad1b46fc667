// Timed input for headless and windowed runs (--script FILE), one command a line:
//   T press | T release | T click NAME [ARG] | T key NAME | T lose-focus
// with T in seconds of game time. Blank lines and lines starting with # are skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace app {

struct ScriptCommand {
  enum class Kind { Press, Release, Click, Key, LoseFocus };
  double time = 0;
  Kind kind = Kind::Press;
  std::string name;  // handler of a click, or key name
  std::optional<int> argument;
  int line = 0;
};

/// The commands in time order (stable for equal times). A bad line fails with "FILE:LINE: why".
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& source);

/// Clicks the visible button whose handler is `handler` (and argument, if given), as a script's
/// click does, and traces the click; false when none took it.
bool ClickVisible(const std::string& handler, std::optional<int> argument);

/// Plays a parsed script into the input layer as game time passes.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  /// Performs every command due by `gameTime`; call before each frame's step.
  void Feed(double gameTime);
  bool finished() const { return next_ >= commands_.size() && keysDown_.empty(); }

 private:
  void Perform(const ScriptCommand& c);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::vector<std::string> keysDown_;  // released one frame after their press
};

}  // namespace app
