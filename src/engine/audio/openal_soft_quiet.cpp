// OpenAL Soft on the desktop, and the ALSA library it loads, kept quiet.
#include <dlfcn.h>

#include <cstdlib>

#include "engine/audio/openal_audio.h"

namespace engine {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Without a sound card OpenAL Soft and the ALSA library it loads each print their own lines
// on stderr before the game's one line says the same. OpenAL Soft is asked for no log unless
// the player set ALSOFT_LOGLEVEL; ALSA's error handler, where the library is there at all,
// drops its messages.
void QuietAudioLibraries() {
  static const bool quiet = [] {
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) {
      if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
    }
    return true;
  }();
  (void)quiet;
}

}  // namespace engine
