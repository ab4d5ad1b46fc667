// The enabled StepInterpolation components of one engine, told when each physics step starts
// and ends.
#pragma once

#include <vector>

class StepInterpolation;

namespace engine {

class StepInterpolations {
 public:
  void Add(StepInterpolation* s);
  void Remove(StepInterpolation* s);
  void StepStarted();
  void StepEnded();

 private:
  std::vector<StepInterpolation*> all_;
};

}  // namespace engine
