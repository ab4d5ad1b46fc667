/*
 * Renders a patch to 16-bit samples. CheckPatch comes first, since the renderer looks up wave and
 * filter names without testing for a miss. Each note then runs through source, envelope and filter
 * and is added into one float mix, which has its offset removed, its end folded or faded, and its
 * level set, in that order. Rendering draws on nothing but the patch and the sample rate, so equal
 * input gives equal samples.
 */
#include "engine/audio/synth/synth_patch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"

namespace engine::synth {

namespace {

// With the longest crossfade, half the length, the mix holds 15 s: 661,500 floats at 44100 Hz.
constexpr float kMaxLength = 10;           // seconds: a typo must not allocate gigabytes
constexpr float kOneShotFadeOut = 0.005f;  // seconds: a clip never ends on a step
constexpr float kDcCutoff = 20;            // Hz
// Each retune costs a tangent, so the cutoff moves in small steps instead of at each sample.
constexpr int kRetuneEvery = 16;           // samples between filter retunes in a sweep

enum class Source { Tone, Noise, Crackle };
struct Wave {
  std::string_view name;
  Source source;
  Waveform tone;
};
// The waveform given for noise and crackle only fills the field; RenderNote reads it for tones
// alone.
constexpr Wave kWaves[] = {
    {"sine", Source::Tone, Waveform::Sine},     {"triangle", Source::Tone, Waveform::Triangle},
    {"square", Source::Tone, Waveform::Square}, {"saw", Source::Tone, Waveform::Saw},
    {"noise", Source::Noise, Waveform::Sine},   {"crackle", Source::Crackle, Waveform::Sine}};

struct FilterKind {
  std::string_view name;
  std::optional<FilterMode> mode;  // none: no filter
};
constexpr FilterKind kFilters[] = {{"none", std::nullopt},
                                   {"lowpass", FilterMode::Lowpass},
                                   {"highpass", FilterMode::Highpass},
                                   {"bandpass", FilterMode::Bandpass}};

// The result points into the static table, so it stays valid; an unknown name gives null.
template <class T, size_t N>
const T* Find(const T (&table)[N], std::string_view name) {
  for (const T& entry : table)
    if (entry.name == name) return &entry;
  return nullptr;
}

template <class T, size_t N>
std::string Names(const T (&table)[N]) {
  std::string names;
  for (const T& entry : table) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

// Collects the first fault of a patch, with its place.
class Checker {
 public:
  // Later checks still run after a fault but cannot replace it, so the order of the calls decides
  // which fault is reported. Conditions state what is allowed, which makes a NaN fail them too.
  void Require(bool ok, const std::string& path, const std::string& what) {
    if (!ok && error_.empty()) error_ = path + ": " + what;
  }
  void NonNegative(float value, const std::string& path) {
    Require(value >= 0, path, "must not be negative");
  }
  void Positive(float value, const std::string& path) { Require(value > 0, path, "must be > 0"); }
  std::string error() const { return error_; }

 private:
  std::string error_;
};

void CheckLayer(const SynthLayer& layer, const SynthPatch& patch, float nyquist,
                const std::string& path, Checker& check) {
  const Wave* wave = Find(kWaves, layer.wave);
  check.Require(wave != nullptr, path + "/wave",
                "unknown wave '" + layer.wave + "' (" + Names(kWaves) + ")");
  // An unknown wave has been reported above but does not end the function, so the pointer is
  // tested again here. Noise and crackle have no pitch, and their hz is not checked.
  const bool tone = wave && wave->source == Source::Tone;
  if (tone)
    check.Require(layer.hz > 0 && layer.hz < nyquist, path + "/hz",
                  "must be above 0 and below " + std::to_string(static_cast<int>(nyquist)));
  check.Positive(layer.glide, path + "/glide");
  for (auto [value, name] : {std::pair{layer.at, "at"},
                             {layer.length, "length"},
                             {layer.glideTime, "glideTime"},
                             {layer.vibratoHz, "vibratoHz"},
                             {layer.vibratoDepth, "vibratoDepth"},
                             {layer.attack, "attack"},
                             {layer.decay, "decay"},
                             {layer.release, "release"},
                             {layer.density, "density"}})
    check.NonNegative(value, path + "/" + name);
  check.Positive(layer.grain, path + "/grain");
  // Vibrato scales the frequency by 1 plus or minus the depth, so this bound keeps the factor
  // between 0.5 and 1.5 and the frequency above 0.
  check.Require(layer.vibratoDepth < 0.5f, path + "/vibratoDepth", "must be below 0.5");

  const SynthFilter& filter = layer.filter;
  check.Require(Find(kFilters, filter.type) != nullptr, path + "/filter/type",
                "unknown filter '" + filter.type + "' (" + Names(kFilters) + ")");
  check.Positive(filter.hz, path + "/filter/hz");
  check.Require(filter.q >= 0.1f && filter.q <= 50, path + "/filter/q", "must be in 0.1 .. 50");
  check.Positive(filter.glide, path + "/filter/glide");
  check.NonNegative(filter.glideTime, path + "/filter/glideTime");

  const std::string lengthText = std::to_string(patch.length) + " s";
  // A layer with notes takes its start times from them and ignores its own, so that one is checked
  // only when there are none.
  check.Require(!layer.notes.empty() || layer.at < patch.length, path + "/at",
                "starts after the sound's end (" + lengthText + ")");
  for (size_t i = 0; i < layer.notes.size(); ++i) {
    const SynthNote& note = layer.notes[i];
    const std::string at = path + "/notes/" + std::to_string(i);
    check.Require(note.at >= 0 && note.at < patch.length, at + "/at",
                  "must be from 0 to before the sound's end (" + lengthText + ")");
    check.Require(note.hz >= 0 && note.hz < nyquist, at + "/hz",
                  "must be 0 (the layer's) or below " + std::to_string(static_cast<int>(nyquist)));
    check.NonNegative(note.length, at + "/length");
  }
}

size_t Samples(float seconds, int sampleRate) {
  return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
}

// One note of a layer added into `mix`, which starts at the clip's start.
void RenderNote(const SynthLayer& layer, const SynthNote& note, uint32_t seed, int sampleRate,
                std::span<float> mix) {
  const size_t start = Samples(note.at, sampleRate);
  // Rounding can push a start that passed the check onto the end: 0.99999 s of a 1 s clip at 44100
  // Hz gives sample 44100, one past the last. Without this return the subtractions below would
  // reach 0 samples or wrap around.
  if (start >= mix.size()) return;
  const float rate = static_cast<float>(sampleRate);
  // The note's own length wins, then the layer's, then all that is left of the mix. The last case
  // includes the loop's tail, so a sustained layer sounds on through the crossfade.
  const float length = note.length > 0    ? note.length
                       : layer.length > 0 ? layer.length
                                          : static_cast<float>(mix.size() - start) / rate;
  const size_t count = std::min(Samples(length, sampleRate), mix.size() - start);
  std::vector<float> x(count);

  const Wave& wave = *Find(kWaves, layer.wave);
  switch (wave.source) {
    case Source::Tone: {
      std::vector<float> hz(count);
      // Without a glide time the sweep takes the whole note. It uses the full length even if the
      // clip cuts the note short, so the pitch moves at the same pace either way.
      ExponentialRamp(note.hz > 0 ? note.hz : layer.hz, layer.glide,
                      layer.glideTime > 0 ? layer.glideTime : length, rate)
          .Render(hz);
      if (layer.vibratoDepth > 0) {
        std::vector<float> wobble(count, layer.vibratoHz);
        // One buffer serves as input and output: the oscillator reads the frequency of a sample
        // before it writes that sample.
        Oscillator(Waveform::Sine, rate).Render(wobble, wobble);
        for (size_t i = 0; i < count; ++i) hz[i] *= 1 + layer.vibratoDepth * wobble[i];
      }
      Oscillator(wave.tone, rate).Render(hz, x);
      break;
    }
    case Source::Noise:
      Noise(seed).Render(x);
      break;
    case Source::Crackle:
      Crackle(seed, layer.density, layer.grain, rate).Render(x);
      break;
  }
  // The envelope works on the raw source, so the filter's ringing is added after it and is not
  // shaped by it.
  Envelope({layer.attack, layer.decay, layer.release}, length, rate).Apply(x);

  const SynthFilter& f = layer.filter;
  if (const std::optional<FilterMode> mode = Find(kFilters, f.type)->mode) {
    // One filter serves the whole note, and its state carries over from block to block in a sweep.
    StateVariableFilter filter(*mode, f.hz, f.q, rate);
    if (f.glide == 1) {
      filter.Process(x);
    } else {
      std::vector<float> cutoff(count);
      ExponentialRamp(f.hz, f.glide, f.glideTime > 0 ? f.glideTime : length, rate).Render(cutoff);
      // Each block uses the cutoff at its first sample, and the last may be shorter: 40 samples go
      // through as 16, 16 and 8.
      for (size_t i = 0; i < count; i += kRetuneEvery) {
        filter.Tune(cutoff[i], f.q);
        filter.Process(std::span(x).subspan(i, std::min<size_t>(kRetuneEvery, count - i)));
      }
    }
  }

  const float gain = layer.gain * note.gain;
  for (size_t i = 0; i < count; ++i) mix[start + i] += gain * x[i];
}

// A one-pole high-pass far below any note: the mean of the clip goes to 0, so the speaker's
// cone does not step when the sound starts or stops.
void RemoveDc(std::vector<float>& mix, int sampleRate) {
  // The factor is just under 1, about 0.997 at 44100 Hz; the closer to 1, the lower the cutoff.
  const float r = 1 - 2 * std::numbers::pi_v<float> * kDcCutoff / static_cast<float>(sampleRate);
  float previousIn = 0, previousOut = 0;
  for (float& x : mix) {
    const float out = x - previousIn + r * previousOut;
    previousIn = x;
    previousOut = out;
    x = out;
  }
}

// Folds the `tail` samples past the loop's end over its start with an equal-power crossfade:
// the last sample is then followed by the sample rendered right after it, so the seam is as
// smooth as any other step.
void FoldLoop(std::vector<float>& mix, size_t tail) {
  // The check limits the crossfade to half the length, so the tail read here lies beyond the
  // samples being overwritten. At i = 0 the weights are 0 and 1, which makes the first sample
  // exactly the one rendered after the loop's last. Halfway both are about 0.707, and their
  // squares always add up to 1, which holds the loudness of unrelated signals steady.
  const size_t body = mix.size() - tail;
  for (size_t i = 0; i < tail; ++i) {
    const float angle =
        std::numbers::pi_v<float> / 2 * static_cast<float>(i) / static_cast<float>(tail);
    mix[i] = mix[i] * std::sin(angle) + mix[body + i] * std::cos(angle);
  }
  mix.resize(body);
}

// Works back from the end: the last sample is multiplied by 0 and the factor rises towards the
// front. At 48000 Hz the 5 ms fade covers 240 samples, the earliest keeping 239/240. A shorter
// clip fades over its whole length.
void FadeOut(std::vector<float>& mix, size_t count) {
  count = std::min(count, mix.size());
  for (size_t i = 0; i < count; ++i)
    mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

// Quiet mixes are raised as well as loud ones lowered, so layer gains only set the balance between
// layers. A silent mix is left as it is, which avoids dividing by 0.
void Normalise(std::vector<float>& mix, float peak) {
  float loudest = 0;
  for (float x : mix) loudest = std::max(loudest, std::fabs(x));
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& x : mix) x *= scale;
}

}  // namespace

std::string CheckPatch(const SynthPatch& patch, int sampleRate) {
  Checker check;
  check.Require(!patch.name.empty(), "/name", "is missing");
  check.Require(
      patch.length > 0 && patch.length <= kMaxLength, "/length",
      "must be above 0 and at most " + std::to_string(static_cast<int>(kMaxLength)) + " s");
  check.Require(patch.peak > 0 && patch.peak <= 1, "/peak", "must be above 0 and at most 1");
  // Half the length is the most FoldLoop can take with room to spare between the faded start and
  // the tail.
  check.Require(patch.loopCrossfade >= 0 && patch.loopCrossfade <= patch.length / 2,
                "/loopCrossfade", "must be from 0 to half the length");
  check.Require(!patch.layers.empty(), "/layers", "a sound needs at least one layer");
  const float nyquist = static_cast<float>(sampleRate) / 2.0f;
  for (size_t i = 0; i < patch.layers.size(); ++i)
    CheckLayer(patch.layers[i], patch, nyquist, "/layers/" + std::to_string(i), check);
  return check.error();
}

std::vector<float> RenderPatch(const SynthPatch& patch, int sampleRate) {
  const std::string fault = CheckPatch(patch, sampleRate);
  assert(fault.empty() && "render only a checked patch");
  // Where asserts are compiled out, a faulty patch yields no samples instead of reaching the
  // unchecked lookups.
  if (!fault.empty()) return {};
  const size_t tail = Samples(patch.loopCrossfade, sampleRate);
  std::vector<float> mix(Samples(patch.length, sampleRate) + tail, 0.0f);
  for (size_t i = 0; i < patch.layers.size(); ++i) {
    const SynthLayer& layer = patch.layers[i];
    // Seeds come from positions: each layer, and each note within it, gets its own noise, and
    // inserting a layer changes the noise of those after it.
    const uint32_t seed = MixSeed(patch.seed, static_cast<uint32_t>(i) + 1);
    if (layer.notes.empty()) {
      RenderNote(layer, SynthNote{.at = layer.at}, seed, sampleRate, mix);
      continue;
    }
    for (size_t n = 0; n < layer.notes.size(); ++n)
      RenderNote(layer, layer.notes[n], MixSeed(seed, static_cast<uint32_t>(n)), sampleRate, mix);
  }
  // The order matters. The offset goes first, because the high-pass would disturb an end already
  // faded to 0, and the level comes last, because folding and fading both change the peak.
  RemoveDc(mix, sampleRate);
  if (tail > 0)
    FoldLoop(mix, tail);
  else
    FadeOut(mix, Samples(kOneShotFadeOut, sampleRate));
  Normalise(mix, patch.peak);
  return mix;
}

AudioClip MakeClip(const SynthPatch& patch, int sampleRate) {
  AudioClip clip;
  clip.name = patch.name;
  clip.sampleRate = sampleRate;
  const std::vector<float> mix = RenderPatch(patch, sampleRate);
  clip.samples.reserve(mix.size());
  // The clamp catches a peak that rounding has lifted just above 1, which could overflow the cast.
  // Scaling by 32767 keeps both signs symmetric: 1 gives 32767, -1 gives -32767.
  for (float x : mix)
    clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767)));
  return clip;
}

}  // namespace engine::synth
