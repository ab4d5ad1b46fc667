// Sound synthesis: the DSP blocks, the checks on recipes, and the game's eight effects judged by
// measurement, since no one listens here: length, level, DC, the loop's seam, brightness and
// the direction of a melody.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/synth_bank.h"
#include "platform/audio.h"
#include "platform/json.h"
#include "support/log_capture.h"

namespace {

using namespace engine::synth;
// An int, so that kRate / 20 and kRate / 2 are whole sample counts: 2205 for 0.05 s and 22050 for
// half a second.
constexpr int kRate = 44100;

// ---------------------------------------------------------------------------------------------
// Measurements
// ---------------------------------------------------------------------------------------------

using Samples = std::vector<float>;

// Maps 32767 to exactly 1. The most negative 16-bit value, -32768, would land just beyond -1.
Samples ToFloat(const AudioClip& clip) {
  Samples x;
  for (int16_t s : clip.samples) x.push_back(s / 32767.0f);
  return x;
}

// Both ends are clamped to the clip, so a stretch that runs past the end gets shorter or empty
// instead of reading outside. From 0.15 to 0.3 s of a 0.2 s clip gives samples 6615 to 8820. The
// times must be in order and not negative, or the unsigned arithmetic wraps. The result is a view:
// x has to outlive it.
std::span<const float> Stretch(const Samples& x, float fromSeconds, float toSeconds) {
  const auto at = [&](float s) { return std::min(x.size(), static_cast<size_t>(s * kRate)); };
  return std::span(x).subspan(at(fromSeconds), at(toSeconds) - at(fromSeconds));
}

float Peak(std::span<const float> x) {
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  return peak;
}

float Rms(std::span<const float> x) {
  // Summed in double, since a float sum over tens of thousands of samples would lose the small
  // terms. An empty span yields 0 instead of a division by zero.
  double sum = 0;
  for (float v : x) sum += v * v;
  return x.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

float Mean(std::span<const float> x) {
  double sum = 0;
  for (float v : x) sum += v;
  return x.empty() ? 0 : static_cast<float>(sum / static_cast<double>(x.size()));
}

// Counts one crossing a cycle for a simple wave. A sample of exactly 0 belongs to the upper side,
// so -0.1, 0, 0.1 counts once, not twice. A wave that begins at 0 gets no count for its first
// cycle, as no negative sample comes before it.
int RisingZeroCrossings(std::span<const float> x) {
  int count = 0;
  for (size_t i = 1; i < x.size(); ++i) count += x[i - 1] < 0 && x[i] >= 0;
  return count;
}

// In-place radix-2 transform. The length must be a power of two, which the callers see to, and the
// result is not scaled by it; that cancels out here because only ratios of bins are used.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the elements in bit-reversed order, for 8 of them 0 4 2 6 1 5 3 7, as the merging passes
  // below expect. j counts upwards with its carry running from the top bit down. Swapping only
  // when i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each pass joins neighbouring transforms of len / 2 points into one of len points. Both inputs
  // are read before either is overwritten, which is what allows working in place.
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step =
        std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> even = a[i + k], odd = a[i + k + len / 2] * w;
        a[i + k] = even + odd;
        a[i + k + len / 2] = even - odd;
      }
    }
  }
}

// The power-weighted mean frequency of a Hann-windowed stretch: where its energy sits, the
// brighter the higher.
float Centroid(std::span<const float> x) {
  // Rounds the length up to a power of two for Fft: 1323 samples go into 2048 points. The window
  // spans the real samples only, so it has faded out where the zero padding begins.
  size_t n = 1;
  while (n < x.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < x.size(); ++i)
    a[i] = x[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                        static_cast<double>(x.size())));
  Fft(a);
  double weighted = 0, total = 0;
  // Bin 0 is left out because it holds the offset, not a tone, and the upper half because it
  // mirrors the lower for real input. Bin k stands for k * kRate / n, so bin 100 of 2048 is about
  // 2153 Hz. Silent or empty input has no power and comes out as 0.
  for (size_t k = 1; k < n / 2; ++k) {
    weighted += std::norm(a[k]) * static_cast<double>(k) * kRate / static_cast<double>(n);
    total += std::norm(a[k]);
  }
  return total > 0 ? static_cast<float>(weighted / total) : 0;
}

