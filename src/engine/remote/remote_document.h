// A remote settings document: one flat JSON object of key -> number, boolean or text.
#pragma once

#include <string_view>

#include "platform/json.h"
#include "platform/remote_settings.h"
#include "platform/result.h"

namespace engine {

/// The values of `document`, which must be an object (else the failure names `source`). Keys
/// whose value is null, an array, an object or a whole number beyond 64 bits are left out, one
/// "REMOTE" log line each; the other keys still count.
Result<RemoteValues> ValuesFromJson(const Json& document, std::string_view source);

/// `source` safe for a log line: a URL loses its user, password and query, where keys may sit.
std::string DescribeSource(std::string_view source);

}  // namespace engine
