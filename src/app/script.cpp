/*
 * A script's text becomes a list of commands sorted by time, which ScriptPlayer then works through
 * with a cursor that only moves forward. Parsing stops at the first bad line and checks key names,
 * which the player relies on when it looks them up again. Clicks go through ClickVisible, which
 * replay playback uses too.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/input/input_feed.h"
#include "engine/ui/ui_input.h"
#include "platform/trace.h"

namespace app {

namespace {

// The whole word must be the number: "12x" fails although `out` already holds 12, so callers use
// `out` only on success.
bool ToInt(const std::string& s, int& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// The comparison with 0 also refuses NaN, which would break the ordering the sort needs.
bool ToTime(const std::string& s, double& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

// A word of the script as a message may show it: control and other non-ASCII bytes become
// \xNN, so a broken file never drives the terminal.
std::string Shown(const std::string& word) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  // Unsigned, since a negative char would index kHex out of range. The backslash is escaped too,
  // so a literal \x in the script can't pass for an escaped byte.
  for (unsigned char c : word) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

Result<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& source) {
  std::vector<ScriptCommand> out;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Words read with >> are never empty, so w[0][0] exists. Skipped lines have already been
    // counted, which keeps the numbers in messages true to the file.
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      return Result<std::vector<ScriptCommand>>::Fail(source + ":" + std::to_string(number) + ": " +
                                                      why);
    };
    ScriptCommand c;
    c.line = number;
    if (!ToTime(w[0], c.time))
      return fail("expected a time in seconds, found \"" + Shown(w[0]) + "\"");
    if (w.size() < 2) return fail("a command must follow the time");
    const std::string& verb = w[1];
    if (verb == "press" || verb == "release") {
      c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
      if (w.size() != 2) return fail(verb + " takes nothing more");
    } else if (verb == "click") {
      c.kind = ScriptCommand::Kind::Click;
      // The count includes the time and the verb, so three words mean no argument.
      if (w.size() < 3 || w.size() > 4) return fail("click takes a handler name and an argument");
      c.name = w[2];
      if (w.size() == 4) {
        int arg = 0;
        if (!ToInt(w[3], arg)) return fail("the argument of a click must be a whole number");
        c.argument = arg;
      }
    } else if (verb == "lose-focus") {
      c.kind = ScriptCommand::Kind::LoseFocus;
      if (w.size() != 2) return fail("lose-focus takes nothing more");
    } else if (verb == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (w.size() != 3) return fail("key takes a key name");
      if (!engine::input::KeyFromName(w[2])) return fail("unknown key \"" + Shown(w[2]) + "\"");
      c.name = w[2];
    } else {
      return fail("unknown command \"" + Shown(verb) + "\"");
    }
    out.push_back(std::move(c));
  }
  // Lines may stand in any order in the file. Stability matters for a press and a release at the
  // same time: swapped, they would leave the press held.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return Result<std::vector<ScriptCommand>>::Ok(std::move(out));
}

bool ClickVisible(const std::string& handler, std::optional<int> argument) {
  Selectable* target = engine::ui::FindVisible(handler, argument);
  // A missing button and one that refuses the click both count as not done, and both are still
  // traced.
  const bool done = target && target->Click();
  Json fields = {{"name", handler}, {"done", done}};
  if (argument) fields["arg"] = *argument;
  Trace::Record("click", std::move(fields));
  return done;
}

void ScriptPlayer::Feed(double gameTime) {
  // Last call's keys go up before new ones go down, so a key named in two successive frames is
  // released and pressed again rather than staying held.
  for (const std::string& key : keysDown_)
    engine::input::KeyEvent(*engine::input::KeyFromName(key), false);
  keysDown_.clear();
  // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just under 1,
  // yet a command at 1 is still performed then.
  while (next_ < commands_.size() && commands_[next_].time <= gameTime + 1e-9)
    Perform(commands_[next_++]);
}

void ScriptPlayer::Perform(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::Kind::Press:
    case ScriptCommand::Kind::Release:
      engine::ui::PressFullScreen(c.kind == ScriptCommand::Kind::Press);
      break;
    case ScriptCommand::Kind::Key:
      // The name is dereferenced unchecked, so commands not made by ParseScript must carry a known
      // key name.
      engine::input::KeyEvent(*engine::input::KeyFromName(c.name), true);
      keysDown_.push_back(c.name);
      break;
    case ScriptCommand::Kind::LoseFocus:
      // As when the window loses focus: whatever is held is let go, the script's press too.
      engine::input::ReleaseHeld();
      engine::ui::PressFullScreen(false);
      break;
    case ScriptCommand::Kind::Click:
      ClickVisible(c.name, c.argument);
      break;
  }
}

}  // namespace app
