/*
 * Turns a JSON document of synthesised sounds into registered audio clips. The JsonFields
 * overloads tie JSON keys to record members, and ReadSynthBank uses them to build a bank, failing
 * on a fault of the document but only setting aside a faulty sound. AddSynthClipSteps spreads
 * loading, rendering and registering over start steps, while RegisterSynthClips runs those same
 * steps in one call. Both share g_last, the last document rendered, so an equal document goes
 * straight to registration.
 */
#include "engine/audio/synth/synth_bank.h"

#include <memory>
#include <optional>

#include "platform/audio.h"
#include "platform/log.h"

namespace engine::synth {

// Found by argument-dependent lookup, so they live beside the records.
template <class F>
void JsonFields(F& f, SynthFilter& r) {
  f("type", r.type);
  f("hz", r.hz);
  f("q", r.q);
  f("glide", r.glide);
  f("glideTime", r.glideTime);
}

template <class F>
void JsonFields(F& f, SynthNote& r) {
  f("at", r.at);
  f("hz", r.hz);
  f("length", r.length);
  f("gain", r.gain);
}

template <class F>
void JsonFields(F& f, SynthLayer& r) {
  f("wave", r.wave);
  f("gain", r.gain);
  f("at", r.at);
  f("length", r.length);
  f("hz", r.hz);
  f("glide", r.glide);
  f("glideTime", r.glideTime);
  f("vibratoHz", r.vibratoHz);
  f("vibratoDepth", r.vibratoDepth);
  f("attack", r.attack);
  f("decay", r.decay);
  f("release", r.release);
  f("density", r.density);
  f("grain", r.grain);
  f("filter", r.filter);
  f("notes", r.notes);
}

template <class F>
void JsonFields(F& f, SynthPatch& r) {
  f("name", r.name);
  f("length", r.length);
  f("peak", r.peak);
  f("loopCrossfade", r.loopCrossfade);
  f("seed", r.seed);
  f("layers", r.layers);
}

namespace {
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 96000;
}  // namespace

Result<SynthBank> ReadSynthBank(const Json& doc, std::string_view source) {
  const std::string file(source);
  if (!doc.is_object()) return Result<SynthBank>::Fail(file + ": expected an object");
  SynthBank bank;
  std::string error;
  // Optional: without the key the bank keeps its default rate. Both limits are accepted, so 8000
  // and 96000 pass and 7999 fails the whole document.
  if (auto it = doc.find("sampleRate"); it != doc.end()) {
    if (!json_detail::ReadValue(*it, bank.sampleRate, "/sampleRate", error))
      return Result<SynthBank>::Fail(file + ": " + error);
    if (bank.sampleRate < kMinRate || bank.sampleRate > kMaxRate)
      return Result<SynthBank>::Fail(file + ": /sampleRate: must be in " +
                                     std::to_string(kMinRate) + " .. " + std::to_string(kMaxRate));
  }
  auto sounds = doc.find("sounds");
  if (sounds == doc.end() || !sounds->is_array())
    return Result<SynthBank>::Fail(file + ": /sounds: expected an array of sounds");
  for (size_t i = 0; i < sounds->size(); ++i) {
    const std::string path = "/sounds/" + std::to_string(i);
    SynthPatch patch;
    error.clear();
    // A sound is kept only if it both parses and passes CheckPatch at the bank's rate, which is
    // why the rate is read first.
    if (json_detail::ReadValue((*sounds)[i], patch, path, error)) {
      const std::string fault = CheckPatch(patch, bank.sampleRate);
      if (fault.empty()) {
        bank.sounds.push_back(std::move(patch));
        continue;
      }
      error = path + fault;
    }
    // The name may be missing because parsing failed or the entry has none; the path, such as
    // /sounds/2 for the third entry, still identifies it.
    const std::string who = patch.name.empty() ? "a sound" : "sound '" + patch.name + "'";
    bank.errors.push_back(file + ": " + error + "; " + who + " stays silent");
  }
  return Result<SynthBank>::Ok(std::move(bank));
}

namespace {
// Rendered once per document: a process that starts many runs (the tests) pays once.
struct Rendered {
  Json doc;
  std::vector<std::string> errors;
  std::vector<AudioClip> clips;
};
// Holds one document at a time: rendering a different one replaces it.
std::optional<Rendered> g_last;
}  // namespace

void AddSynthClipSteps(StartSteps& steps, const ContentFile& file, int* registered) {
  // Captures `steps` by reference because this step adds further ones while running, so the list
  // must outlive it; `registered` must stay valid too, until the last step.
  steps.Add([&steps, file, registered] {
    Result<Json> doc = LoadContent(file);
    if (!doc) {
      WarnContent("AUDIO", file, doc.error);
      return std::string();
    }
    // Compares the whole document, so any changed value renders every sound again.
    if (!g_last || g_last->doc != *doc) {
      g_last.reset();
      Result<SynthBank> bank = ReadSynthBank(*doc, file.name);
      if (!bank) {
        WarnContent("AUDIO", file, bank.error);
        return std::string();
      }
      // A sound a step: the longest take tens of milliseconds in a browser.
      auto rendering = std::make_shared<Rendered>(
          Rendered{.doc = std::move(*doc), .errors = std::move(bank->errors), .clips = {}});
      // The errors were moved out just before; the steps share ownership of the patches, as this
      // lambda's locals are gone when they run.
      auto patches = std::make_shared<SynthBank>(std::move(*bank));
      for (size_t i = 0; i < patches->sounds.size(); ++i)
        steps.Add([rendering, patches, i] {
          rendering->clips.push_back(MakeClip(patches->sounds[i], patches->sampleRate));
          return std::string();
        });
      // Stored only after the last sound, so g_last never holds a partly rendered document.
      steps.Add([rendering] {
        g_last = std::move(*rendering);
        return std::string();
      });
    }
    // Added on both paths, since a reused document still has its errors logged and its clips
    // registered; it relies on g_last being filled by then.
    steps.Add([registered] {
      for (const std::string& error : g_last->errors) LogError("AUDIO", error);
      for (const AudioClip& clip : g_last->clips) Audio::RegisterClip(clip);
      if (registered) *registered = static_cast<int>(g_last->clips.size());
      return std::string();
    });
    return std::string();
  });
}

int RegisterSynthClips(const ContentFile& file) {
  // Stays 0 when the document can't be loaded or read, as the registering step is then never
  // added.
  int registered = 0;
  StartSteps steps;
  AddSynthClipSteps(steps, file, &registered);
  steps.RunAll();
  return registered;
}

}  // namespace engine::synth
