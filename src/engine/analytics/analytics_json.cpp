/*
 * Turns an event's parameters into one JSON object, with floats going through their own number
 * conversion and other types converting implicitly.
 */
#include <type_traits>

#include "platform/analytics.h"

Json AnalyticsParamsJson(const AnalyticsEvent& event) {
  Json params = Json::object();
  for (const auto& [name, value] : event.params)
    params[name] = std::visit(
        [](const auto& v) -> Json {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
            return json_detail::NumberFromFloat(v);
          else
            return v;
        },
        value);
  return params;
}
