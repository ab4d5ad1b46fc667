// The browser's OpenAL (Web Audio) prints nothing of its own: nothing to quiet.
#include "engine/audio/openal_audio.h"

namespace engine {

void QuietAudioLibraries() {}

}  // namespace engine