// The clip as a source at `pitch` plays it: read faster, by linear interpolation.
Samples Resampled(const Samples& x, float pitch) {
  Samples out;
  // Stops while x[i + 1] still exists. At pitch 1.36 the second output lies between samples 1 and
  // 2, 0.36 of the way, and the result is shorter by that same factor. The pitch must be above 0,
  // or t never reaches the end.
  for (double t = 0; t + 1 < static_cast<double>(x.size()); t += pitch) {
    const size_t i = static_cast<size_t>(t);
    out.push_back(static_cast<float>(x[i] + (x[i + 1] - x[i]) * (t - static_cast<double>(i))));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Building blocks
// ---------------------------------------------------------------------------------------------

TEST(SynthBlocks, OscillatorsHoldTheirPitchAndRange) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    // One second at 441 Hz is 441 cycles of exactly 100 samples. A sine that begins at 0 shows 440
    // rising crossings, as its first has nothing before it, hence the tolerance of 1.
    Samples hz(kRate, 441.0f), x(kRate);
    Oscillator(wave, kRate).Render(hz, x);
    EXPECT_NEAR(RisingZeroCrossings(x), 441, 1);
    EXPECT_LE(Peak(x), 1.1f);
    EXPECT_NEAR(Mean(x), 0, 0.01f);
    if (wave != Waveform::Square) {
      EXPECT_EQ(x[0], 0) << "a note must not start on a step";
    }
  }
  // 997 shares no factor with the rate, so within these 2205 samples no phase comes twice. A tone
  // of 441 Hz would test the same 100 points again and again.
  Samples hz(kRate / 20, 997.0f), x(kRate / 20);  // short: the phase's rounding adds up
  Oscillator(Waveform::Sine, kRate).Render(hz, x);
  float worst = 0;
  for (size_t i = 0; i < x.size(); ++i)
    worst = std::max(
        worst, std::fabs(x[i] - static_cast<float>(std::sin(2 * std::numbers::pi * 997.0 *
                                                            static_cast<double>(i) / kRate))));
  EXPECT_LT(worst, 1e-3f) << "the fast sine must stay a pure tone";
}

// A high steady note of a stepped or cornered wave: every partial off its harmonic series is
// something that folded back over half the sample rate.
TEST(SynthBlocks, TonesDoNotFoldBackOverHalfTheRate) {
  // A power of two, as Fft needs. One bin is then about 2.69 Hz wide.
  constexpr size_t kN = 16384;
  constexpr double kBin = static_cast<double>(kRate) / kN;
  for (Waveform wave : {Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
    for (float pitch : {523.25f, 1046.5f, 1568.0f, 2637.0f, 4186.0f}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(wave)) + " at " + std::to_string(pitch));
      Samples hz(kN, pitch), x(kN);
      Oscillator(wave, kRate).Render(hz, x);
      std::vector<std::complex<double>> a(kN);
      // Blackman-Harris: its side lobes are 92 dB down, out of the measurement's way.
      for (size_t i = 0; i < kN; ++i) {
        const double t = 2 * std::numbers::pi * static_cast<double>(i) / kN;
        a[i] = x[i] * (0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) -
                       0.01168 * std::cos(3 * t));
      }
      Fft(a);
      const auto level = [&](size_t k) { return std::abs(a[k]); };
      // The pitch rarely falls on a bin, so the nearest is taken: 1046.5 / 2.69 is about 388.8,
      // which gives bin 389.
      const size_t fundamental = static_cast<size_t>(std::lround(pitch / kBin));
      double strongest = 0, worst = 0;
      // Sorts each bin by its distance to the nearest multiple of the pitch. The window spreads a
      // pure tone over several bins, so 6 to either side, about 16 Hz, still count as the
      // harmonic. A saw at 4186 Hz has its sixth harmonic at 25116 Hz, which would fold back to
      // 18984 Hz, far from both 16744 and 20930, and so end up in worst.
      for (size_t k = 2; k < kN / 2; ++k) {
        const double f = static_cast<double>(k) * kBin;
        const double harmonic = std::round(f / pitch) * pitch;
        if (std::fabs(f - harmonic) <= 6 * kBin) {
          strongest = std::max(strongest, level(k));
        } else {
          worst = std::max(worst, level(k));
        }
      }
      // Guards the comparison below: were the fundamental weak, the ratio would say little. The
      // levels are amplitudes, so -60 dB means a thousandth of the fundamental.
      EXPECT_GE(level(fundamental), 0.5 * strongest);
      EXPECT_LT(20 * std::log10(worst / level(fundamental)), -60)
          << "an inharmonic partial this loud against the fundamental";
    }
  }
}

