// JSON records on any bytes: parsing and reading content records fail with a located message or
// give a record that writes back and reads again as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_quiet.h"
#include "platform/json.h"
#include "road/ox_skin.h"
#include "road/road_settings.h"

namespace {

template <class T>
void RoundTrip(const Json& json) {
  Result<T> record = FromJson<T>(json, "fuzz.json");
  if (!record) return;
  const Json written = ToJson(*record);
  Result<T> again = FromJson<T>(written, "written");
  if (!again || ToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Result<Json> json = ParseJson(text, "fuzz.json");
  if (!json) {
    if (json.error.rfind("fuzz.json:", 0) != 0) std::abort();
    return 0;
  }
  DumpJson(*json);
  RoundTrip<RoadSettings>(*json);
  RoundTrip<Ox_Skin>(*json);
  return 0;
}
