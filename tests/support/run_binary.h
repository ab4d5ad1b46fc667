// Runs the built game as a player or a tool would, and reads back its trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "referee/trace_referee.h"

/// Runs `ringfall ARGS` with stdout and stderr dropped; returns its exit code. `env` goes
/// before the command (VAR=value ...).
inline int RunGame(const std::string& args, const std::string& env = "") {
  const std::string command = env + std::string(RINGFALL_BINARY) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Every line of a trace file, parsed. The run must have kept every rule of play: each rule the
/// referee finds broken fails the test.
inline std::vector<Json> ReadTrace(const std::string& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    Result<Json> json = ParseJson(line, path);
    EXPECT_TRUE(json) << json.error;
    if (json) lines.push_back(std::move(*json));
  }
  for (const referee::Violation& v : referee::Judge(lines))
    ADD_FAILURE() << path << ": " << referee::Describe(v);
  return lines;
}

/// The lines of one kind.
inline std::vector<Json> OfKind(const std::vector<Json>& lines, const std::string& kind) {
  std::vector<Json> out;
  for (const Json& line : lines)
    if (line["kind"] == kind) out.push_back(line);
  return out;
}