TEST(SynthBlocks, FilterPassesItsBandAndStopsTheRest) {
  struct Case {
    FilterMode mode;
    float cutoff, q, tone, minGain, maxGain;
  };
  // Tones well inside the band must pass almost unchanged, tones two or three octaves outside must
  // nearly vanish. A second-order low-pass at 1000 Hz leaves about 1/64, or 0.016, at 8000 Hz,
  // which is under the limit of 0.03.
  const Case cases[] = {
      {FilterMode::Lowpass, 1000, 0.707f, 100, 0.95f, 1.05f},
      {FilterMode::Lowpass, 1000, 0.707f, 8000, 0, 0.03f},
      {FilterMode::Highpass, 1000, 0.707f, 100, 0, 0.03f},
      {FilterMode::Highpass, 1000, 0.707f, 8000, 0.95f, 1.05f},
      {FilterMode::Bandpass, 1000, 4, 1000, 0.95f, 1.05f},
      {FilterMode::Bandpass, 1000, 4, 250, 0, 0.1f},
      {FilterMode::Bandpass, 1000, 4, 4000, 0, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.tone));
    Samples hz(kRate / 2, c.tone), x(kRate / 2);
    Oscillator(Waveform::Sine, kRate).Render(hz, x);
    StateVariableFilter(c.mode, c.cutoff, c.q, kRate).Process(x);
    // Only the second half is measured, after the filter has settled from its silent start. A sine
    // of amplitude 1 has an RMS of 0.707, so the factor of root two makes an untouched tone read
    // as a gain of 1.
    const float gain = Rms(std::span(x).subspan(x.size() / 2)) * std::numbers::sqrt2_v<float>;
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
  }
  // Retuned every few samples through a wide sweep, it stays stable.
  Samples x(kRate);
  Noise(5).Render(x);
  StateVariableFilter sweep(FilterMode::Bandpass, 100, 20, kRate);
  for (size_t i = 0; i < x.size(); i += 16) {
    // The cutoff climbs geometrically from 100 Hz towards 100 * 200 = 20000 Hz, with a high
    // resonance throughout.
    sweep.Tune(100 * std::pow(200.0f, static_cast<float>(i) / static_cast<float>(x.size())), 20);
    // 44100 is not a multiple of 16, so the last block has just 4 samples; the min keeps it inside
    // the buffer.
    sweep.Process(std::span(x).subspan(i, std::min<size_t>(16, x.size() - i)));
  }
  // The bound is loose on purpose of the check: resonance may lift the noise somewhat, while a
  // filter gone unstable grows far past it.
  EXPECT_LT(Peak(x), 4.0f);
}

TEST(SynthBlocks, EnvelopeRisesFallsAndEndsSilent) {
  constexpr float kMs = 1000;  // one sample a millisecond
  // At this rate an index is a time in milliseconds: the attack ends at 10 and the note at 500,
  // with 100 samples left over to check the silence after it. The buffer holds ones, so what Apply
  // leaves is the envelope curve itself.
  Samples gain(600, 1.0f);
  Envelope({.attack = 0.01f, .decay = 0.1f, .release = 0.02f}, 0.5f, kMs).Apply(gain);
  EXPECT_FLOAT_EQ(gain[0], 0);
  EXPECT_FLOAT_EQ(gain[5], 0.5f);
  EXPECT_FLOAT_EQ(gain[10], 1);
  EXPECT_NEAR(gain[110], std::exp(-1.0f), 0.01f) << "one time constant after the attack";
  EXPECT_TRUE(std::is_sorted(gain.begin() + 10, gain.begin() + 500, std::greater<>()));
  EXPECT_FLOAT_EQ(gain[499], 0) << "the release ends on silence";
  EXPECT_EQ(Peak(std::span(gain).subspan(500)), 0) << "nothing after the note";

  Samples held(100, 1.0f);
  Envelope({}, 0.1f, kMs).Apply(held);
  EXPECT_EQ(Peak(held), 1);
  EXPECT_EQ(held[99], 1) << "no decay and no release: held to the end";
}

