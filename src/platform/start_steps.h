// The start of a run as a list of steps done in order: all at once (a desktop or headless
// run), or a slice of them per animation frame so that a page keeps answering while it starts.
// The steps and their order are the same either way; no frame of play runs between them.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>

class StartSteps {
 public:
  /// Empty when the step went well, else why the start cannot go on.
  using Step = std::function<std::string()>;

  /// Adds a step at the end; from inside a running step, the steps it adds come right after
  /// it, in the order added (a step that finds more work splits it up so).
  void Add(Step step) {
    if (running_)
      steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(added_++), std::move(step));
    else
      steps_.push_back(std::move(step));
  }

  /// Runs steps until none is left or `seconds` have passed (at least one step). False once a
  /// step has failed (error()); the steps after it never run.
  bool Run(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    while (error_.empty() && !steps_.empty()) {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      running_ = true;
      added_ = 0;
      error_ = step();
      running_ = false;
      if (!error_.empty()) steps_.clear();
      if (Clock::now() >= end) break;
    }
    return error_.empty();
  }
  /// Runs every step left; false as Run.
  bool RunAll() {
    while (!done() && Run(0)) {
    }
    return error_.empty();
  }

  bool done() const { return steps_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::deque<Step> steps_;
  std::string error_;
  bool running_ = false;
  size_t added_ = 0;
};
