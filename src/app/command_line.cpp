/*
 * Turns the program's arguments into an Options value or one error text. ParseCommandLine sets the
 * plain switches itself and passes each option that takes a value to a setter found in a table;
 * the setters write straight into the result and answer with an error text, empty when the value
 * was good. The first bad argument ends the parse. Rules about options that need or exclude each
 * other come after the loop, so the order of the arguments does not matter to them.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/render.h"

namespace app {

namespace {

// Takes the whole text or nothing: "12x" stops before the end and fails, as do an empty text, a
// leading space or plus sign, and a number too big for an int. `out` keeps its value on failure.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// stof throws on an empty text, a text with no number or one out of range, hence the catch. It
// also accepts "inf" and "nan", which isfinite refuses, and it stops quietly at trailing text:
// "1.5s" uses 3 of 4 characters and fails. `out` may already be written when this returns false.
bool ParseSeconds(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size() && std::isfinite(out) && out >= 0;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Names match exactly, case included. "steady" is simply the struct's default values, so changing
// those defaults changes this model too.
std::optional<PlayerModel> PlayerModel::Named(const std::string& name) {
  if (name == "steady") return PlayerModel{};
  if (name != "human") return std::nullopt;
  // A player who is not perfect: slower and uneven reactions, now and then a pause, and a
  // release that lags when the ball is fast.
  return PlayerModel{.reaction = 0.30f,
                     .timingError = 0.08f,
                     .reactionSpread = 0.3f,
                     .hesitation = 0.1f,
                     .hesitationSeconds = {0.15f, 0.4f},
                     .lateAtFullSpeed = 0.03f};
}

const char* Usage() {
  return "usage: ringfall [--headless] [--data-dir DIR] [--seed N] [--level N]\n"
         "                [--script FILE] [--trace FILE [--trace-motion]] [--autoplay]\n"
         "                [--seconds S | --frames N] [--remote-settings URL|FILE]\n"
         "                [--screenshot FILE]\n"
         "                [--ads fill|nofill|offline] [--date YYYY-MM-DD[THH:MM]]\n"
         "                [--quality Low|Medium|High] [--until-finish] [--gl-check]\n"
         "                [--window WxH]\n"
         "                [--player steady|human] [--bot-reaction S] [--bot-timing-error S]\n"
         "                [--record FILE] [--replay FILE [--verify]]\n";
}

const char* Help() {
  // Built on the first call and kept for the life of the program, so the pointer returned below
  // stays valid.
  static const std::string text = std::string(Usage()) + R"(
Options:
  --headless                 no window, GPU or sound: frames of 1/60 s on a simulated clock
  --data-dir DIR             keep the player's store, analytics and caches in DIR
  --seed N                   fix the random generator, so a run can be played again
  --level N                  store N (1 or more) as the current level before the game starts
  --script FILE              timed input: T press | T release | T click NAME [ARG] | T key NAME
                             | T lose-focus
  --trace FILE               write what happens to FILE, one JSON object a line
  --trace-motion             with --trace: where the ball and the camera are drawn, each frame
  --autoplay                 a bot plays, pressing Restart and Next itself
  --seconds S                end the run after S seconds (headless: 60 unless told)
  --frames N                 end the run after N frames
  --remote-settings URL|FILE read the remote settings from URL or FILE
  --screenshot FILE          write a PNG of the run's last frame (frame 120 unless told) and exit
  --ads fill|nofill|offline  test ads always there, never there, or no connection at all
  --date YYYY-MM-DD[THH:MM]  start the calendar there instead of the real local date and time
  --quality Low|Medium|High  the graphics quality instead of the highest
  --until-finish             end the run when a level is completed
  --window WxH               open the window W x H screen units (default 540x960)
  --gl-check                 ask the GL driver for errors after every frame (slow in a browser)
  --player steady|human      with --autoplay: a player model, steady or with human slips
  --bot-reaction S           with --autoplay: a player model that reacts after S seconds
  --bot-timing-error S       with --autoplay: a player model whose timing misses by S seconds
  --record FILE              write the run's replay to FILE when it ends
  --replay FILE              play the replay in FILE back (headless: as fast as it goes)
  --verify                   with --replay: exit 3 at the first check point that differs
  --help                     this text (-h also)

Keys in a window:
  left mouse button, touch, Space  hold to drop the ball, let go to bounce
  C    the free test camera (W/S, A/D, Q/E move; hold R and move the mouse to look)
  F1   the on-screen debug panel
  F11  full screen
  Esc  quits
While a replay plays in a window:
  Space  pauses and goes on
  Right  doubles the speed (up to 8 times, then back to 1)
  Esc    ends the replay
)";
  return text.c_str();
}

// On an error the options hold whatever was set before it, so a caller must look at `error` first.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  // The setters below keep references into this object, so the table must not outlive the call.
  Options& o = r.options;
  using Setter = std::function<std::string(const std::string&)>;
  // Makes a setter that stores the value as it stands. An empty value passes, and later checks
  // with empty() then see the option as not given.
  auto text = [](std::string& field) {
    return [&field](const std::string& v) {
      field = v;
      return std::string();
    };
  };
  // Makes a setter that writes the field only after both checks: "--level 0" answers "--level must
  // be 1 or more" and leaves the level unset. `what` is kept as a bare pointer, so pass a string
  // literal.
  auto integer = [](std::optional<int>& field, int min, const char* what) {
    return [&field, min, what](const std::string& v) {
      int n = 0;
      if (!ParseInt(v, n)) return std::string(what) + " needs a whole number";
      if (n < min) return std::string(what) + " must be " + std::to_string(min) + " or more";
      field = n;
      return std::string();
    };
  };
  // Takes a function rather than a field, because the bot's numbers go to local variables first
  // and reach the options only after the loop.
  auto seconds = [](const char* what, auto assign) {
    return [what, assign](const std::string& v) {
      float s = 0;
      if (!ParseSeconds(v, s)) return std::string(what) + " needs a number of seconds";
      assign(s);
      return std::string();
    };
  };
  // A named model first, whatever the order: the two numbers below adjust it.
  std::optional<float> reaction, timingError;
  std::optional<PlayerModel> named;
  const std::map<std::string, Setter> withValue = {
      {"--data-dir", text(o.dataDir)},
      {"--seed", integer(o.seed, INT32_MIN, "--seed")},
      {"--level", integer(o.level, 1, "--level")},
      {"--script", text(o.scriptFile)},
      {"--trace", text(o.traceFile)},
      {"--frames", integer(o.frames, 0, "--frames")},
      {"--seconds", seconds("--seconds", [&o](float s) { o.seconds = s; })},
      {"--bot-reaction", seconds("--bot-reaction", [&](float s) { reaction = s; })},
      {"--bot-timing-error", seconds("--bot-timing-error", [&](float s) { timingError = s; })},
      {"--player",
       [&named](const std::string& v) {
         // A wrong name leaves `named` empty, and the error text ends the parse.
         named = PlayerModel::Named(v);
         return named ? std::string() : std::string("--player takes steady or human");
       }},
      {"--remote-settings", text(o.remoteSettings)},
      {"--screenshot", text(o.screenshotFile)},
      {"--record", text(o.recordFile)},
      {"--replay", text(o.replayFile)},
      {"--ads",
       [&o](const std::string& v) {
         // Fill is also the default, so `ads` alone cannot show that the option was given; the
         // --replay check needs to know.
         o.adsGiven = true;
         if (v == "fill")
           o.ads = AdsMode::Fill;
         else if (v == "nofill")
           o.ads = AdsMode::NoFill;
         else if (v == "offline")
           o.ads = AdsMode::Offline;
         else
           return std::string("--ads takes fill, nofill or offline");
         return std::string();
       }},
      {"--date",
       [&o](const std::string& v) {
         // The result is empty for a text that is not taken as a date, and the test below turns
         // that into the error.
         o.date = LocalDateTime::FromIsoText(v);
         if (!o.date) return std::string("--date takes a real date as YYYY-MM-DD[THH:MM]");
         return std::string();
       }},
      {"--window",
       [&o](const std::string& v) {
         int width = 0, height = 0;
         char x = 0, rest = 0;
         // The fourth field only catches trailing text. "1280x720" fills three fields and passes,
         // "1280x720p" fills four and "1280" one, and both are refused. The separator must be a
         // small x, and each side lies between 1 and 16384.
         if (std::sscanf(v.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' ||
             width < 1 || height < 1 || width > 16384 || height > 16384)
           return std::string("--window takes a size as WxH, for example 1280x720");
         o.window.emplace(width, height);
         return std::string();
       }},
      {"--quality",
       [&o](const std::string& v) {
         // Collects the level names during the search, so a value that matches none gets an error
         // listing them as they are now.
         std::string names;
         for (int level = 0; level < Quality::levelCount(); ++level) {
           if (Quality::levelName(level) == v) {
             o.quality = level;
             return std::string();
           }
           names += (level ? "|" : "") + std::string(Quality::levelName(level));
         }
         return "--quality takes " + names;
       }},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--verify") {
      o.verify = true;
    } else if (a == "--trace-motion") {
      o.traceMotion = true;
    } else if (a == "--until-finish") {
      o.untilFinish = true;
    } else if (a == "--gl-check") {
      o.glCheck = true;
    } else if (a == "--help" || a == "-h") {
      // Does not end the parse: a bad argument after --help still gives an error, which main
      // reports before it looks at `help`.
      o.help = true;
    } else if (auto it = withValue.find(a); it != withValue.end()) {
      // Guards the read of the next argument when the option is the last word on the line.
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return r;
      }
      // The next word is the value whatever it looks like, even with leading dashes, and the loop
      // then skips it. An option given twice keeps its later value.
      r.error = it->second(args[++i]);
      if (!r.error.empty()) return r;
    } else {
      r.error = "unknown argument: " + a;
      return r;
    }
  }
  // Any one of the three makes a player model. "--bot-reaction 0.4" alone gives the steady model
  // with reaction 0.4 and its own timing error of 0.06. With none of them `player` stays unset.
  if (named || reaction || timingError) {
    o.player = named.value_or(PlayerModel{});
    if (reaction) o.player->reaction = *reaction;
    if (timingError) o.player->timingError = *timingError;
  }
  // From here on each failed rule overwrites the error before it, so a line that breaks several
  // reports the last one checked.
  if (o.seconds && o.frames) r.error = "--seconds and --frames cannot be used together";
  if (o.player && !o.autoplay)
    r.error = "--player, --bot-reaction and --bot-timing-error need --autoplay";
  if (!o.screenshotFile.empty() && o.headless)
    r.error = "--screenshot needs a window (drop --headless)";
  if (o.window && o.headless) r.error = "--window needs a window (drop --headless)";
  if (o.traceMotion && o.traceFile.empty()) r.error = "--trace-motion needs --trace FILE";
  if (o.verify && o.replayFile.empty()) r.error = "--verify needs --replay FILE";
  // Options outside this list, such as --headless, --window, --data-dir and --trace, may go with a
  // replay. A new option that alters how a run plays belongs in the list.
  if (!o.replayFile.empty()) {
    // The replay holds how its run started and was played; nothing may change that.
    const std::pair<bool, const char*> clashes[] = {
        {o.seed.has_value(), "--seed"},
        {o.level.has_value(), "--level"},
        {!o.scriptFile.empty(), "--script"},
        {o.autoplay, "--autoplay"},
        {o.date.has_value(), "--date"},
        {o.quality.has_value(), "--quality"},
        {!o.remoteSettings.empty(), "--remote-settings"},
        {o.adsGiven, "--ads"},
        {!o.recordFile.empty(), "--record"},
        {o.seconds.has_value(), "--seconds"},
        {o.frames.has_value(), "--frames"},
        {o.untilFinish, "--until-finish"},
        {!o.screenshotFile.empty(), "--screenshot"}};
    // Of several clashes the last in the list is named: --seed with --frames reports --frames.
    for (const auto& [given, name] : clashes)
      if (given) r.error = std::string(name) + " cannot be used with --replay: the replay decides";
  }
  // --frames 0 is valid by itself, but such a run is over before its first frame, so there would
  // be no picture to save.
  if (!o.screenshotFile.empty() && o.frames == 0)
    r.error = "--screenshot needs a frame to capture: --frames must be 1 or more";
  return r;
}

}  // namespace app
