#include "engine/remote/remote_document.h"

#include "platform/log.h"

namespace engine {

Result<RemoteValues> ValuesFromJson(const Json& document, std::string_view source) {
  if (!document.is_object())
    return Result<RemoteValues>::Fail(std::string(source) + ": expected an object of settings");
  RemoteValues values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer() && !value.is_number_unsigned())
      values.emplace(key, value.get<int64_t>());
    else if (value.is_number_unsigned() && value.get<uint64_t>() <= INT64_MAX)
      values.emplace(key, static_cast<int64_t>(value.get<uint64_t>()));
    else if (value.is_number_float())
      values.emplace(key, value.get<double>());
    else if (value.is_boolean())
      values.emplace(key, value.get<bool>());
    else if (value.is_string())
      values.emplace(key, value.get<std::string>());
    else
      LogWarning("REMOTE", std::string(source) + ": /" + key + ": expected a number, true, false" +
                               " or a text, found " + value.type_name() + "; key ignored");
  }
  return Result<RemoteValues>::Ok(std::move(values));
}

std::string DescribeSource(std::string_view source) {
  const size_t scheme = source.find("://");
  if (scheme == std::string_view::npos) return std::string(source);
  std::string_view rest = source.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t slash = rest.find('/');
  const size_t at = rest.substr(0, slash).rfind('@');
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  return std::string(source.substr(0, scheme + 3)) + std::string(rest);
}

}  // namespace engine
