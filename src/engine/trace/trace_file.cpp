#include "engine/trace/trace_file.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "platform/log.h"
#include "platform/trace.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
std::unique_ptr<std::FILE, FileCloser> g_file;

double GameTime() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->clock().frameTime() : 0.0;
}

}  // namespace

namespace engine {

bool OpenTrace(const std::filesystem::path& path) {
  CloseTrace();
  g_file.reset(std::fopen(path.c_str(), "w"));
  if (!g_file) LogError("TRACE", "cannot write " + path.string());
  return g_file != nullptr;
}

void CloseTrace() {
  g_file.reset();
}

}  // namespace engine

namespace Trace {

bool enabled() {
  return g_file != nullptr;
}

void Record(std::string_view kind, Json fields) {
  if (!g_file) return;
  Json line = Json::object();
  // Rounded to the millisecond: lines stay short and replays compare equal.
  line["t"] = std::round(GameTime() * 1000.0) / 1000.0;
  line["kind"] = kind;
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  const std::string text = DumpJson(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), g_file.get());
}

}  // namespace Trace