TEST(SynthBlocks, RampsGlideGeometricallyAndNoiseFollowsItsSeed) {
  Samples ramp(1500);
  // From 100 to 400 Hz in one second. Equal ratios in equal times give 200 Hz at the middle, where
  // a straight line would give 250. The buffer is half a second longer than the glide, to see what
  // follows it.
  ExponentialRamp(100, 4, 1.0f, 1000).Render(ramp);
  EXPECT_NEAR(ramp[500], 200, 0.5f) << "half way: one of the two octaves";
  EXPECT_NEAR(ramp[1000], 400, 1);
  EXPECT_EQ(ramp[1499], ramp[1000]) << "held after the glide";

  Samples a(100000), b(100000), c(100000);
  Noise(7).Render(a);
  Noise(7).Render(b);
  Noise(8).Render(c);
  // Equal seeds must match sample for sample, since rendering a patch twice is expected to give
  // identical clips.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_LE(Peak(a), 1);
  EXPECT_NEAR(Mean(a), 0, 0.01f);
  EXPECT_NE(MixSeed(1, 1), MixSeed(1, 2));

  Samples quiet(kRate), sparse(kRate);
  Crackle(3, 0, 0.003f, kRate).Render(quiet);
  EXPECT_EQ(Peak(quiet), 0) << "no clicks at density 0";
  Crackle(3, 30, 0.003f, kRate).Render(sparse);
  // Counts samples above 0.05, not clicks: one click covers many samples while it decays. Fewer
  // than a tenth of the second may be that loud.
  const auto loud = std::count_if(sparse.begin(), sparse.end(), [](float v) { return v > 0.05f; });
  EXPECT_GT(loud, 0);
  EXPECT_LT(loud, kRate / 10) << "clicks, not a hiss";
}

// ---------------------------------------------------------------------------------------------
// Recipes
// ---------------------------------------------------------------------------------------------

SynthPatch Tone(float seconds) {
  // A patch that passes the check, with all other fields at their defaults. The cases below spoil
  // one field each, so the message they get can come from that field alone.
  SynthPatch patch;
  patch.name = "tone";
  patch.length = seconds;
  patch.layers.push_back(SynthLayer{.hz = 441});
  return patch;
}

TEST(SynthPatch, CheckNamesTheFirstFaultAndWhere) {
  struct Case {
    const char* what;
    std::function<void(SynthPatch&)> spoil;
    const char* message;
  };
  // The messages are fragments to be found anywhere in the answer, with the path to the faulty
  // field first. A length that is far too long is expected to get the same message as one of 0.
  const Case cases[] = {
      {"unknown wave", [](SynthPatch& p) { p.layers[0].wave = "sin"; },
       "/layers/0/wave: unknown wave 'sin' (sine, triangle"},
      {"unknown filter", [](SynthPatch& p) { p.layers[0].filter.type = "comb"; },
       "/layers/0/filter/type: unknown filter 'comb'"},
      {"no length", [](SynthPatch& p) { p.length = 0; }, "/length: must be above 0"},
      {"huge length", [](SynthPatch& p) { p.length = 1e6f; }, "/length: must be above 0"},
      {"no name", [](SynthPatch& p) { p.name.clear(); }, "/name: is missing"},
      {"no layers", [](SynthPatch& p) { p.layers.clear(); }, "/layers: a sound needs"},
      {"tone above Nyquist", [](SynthPatch& p) { p.layers[0].hz = 30000; }, "/layers/0/hz"},
      {"loud peak", [](SynthPatch& p) { p.peak = 1.5f; }, "/peak"},
      {"long crossfade", [](SynthPatch& p) { p.loopCrossfade = p.length; }, "/loopCrossfade"},
      {"note past the end",
       [](SynthPatch& p) {
         // The first note is valid and the second starts at 5 s in a sound of 0.5 s, so the path
         // must name index 1.
         p.layers[0].notes = {{.at = 0}, {.at = 5}};
       },
       "/layers/0/notes/1/at"},
      {"negative decay", [](SynthPatch& p) { p.layers[0].decay = -1; }, "/layers/0/decay"},
      {"wild resonance", [](SynthPatch& p) { p.layers[0].filter.q = 100; }, "/layers/0/filter/q"},
  };
  // The unspoiled patch has to pass first; otherwise the cases could fail for a reason of their
  // own.
  EXPECT_EQ(CheckPatch(Tone(0.5f), kRate), "");
  for (const Case& c : cases) {
    SynthPatch patch = Tone(0.5f);
    c.spoil(patch);
    EXPECT_NE(CheckPatch(patch, kRate).find(c.message), std::string::npos)
        << c.what << ": " << CheckPatch(patch, kRate);
  }
}

