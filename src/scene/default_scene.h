// Assembles the game scene from the content in data/.
#pragma once

/// Builds every object of the game scene in the current engine.
void BuildDefaultScene();
