// The sound recipes of a content file, rendered and registered as clips at start-up:
//   {"sampleRate": 44100, "sounds": [{"name": "jump", "length": 0.2, "layers": [...]}, ...]}
// Each sound is a SynthPatch (synth_patch.h lists the fields and their defaults).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/synth_patch.h"
#include "platform/content_files.h"
#include "platform/json.h"
#include "platform/start_steps.h"

namespace engine::synth {

struct SynthBank {
  int sampleRate = 44100;
  std::vector<SynthPatch> sounds;   // only those that passed their check
  std::vector<std::string> errors;  // one per sound left out, "FILE: /sounds/3/length: ..."
};

/// Reads the recipes of `doc`; `source` names the file in errors. A broken sound is left out
/// (and named in `errors`), the others stay; a broken document fails as a whole.
Result<SynthBank> ReadSynthBank(const Json& doc, std::string_view source);

/// Renders every sound of `file` and registers each as a clip under its name. Faults are logged
/// as "AUDIO: ..." and leave those sounds silent; the rest still register. Returns how many were
/// registered. The renders of the last document are kept, so a later call with the same file
/// only registers them again. Main thread; cost: a few ms the first time, a copy after.
int RegisterSynthClips(const ContentFile& file = content::kSoundSynth);
/// The same as start steps, a sound each; `registered` (if given) gets the count. `steps`
/// must outlive them.
void AddSynthClipSteps(StartSteps& steps, const ContentFile& file = content::kSoundSynth,
                       int* registered = nullptr);

}  // namespace engine::synth