TEST(SynthPatch, RendersToLevelAndJoinsALoopAtItsSeam) {
  SynthPatch patch = Tone(0.5f);
  patch.peak = 0.7f;
  const Samples once = RenderPatch(patch, kRate);
  ASSERT_EQ(once.size(), kRate / 2u);
  EXPECT_FLOAT_EQ(Peak(once), 0.7f);
  EXPECT_EQ(once.back(), 0) << "a one-shot fades out";
  EXPECT_EQ(RenderPatch(patch, kRate), once) << "the same recipe, the same samples";

  // 220.25 cycles: cut off as it is, the loop would jump from a crest to zero at the seam.
  patch.layers[0].hz = 440.5f;
  patch.loopCrossfade = 0.05f;
  const Samples loop = RenderPatch(patch, kRate);
  // The crossfade must not shorten the clip: it still has the 22050 samples of the recipe's
  // length.
  ASSERT_EQ(loop.size(), kRate / 2u);
  float steepest = 0;
  for (size_t i = 1; i < loop.size(); ++i)
    steepest = std::max(steepest, std::fabs(loop[i] - loop[i - 1]));
  // When the loop wraps, the last sample is followed by the first. That step may be no larger than
  // the steepest one inside the loop, give or take 1 percent, or it would be heard as a click.
  EXPECT_LE(std::fabs(loop.front() - loop.back()), steepest * 1.01f);

  SynthPatch noisy = Tone(0.2f);
  noisy.layers[0].wave = "noise";
  const Samples first = RenderPatch(noisy, kRate);
  noisy.seed = 2;
  EXPECT_NE(RenderPatch(noisy, kRate), first) << "the seed picks the noise";
}

