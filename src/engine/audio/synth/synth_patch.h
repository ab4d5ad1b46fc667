// A sound recipe: layers of tones, noise or crackle, each shaped by an envelope, a pitch glide
// and a filter, mixed into one clip. Recipes are content (data/sound_synth.json); this file
// knows no sound by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace engine::synth {

struct SynthFilter {
  std::string type = "none";  // "none", "lowpass", "highpass" or "bandpass"
  float hz = 1000;            // cutoff (band-pass: centre) at the note's start
  float q = 0.707f;           // resonance, 0.1 .. 50
  float glide = 1;            // cutoff ratio reached after glideTime (4: two octaves up)
  float glideTime = 0;        // seconds; 0: the whole note
};

/// One strike of a layer; zeros take the layer's own values.
struct SynthNote {
  float at = 0;      // seconds from the clip's start
  float hz = 0;      // pitch at the note's start
  float length = 0;  // seconds
  float gain = 1;    // times the layer's gain
};

struct SynthLayer {
  std::string wave = "sine";  // "sine", "triangle", "square", "saw", "noise" or "crackle"
  float gain = 1;
  float at = 0;         // start of the layer's single note, when `notes` is empty
  float length = 0;     // seconds of each note; 0: to the clip's end
  float hz = 440;       // tones: pitch at the note's start
  float glide = 1;      // pitch ratio reached after glideTime (0.5: an octave down)
  float glideTime = 0;  // seconds; 0: the whole note
  float vibratoHz = 0;
  float vibratoDepth = 0;  // pitch swing as a ratio (0.01: +-1 %)
  float attack = 0.002f;   // envelope, see EnvelopeShape
  float decay = 0;
  float release = 0.005f;
  float density = 20;            // crackle: clicks a second
  float grain = 0.003f;          // crackle: seconds a click takes to die away
  SynthFilter filter;            // applied after the envelope, so a resonant band rings on
  std::vector<SynthNote> notes;  // several strikes of the layer (an arpeggio); empty: one
};

struct SynthPatch {
  std::string name;         // the clip's name
  float length = 0.5f;      // seconds
  float peak = 0.9f;        // loudest sample, as a fraction of full scale
  float loopCrossfade = 0;  // seconds; > 0: a seamless loop, its tail faded into its head
  uint32_t seed = 1;        // of every noise and crackle in the patch
  std::vector<SynthLayer> layers;
};

/// Empty when `patch` renders at `sampleRate`; otherwise the first fault with its place,
/// "/layers/2/wave: unknown wave 'sin' (sine, triangle, ...)".
std::string CheckPatch(const SynthPatch& patch, int sampleRate);

/// The mixed samples, without DC, normalised to `peak`; a one-shot fades to silence in its last
/// 5 ms, a loop joins its end to its start. The patch must pass CheckPatch. Deterministic for
/// a patch and rate. Cost: about 20 ns per sample per layer.
std::vector<float> RenderPatch(const SynthPatch& patch, int sampleRate);

/// RenderPatch as 16-bit PCM, named after the patch.
AudioClip MakeClip(const SynthPatch& patch, int sampleRate);

}  // namespace engine::synth
