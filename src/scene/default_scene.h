// Assembles the game scene from the content in data/.
#pragma once

#include <string>

/// Builds every object of the game scene in the current engine. Empty on success, else why
/// the content could not be used (the file and the place).
std::string BuildDefaultScene();
