// JSON on nlohmann: parse errors located by line and column, records' number checks, files.
#include "platform/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/log.h"

namespace {

// nlohmann reports the byte count read when it failed; the offending character is the last one.
std::string Location(std::string_view text, size_t bytesRead) {
  // A count of 0 gives 1:1, and the clamp keeps an error reported past the end inside the text.
  // For "{", newline, two spaces, "x", a failure on x has bytesRead 5, so the four characters
  // before it are walked and the answer is 2:3.
  size_t end = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;  // count characters, not the continuation bytes of UTF-8
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the
// part after the position, which we give ourselves.
std::string ReasonOf(const nlohmann::json::exception& e) {
  std::string_view what = e.what();
  size_t tag = what.find("] ");
  if (tag != std::string_view::npos) what.remove_prefix(tag + 2);
  size_t colon = what.find(": ");
  // Only parse errors carry a position to cut; other messages may hold a colon of their own and
  // keep their whole text.
  if (what.starts_with("parse error") && colon != std::string_view::npos)
    what.remove_prefix(colon + 2);
  return std::string(what);
}

template <class Document>
Result<Document> Parse(std::string_view text, std::string_view source) {
  // Exceptions end here: callers get a failed Result with the source name in front. parse_error
  // derives from exception, so its handler has to come first or the line and column would be lost.
  try {
    return Result<Document>::Ok(Document::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::parse_error& e) {
    return Result<Document>::Fail(std::string(source) + ":" + Location(text, e.byte) + ": " +
                                  ReasonOf(e));
  } catch (const nlohmann::json::exception& e) {
    return Result<Document>::Fail(std::string(source) + ": " + ReasonOf(e));
  }
}

}  // namespace

Result<Json> ParseJson(std::string_view text, std::string_view source) {
  return Parse<Json>(text, source);
}

Result<JsonMap> ParseJsonMap(std::string_view text, std::string_view source) {
  return Parse<JsonMap>(text, source);
}

std::string DumpJson(const Json& value, bool pretty) {
  // An indent of -1 puts everything on one line. The replace handler swaps invalid UTF-8 for the
  // replacement character, where the default handler would throw.
  return value.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpJson(const JsonMap& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, JsonMap::error_handler_t::replace);
}

// Scans the raw text without building a document, so nesting and size can be judged before a
// parse. Colons outside strings count as members: {"a:b":[1]} gives depth 2 and 1 member. The text
// is not validated.
JsonShape MeasureJson(std::string_view text, int depthLimit, size_t memberLimit) {
  JsonShape shape;
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the string.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      shape.depth = std::max(shape.depth, ++depth);
      // The scan stops at the first excess, so a depth over the limit reads as depthLimit + 1, not
      // as the text's full depth.
      if (shape.depth > depthLimit) break;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ':' && ++shape.members > memberLimit) {
      break;
    }
  }
  return shape;
}

Result<Json> LoadJsonFile(const std::filesystem::path& path) {
  Result<std::string> text = Files::ReadTextFile(path);
  // notFound is handed on so that callers can tell a missing file from one that could not be read.
  if (!text) return Result<Json>::Fail(text.error, text.notFound);
  return ParseJson(*text, path.string());
}

bool SaveJsonFile(const std::filesystem::path& path, const Json& value) {
  return Files::WriteTextFile(path, DumpJson(value, true) + "\n");
}

