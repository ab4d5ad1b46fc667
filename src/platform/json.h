// JSON for content files, caches and plain records: parsing with located errors, writing, and
// records read and written field by field. Nothing here throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/result.h"
#include "platform/types.h"

/// Objects keep their keys in insertion order, so records and events are written as assembled.
using Json = nlohmann::ordered_json;

/// Objects keep their keys sorted in a map: for documents whose key order does not matter
/// (settings, the store's document), so that many keys cost n log n to parse, not n squared.
using JsonMap = nlohmann::json;

/// Parses `text`. A malformed text fails with "SOURCE:LINE:COLUMN: what is wrong" (line and
/// column from 1, the column in characters); `source` names the text, usually its file.
Result<Json> ParseJson(std::string_view text, std::string_view source);
/// ParseJson into a map-backed document.
Result<JsonMap> ParseJsonMap(std::string_view text, std::string_view source);
/// The shape of a JSON text from one pass over its bytes, before any parse: the deepest nesting
/// of arrays and objects, and the number of object members (of all objects). Text inside
/// strings does not count. The pass stops once either passes its limit.
struct JsonShape {
  int depth = 0;
  size_t members = 0;
};
JsonShape MeasureJson(std::string_view text, int depthLimit, size_t memberLimit);

/// The text of `value`: compact, or pretty with two-space indents and one field per line.
/// Invalid UTF-8 inside strings is replaced, never thrown.
std::string DumpJson(const Json& value, bool pretty = false);
std::string DumpJson(const JsonMap& value, bool pretty = false);

/// Reads and parses a file; notFound when it does not exist.
Result<Json> LoadJsonFile(const std::filesystem::path& path);
/// Writes `value` pretty-printed, atomically (Files::WriteTextFile). False (logged) on failure.
bool SaveJsonFile(const std::filesystem::path& path, const Json& value);

// Plain records. A record lists its fields once, next to its type, for both directions:
//
//   template <class Fields>
//   void JsonFields(Fields& f, Ox_Level& r) {
//     f("numCars", r.numCars);
//     f("carSpeed", r.carSpeed);
//   }
//
// Fields may be integers, float, double, bool, std::string, Json, records, Color (written
// "#RRGGBB" or "#RRGGBBAA"), Vec3 (written [x, y, z]), and std::vector of any of these. Reading
// starts from a default-constructed record: a missing or null field keeps its default, unknown keys
// are ignored, a field of the wrong kind fails the whole read.

/// The record as a JSON object with its fields in listed order.
template <class T>
Json ToJson(const T& record);
/// The record read from `value`; errors read "SOURCE: /levels/0/numCars: expected an integer,
/// found string".
template <class T>
Result<T> FromJson(const Json& value, std::string_view source);

namespace json_detail {

struct FieldProbe {
  template <class V>
  void operator()(const char*, V&, Within = {}) {}
};

/// Sets `error` to "PATH: number N out of range [LO, HI]" when `value` is outside.
bool CheckWithin(double value, Within range, const std::string& path, std::string& error);
template <class T>
concept Record = requires(FieldProbe& f, T& r) {
  JsonFields(f, r);
};
template <class>
inline constexpr bool kUnsupportedField = false;
template <class>
inline constexpr bool kIsVector = false;
template <class U, class A>
inline constexpr bool kIsVector<std::vector<U, A>> = true;

/// Writes a float as the shortest decimal that reads back as the same float (0.1, not 0.100000001).
double NumberFromFloat(float value);
/// Sets `error` to "PATH: expected WHAT, found KIND"; always false.
bool Mismatch(std::string& error, const std::string& path, const char* what, const Json& found);
bool ReadInteger(const Json& j, int64_t lo, int64_t hi, int64_t& out, const std::string& path,
                 std::string& error);
bool ReadNumber(const Json& j, double limit, double& out, const std::string& path,
                std::string& error);
bool ReadColor(const Json& j, Color& out, const std::string& path, std::string& error);
bool ReadVec3(const Json& j, Vec3& out, const std::string& path, std::string& error);
Json WriteColor(const Color& c);

template <class V>
bool ReadValue(const Json& j, V& out, const std::string& path, std::string& error);

struct FieldReader {
  const Json& object;
  const std::string& path;
  std::string& error;

