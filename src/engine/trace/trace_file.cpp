/*
 * Writes trace records as one JSON object per line to a file owned by the current RunContext, so
 * whether tracing is on depends on the run. Record does nothing until OpenTrace has succeeded.
 */
#include "engine/trace/trace_file.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/run_context.h"
#include "platform/log.h"
#include "platform/trace.h"

namespace {

std::unique_ptr<std::FILE, engine::RunContext::FileCloser>& TraceFile() {
  return engine::RunContext::Current().traceFile();
}

// Without an engine, records carry time 0.
double GameTime() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->clock().frameTime() : 0.0;
}

}  // namespace

namespace engine {

bool OpenTrace(const std::filesystem::path& path) {
  // Flushes the old trace before fopen truncates, which matters when both use the same path.
  CloseTrace();
  TraceFile().reset(std::fopen(path.c_str(), "w"));
  if (!TraceFile()) LogError("TRACE", "cannot write " + path.string());
  return TraceFile() != nullptr;
}

void CloseTrace() {
  TraceFile().reset();
}

}  // namespace engine

namespace Trace {

bool enabled() {
  return TraceFile() != nullptr;
}

void Record(std::string_view kind, Json fields) {
  std::FILE* file = TraceFile().get();
  if (!file) return;
  Json line = Json::object();
  // Rounded to the millisecond: lines stay short and replays compare equal.
  line["t"] = std::round(GameTime() * 1000.0) / 1000.0;
  line["kind"] = kind;
  // Copied last, so a field named "t" or "kind" replaces the value set above.
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  const std::string text = DumpJson(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace Trace
