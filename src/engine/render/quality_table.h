// What each graphics quality level means to the renderer, read from data/quality.json:
//
//   {"levels": [
//     {"name": "Low", "resolutionScale": 0.6, "msaaSamples": 0, "maxParticles": 40},
//     ...                                          (lowest first, the highest is the start level)
//   ]}
//
// Quality:: (platform/render.h) takes its level count and names from here; a render backend
// reads the settings of the level it is told to apply.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace engine {

struct QualitySettings {
  std::string name;
  float resolutionScale = 1;  // share of the window's pixels drawn per side, then scaled up
  int msaaSamples = 0;        // multisample anti-aliasing samples; 0 or 1: off
  int maxParticles = 0;       // particles drawn per particle system; 0: all of them
};

template <class F>
void JsonFields(F& f, QualitySettings& r) {
  f("name", r.name);
  f("resolutionScale", r.resolutionScale, Within{0.05, 4});
  f("msaaSamples", r.msaaSamples, Within{0, 16});
  f("maxParticles", r.maxParticles, Within{0, 100000});
}

/// The levels of a quality document, lowest first; fails naming `source` and the place.
Result<std::vector<QualitySettings>> ParseQualityLevels(const Json& document,
                                                        std::string_view source);
/// The levels of data/quality.json, read on the first call and kept for the process. A missing
/// or broken file is logged once ("RENDER: ...") and one full-quality level stands in. Never
/// empty. Main thread.
const std::vector<QualitySettings>& QualityLevels();
/// The settings of `level`, clamped to the levels there are.
const QualitySettings& QualityLevelSettings(int level);

}  // namespace engine
