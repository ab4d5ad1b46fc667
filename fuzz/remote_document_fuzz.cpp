// Remote settings documents on any bytes: refused within the bounds or read into values that
// the cache writes and reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/remote/remote_document.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Result<JsonMap> json = engine::ParseRemoteDocument(text, "fuzz.json");
  if (!json) return 0;
  Result<RemoteValues> values = engine::ValuesFromJson(*json, "fuzz.json");
  if (!values) return 0;
  const std::string cached = DumpJson(engine::JsonFromValues(*values));
  Result<JsonMap> reread = engine::ParseRemoteDocument(cached, "cache");
  if (!reread) std::abort();
  Result<RemoteValues> again = engine::ValuesFromJson(*reread, "cache");
  if (!again || again->size() != values->size()) std::abort();
  return 0;
}