TEST(SynthBank, ABrokenSoundIsLeftOutAndNamedTheRestStay) {
  const char* text = R"({"sounds": [
      {"name": "good", "length": 0.1, "layers": [{"wave": "sine"}]},
      {"name": "typo", "layers": [{"wave": "sin"}]},
      {"name": "wrong_kind", "length": "long", "layers": [{"wave": "noise"}]},
      {"name": "also_good", "length": 0.1, "layers": [{"wave": "crackle"}]}]})";
  // The text is valid JSON throughout, so parsing succeeds and the faults only come to light when
  // the recipes are read.
  Result<Json> doc = ParseJson(text, "bank.json");
  ASSERT_TRUE(doc);
  Result<SynthBank> bank = ReadSynthBank(*doc, "bank.json");
  ASSERT_TRUE(bank) << bank.error;
  ASSERT_EQ(bank->sounds.size(), 2u);
  EXPECT_EQ(bank->sounds[0].name, "good");
  EXPECT_EQ(bank->sounds[1].name, "also_good");
  ASSERT_EQ(bank->errors.size(), 2u);
  // The index in the path is the sound's place in the file, not in the list of kept sounds, so the
  // second entry is /sounds/1 whatever happened to the others.
  EXPECT_NE(bank->errors[0].find("bank.json: /sounds/1/layers/0/wave: unknown wave 'sin'"),
            std::string::npos)
      << bank->errors[0];
  EXPECT_NE(bank->errors[0].find("'typo' stays silent"), std::string::npos) << bank->errors[0];
  EXPECT_NE(bank->errors[1].find("bank.json: /sounds/2/length: expected a number"),
            std::string::npos)
      << bank->errors[1];

  // A fault of the document itself, unlike one in a single sound, fails the whole bank: no
  // "sounds" key, an array at the top, or a sample rate of 100.
  for (const char* broken : {R"({"sound": []})", R"([])", R"({"sampleRate": 100, "sounds": []})"}) {
    Result<Json> bad = ParseJson(broken, "bank.json");
    ASSERT_TRUE(bad);
    Result<SynthBank> none = ReadSynthBank(*bad, "bank.json");
    EXPECT_FALSE(none) << broken;
    EXPECT_EQ(none.error.rfind("bank.json: ", 0), 0u) << none.error;
  }

  LogCapture log;
  // With the Warn policy a bank that cannot be loaded does not stop the caller: no clips are
  // registered, and one log line tells what the run goes without.
  EXPECT_EQ(RegisterSynthClips({"no_such_sound_bank.json", "a test", ContentPolicy::Warn,
                                "no sound effects this run"}),
            0);
  ASSERT_EQ(log.Matching("AUDIO: ").size(), 1u);
  EXPECT_NE(log.lines()[0].find("no sound effects this run"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// The game's effects, rendered from data/
// ---------------------------------------------------------------------------------------------

class ShippedEffects : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, which then share these clips and must only read
  // them. They are rendered at kRate, the rate that Stretch and Centroid reckon with.
  static void SetUpTestSuite() {
    Result<Json> doc = LoadContent(content::kSoundSynth);
    ASSERT_TRUE(doc) << doc.error;
    Result<SynthBank> bank = ReadSynthBank(*doc, "sound_synth.json");
    ASSERT_TRUE(bank) << bank.error;
    errors_ = bank->errors;
    for (const SynthPatch& patch : bank->sounds) clips_.push_back(MakeClip(patch, kRate));
  }

  // The pointer leads into clips_ and stays valid because the vector no longer grows after the
  // set-up. An unknown name gives nullptr.
  static const AudioClip* Clip(const std::string& name) {
    for (const AudioClip& clip : clips_)
      if (clip.name == name) return &clip;
    return nullptr;
  }
  // An unknown name gives an empty wave, so callers check for that before they use front() or
  // iterators.
  static Samples Wave(const std::string& name) {
    const AudioClip* clip = Clip(name);
    return clip ? ToFloat(*clip) : Samples{};
  }

  static inline std::vector<std::string> errors_;
  static inline std::vector<AudioClip> clips_;
};

// Every effect the scene names has a clip at full quality: short enough for its role (an
// overlapping copy is cut off 2 s after it starts), loud without clipping, centred on zero, and
// a one-shot ends on silence.
TEST_F(ShippedEffects, EveryEffectOfTheSceneHasACleanClip) {
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  struct Role {
    const char* name;
    float minSeconds, maxSeconds;
  };
  const Role roles[] = {{"jump", 0.08f, 0.3f},       {"brick", 0.1f, 0.4f},
                        {"ball_brick", 0.05f, 0.3f}, {"fire_start", 0.3f, 1.2f},
                        {"fire_loop", 0.8f, 1.5f},   {"game_over", 0.6f, 2.0f},
                        {"game_compl", 0.6f, 2.0f},  {"random", 0.02f, 0.12f}};
  Result<Json> scene = LoadContent(content::kSounds);
  ASSERT_TRUE(scene && scene->is_array());
  // Together with the lookup by name below, this ties the table to the scene: an effect added to
  // the scene's list needs a row here as well.
  ASSERT_EQ(scene->size(), std::size(roles));
  for (const Json& effect : *scene) {
    const std::string name = effect["name"].get<std::string>();
    SCOPED_TRACE(name);
    const AudioClip* clip = Clip(name);
    ASSERT_NE(clip, nullptr);
    const Role* role = std::find_if(std::begin(roles), std::end(roles),
                                    [&](const Role& r) { return r.name == name; });
    ASSERT_NE(role, std::end(roles));
    EXPECT_GE(clip->length(), role->minSeconds);
    EXPECT_LE(clip->length(), role->maxSeconds);
    const Samples x = ToFloat(*clip);
    EXPECT_GE(Peak(x), 0.5f);
    EXPECT_LE(Peak(x), 0.95f) << "headroom: no sample at full scale";
    EXPECT_LT(std::fabs(Mean(x)), 0.002f) << "DC offset";
    if (!effect.value("loop", false)) {
      EXPECT_EQ(x.back(), 0) << "a one-shot ends on silence";
    }
  }
}

// No effect drowns another: their loudness (over the whole clip) is within 6 dB.
TEST_F(ShippedEffects, EffectsAreWithinSixDecibelsOfEachOther) {
  float quietest = 1, loudest = 0;
  std::string quiet, loud;
  for (const AudioClip& clip : clips_) {
    const float rms = Rms(ToFloat(clip));
    // The comma joins both assignments into one statement, so the name changes only together with
    // the value.
    if (rms < quietest) quietest = rms, quiet = clip.name;
    if (rms > loudest) loudest = rms, loud = clip.name;
  }
  ASSERT_GT(quietest, 0);
  // 6 dB is a ratio of just under 2: a clip exactly twice as loud as another measures 6.02 dB and
  // already fails.
  EXPECT_LE(20 * std::log10(loudest / quietest), 6.0f) << loud << " against " << quiet;
}

TEST_F(ShippedEffects, FireLoopRepeatsWithoutAClickOrADip) {
  const Samples x = Wave("fire_loop");
  ASSERT_FALSE(x.empty());
  std::vector<float> steps;
  for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
  std::sort(steps.begin(), steps.end());
  // The step that 99 percent of all steps do not exceed. Taking the largest instead would let a
  // few sharp jumps in the sound widen the limit for the seam.
  const float typicalStep = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::fabs(x.front() - x.back()), typicalStep) << "the seam must be an ordinary step";

  // The 0.1 s around the seam is as loud as the loop: no fade-out, fade-in or doubling.
  Samples seam(x.end() - kRate / 20, x.end());
  // The last 2205 samples followed by the first 2205, in the order in which the loop plays them.
  // The clip must hold at least that many.
  seam.insert(seam.end(), x.begin(), x.begin() + kRate / 20);
  const float ratio = Rms(seam) / Rms(x);
  EXPECT_GT(ratio, 0.6f);
  EXPECT_LT(ratio, 1.6f);
}

