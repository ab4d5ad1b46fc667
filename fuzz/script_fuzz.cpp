// The --script reader on any bytes: a command list or a located error, never a crash, and an
// error that holds no control byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto commands = app::ParseScript(text, "fuzz.txt");
  if (!commands) {
    for (unsigned char c : commands.error)
      if (c < 0x20) std::abort();
    return 0;
  }
  for (size_t i = 1; i < commands->size(); ++i)
    if ((*commands)[i].time < (*commands)[i - 1].time) std::abort();
  return 0;
}
