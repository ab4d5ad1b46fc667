// Judges traces of runs (--trace FILE) by the invariants of play and prints each broken one as
// "FILE: TIME: RULE: what broke it". Exit 0 when every trace holds, 1 when one breaks a rule,
// 2 when a trace cannot be read.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/json.h"
#include "referee/trace_referee.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: referee TRACE...\n");
    return 2;
  }
  int broken = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "referee: cannot read %s\n", path.c_str());
      return 2;
    }
    referee::TraceReferee judge;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
      ++number;
      if (text.empty()) continue;
      Result<Json> line = ParseJson(text, path + ":" + std::to_string(number));
      if (!line) {
        std::fprintf(stderr, "referee: %s\n", line.error.c_str());
        return 2;
      }
      judge.Line(*line);
    }
    for (const referee::Violation& v : judge.violations()) {
      std::printf("%s: %s\n", path.c_str(), referee::Describe(v).c_str());
      ++broken;
    }
  }
  if (broken > 0) return 1;
  std::printf("referee: %d trace%s, every rule held\n", argc - 1, argc == 2 ? "" : "s");
  return 0;
}
