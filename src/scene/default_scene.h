// Assembles the game scene from the content in data/.
#pragma once

#include <string>

#include "platform/start_steps.h"

/// The steps that build every object of the game scene in the current engine, a few
/// milliseconds each. A step fails with why the content could not be used (the file and the
/// place). `steps` must outlive them.
void AddDefaultSceneSteps(StartSteps& steps);