namespace json_detail {

// Goes through the shortest decimal text that reads back as the same float, so 0.1f becomes the
// double 0.1; a plain widening would be written as 0.10000000149011612. Infinities and NaN pass
// through unchanged.
double NumberFromFloat(float value) {
  if (!std::isfinite(value)) return value;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = value;
  std::from_chars(buffer, end, shortest);
  return shortest;
}

// Returns false in every case, so that a reader can set the error and fail in one return
// statement.
bool Mismatch(std::string& error, const std::string& path, const char* what, const Json& found) {
  error = (path.empty() ? "" : path + ": ") + "expected " + what + ", found " + found.type_name();
  return false;
}

bool ReadInteger(const Json& j, int64_t lo, int64_t hi, int64_t& out, const std::string& path,
                 std::string& error) {
  bool inRange = false;
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    inRange = u <= static_cast<uint64_t>(hi);
    out = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    out = j.get<int64_t>();
    inRange = out >= lo && out <= hi;
  } else if (j.is_number_float()) {
    // 3.0 is an integer written by a float-minded tool; 3.5 is not.
    double d = j.get<double>();
    // NaN differs from its own truncation too, so it is refused here along with fractions.
    if (d != std::trunc(d)) return Mismatch(error, path, "an integer", j);
    inRange = d >= static_cast<double>(lo) && d <= static_cast<double>(hi);
    if (inRange) out = static_cast<int64_t>(d);
  } else {
    return Mismatch(error, path, "an integer", j);
  }
  if (!inRange) {
    error = (path.empty() ? "" : path + ": ") + "integer " + j.dump() + " out of range [" +
            std::to_string(lo) + ", " + std::to_string(hi) + "]";
  }
  return inRange;
}

bool CheckWithin(double value, Within range, const std::string& path, std::string& error) {
  // Both comparisons are false for NaN, so it falls through to the error.
  if (value >= range.lo && value <= range.hi) return true;
  const auto text = [](double v) {
    // Whole values below 1e15 print as integers, 5 rather than 5.0; the bound keeps the cast well
    // within int64_t. Others print as JSON would write them.
    return std::trunc(v) == v && std::fabs(v) < 1e15 ? std::to_string(static_cast<int64_t>(v))
                                                     : Json(v).dump();
  };
  error = (path.empty() ? "" : path + ": ") + "number " + text(value) + " out of range [" +
          text(range.lo) + ", " + text(range.hi) + "]";
  return false;
}

bool ReadNumber(const Json& j, double limit, double& out, const std::string& path,
                std::string& error) {
  if (!j.is_number()) return Mismatch(error, path, "a number", j);
  out = j.get<double>();
  if (std::fabs(out) > limit) {
    error = (path.empty() ? "" : path + ": ") + "number " + j.dump() + " out of range";
    return false;
  }
  return true;
}

bool ReadColor(const Json& j, Color& out, const std::string& path, std::string& error) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const std::string text = j.is_string() ? j.get<std::string>() : std::string();
  // The length test also guarantees that text[i + 1] exists for every pair read below; a value
  // that is not a string left the text empty and fails here.
  bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  float channels[4] = {1, 1, 1, 1};
  // i runs over 1, 3, 5 and perhaps 7, which i / 2 maps to channels 0 to 3. "#FF8000" gives 1,
  // 128/255 and 0, and alpha keeps its preset 1.
  for (size_t i = 1; ok && i < text.size(); i += 2) {
    const int hi = hex(text[i]), lo = hex(text[i + 1]);
    ok = hi >= 0 && lo >= 0;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  if (!ok) {
    if (!j.is_string()) return Mismatch(error, path, "a colour \"#RRGGBB\"", j);
    error = (path.empty() ? "" : path + ": ") + "expected a colour \"#RRGGBB\" or " +
            "\"#RRGGBBAA\", found \"" + text + "\"";
    return false;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool ReadVec3(const Json& j, Vec3& out, const std::string& path, std::string& error) {
  if (!j.is_array() || j.size() != 3) return Mismatch(error, path, "an array [x, y, z]", j);
  double v[3];
  // The limit lies just under the largest float, so the narrowing below stays finite. The
  // element's index joins the path in an error, and out is written only after all three have been
  // read.
  for (int i = 0; i < 3; ++i)
    if (!ReadNumber(j[i], 3.4e38, v[i], path + "/" + std::to_string(i), error)) return false;
  out = Vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
  return true;
}

Json WriteColor(const Color& c) {
  // Clamps before scaling, so each channel fits two hex digits; 0.5 becomes 127.5, rounds to 128
  // and prints as 80.
  const auto byte = [](float f) { return static_cast<int>(std::lround(Clamp01(f) * 255.0f)); };
  char text[10];
  // Opacity is judged after rounding: an alpha of 0.999 becomes 255 and is left out, which
  // ReadColor reads back as 1.
  if (byte(c.a) == 255)
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
  return text;
}

}  // namespace json_detail