  template <class V>
  void operator()(const char* name, V& field) {
    if (!error.empty()) return;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    ReadValue(*it, field, path + "/" + name, error);
  }
  template <class V>
  void operator()(const char* name, V& field, Within range) {
    (*this)(name, field);
    if (!error.empty()) return;
    if constexpr (std::is_arithmetic_v<V>) {
      CheckWithin(static_cast<double>(field), range, path + "/" + name, error);
    } else if constexpr (std::is_same_v<V, Vec3>) {
      for (int i = 0; i < 3 && error.empty(); ++i)
        CheckWithin(static_cast<double>(field[i]), range,
                    path + "/" + name + "/" + std::to_string(i), error);
    } else {
      static_assert(kIsVector<V>, "a range needs a number, a Vec3 or a vector of numbers");
      for (size_t i = 0; i < field.size() && error.empty(); ++i)
        CheckWithin(static_cast<double>(field[i]), range,
                    path + "/" + name + "/" + std::to_string(i), error);
    }
  }
};

template <class V>
bool ReadValue(const Json& j, V& out, const std::string& path, std::string& error) {
  if constexpr (std::is_same_v<V, Json>) {
    out = j;
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean()) return Mismatch(error, path, "a boolean", j);
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<V>) {
    static_assert(sizeof(V) < sizeof(int64_t) || std::is_signed_v<V>, "64-bit unsigned field");
    int64_t v = 0;
    if (!ReadInteger(j, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), v, path,
                     error))
      return false;
    out = static_cast<V>(v);
  } else if constexpr (std::is_floating_point_v<V>) {
    double v = 0;
    if (!ReadNumber(j, std::numeric_limits<V>::max(), v, path, error)) return false;
    out = static_cast<V>(v);
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!j.is_string()) return Mismatch(error, path, "a string", j);
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<V, Color>) {
    return ReadColor(j, out, path, error);
  } else if constexpr (std::is_same_v<V, Vec3>) {
    return ReadVec3(j, out, path, error);
  } else if constexpr (kIsVector<V>) {
    if (!j.is_array()) return Mismatch(error, path, "an array", j);
    V items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename V::value_type item{};
      if (!ReadValue(j[i], item, path + "/" + std::to_string(i), error)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (Record<V>) {
    if (!j.is_object()) return Mismatch(error, path, "an object", j);
    FieldReader reader{j, path, error};
    JsonFields(reader, out);
    return error.empty();
  } else {
    static_assert(kUnsupportedField<V>, "field kind not readable from JSON");
  }
  return true;
}

template <class V>
Json WriteValue(const V& v);

struct FieldWriter {
  Json& object;

  template <class V>
  void operator()(const char* name, V& field, Within = {}) {
    object[name] = WriteValue(field);
  }
};

template <class V>
Json WriteValue(const V& v) {
  if constexpr (std::is_same_v<V, float>) {
    return NumberFromFloat(v);
  } else if constexpr (std::is_same_v<V, Json> || std::is_arithmetic_v<V> ||
                       std::is_same_v<V, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<V, Color>) {
    return WriteColor(v);
  } else if constexpr (std::is_same_v<V, Vec3>) {
    return Json::array({NumberFromFloat(v.x), NumberFromFloat(v.y), NumberFromFloat(v.z)});
  } else if constexpr (kIsVector<V>) {
    Json array = Json::array();
    for (const typename V::value_type& item : v) array.push_back(WriteValue(item));
    return array;
  } else if constexpr (Record<V>) {
    Json object = Json::object();
    FieldWriter writer{object};
    // JsonFields takes the record by non-const reference for the reader; the writer only reads.
    JsonFields(writer, const_cast<V&>(v));
    return object;
  } else {
    static_assert(kUnsupportedField<V>, "field kind not writable as JSON");
  }
}

}  // namespace json_detail

template <class T>
Json ToJson(const T& record) {
  static_assert(json_detail::Record<T>, "ToJson needs a JsonFields function for the record");
  return json_detail::WriteValue(record);
}

template <class T>
Result<T> FromJson(const Json& value, std::string_view source) {
  static_assert(json_detail::Record<T>, "FromJson needs a JsonFields function for the record");
  T record{};
  std::string error;
  if (!json_detail::ReadValue(value, record, "", error))
    return Result<T>::Fail(std::string(source) + ": " + error);
  return Result<T>::Ok(std::move(record));
}
