// The enabled StepInterpolation components, told when each physics step starts and ends.
#pragma once

class StepInterpolation;

namespace engine::StepInterpolations {

void Add(StepInterpolation* s);
void Remove(StepInterpolation* s);
void StepStarted();
void StepEnded();

}  // namespace engine::StepInterpolations