TEST_F(ShippedEffects, EachSoundsLikeItsRole) {
  // brick: a bright, crisp crack that is over fast, brighter still at the game's raised pitch.
  const Samples brick = Wave("brick");
  ASSERT_FALSE(brick.empty());
  const float brickCentroid = Centroid(brick);
  EXPECT_GT(brickCentroid, 1500);
  // An exact comparison works because both peaks are read from the same samples; the first 5 ms
  // are 220 of them.
  EXPECT_EQ(Peak(Stretch(brick, 0, 0.005f)), Peak(brick)) << "the loudest moment is the hit";
  // The tail must be 20 dB below the hit. For a clip shorter than 0.15 s the stretch is empty and
  // its RMS is 0, which passes as well.
  EXPECT_LT(Rms(Stretch(brick, 0.15f, 0.3f)), 0.1f * Rms(Stretch(brick, 0, 0.03f)));
  // Reading 1.36 times faster would ideally raise the centroid by the same factor. The limit is
  // lower because interpolation dulls the top and whatever passes half the rate folds back down.
  EXPECT_GT(Centroid(Resampled(brick, 1.36f)), 1.25f * brickCentroid);

  // ball_brick: a dull knock, far darker than the brick; jump: soft, with a rounded onset.
  const Samples knock = Wave("ball_brick"), jump = Wave("jump");
  ASSERT_FALSE(knock.empty() || jump.empty());
  EXPECT_LT(Centroid(knock), 800);
  EXPECT_LT(Centroid(knock) * 4, brickCentroid);
  EXPECT_LT(Centroid(jump), 800);
  EXPECT_LT(Peak(Stretch(jump, 0, 0.001f)), 0.5f * Peak(jump)) << "no hard attack";

  // random: a short, high tick.
  EXPECT_GT(Centroid(Wave("random")), 1000);

  // fire_start: the whoosh sweeps upwards.
  const Samples whoosh = Wave("fire_start");
  ASSERT_FALSE(whoosh.empty());
  // Half the length in seconds. Twice this value may round to slightly past the end, which Stretch
  // clamps.
  const float half = static_cast<float>(whoosh.size()) / 2.0f / kRate;
  EXPECT_GT(Centroid(Stretch(whoosh, half, 2 * half)), 1.5f * Centroid(Stretch(whoosh, 0, half)));

  // game_compl climbs, game_over falls: the opening note against the middle of the motif.
  for (auto [name, rising] : {std::pair{"game_compl", true}, {"game_over", false}}) {
    SCOPED_TRACE(name);
    const Samples motif = Wave(name);
    ASSERT_FALSE(motif.empty());
    const float seconds = static_cast<float>(motif.size()) / static_cast<float>(kRate);
    // Both stretches are fractions of the length, so they move along when the recipe gets longer
    // or shorter: for a clip of 1 s they are 0 to 0.08 s and 0.3 to 0.6 s. The factor of 1.2, a
    // little over three semitones, keeps a mere change of timbre from counting as a direction.
    const float opening = Centroid(Stretch(motif, 0, 0.08f * seconds));
    const float later = Centroid(Stretch(motif, 0.3f * seconds, 0.6f * seconds));
    if (rising)
      EXPECT_GT(later, 1.2f * opening);
    else
      EXPECT_LT(later, opening / 1.2f);
  }
}

}  // namespace
