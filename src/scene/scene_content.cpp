/*
 * Turns six content files into one SceneContent. The JsonFields overloads tie JSON keys to struct
 * fields and give numbers their ranges, Load and LoadList apply them to a single record or an
 * array of records, and LoadSceneContent gathers the results. Check then enforces what a range on
 * one field can't express, such as one field being larger than another or a list having a record.
 * The first failure ends the load and is returned as text.
 */
#include "scene/scene_content.h"

#include "platform/content_files.h"

// The ranges bound each field alone. An inner radius or thickness of 0 lies on the bound here, yet
// Check still refuses it, since it asks for values above zero.
template <class F>
void JsonFields(F& f, ShapeDef& r) {
  f("name", r.name);
  f("parts", r.parts, Within{1, 10});
  f("innerRadius", r.innerRadius, Within{0, 100});
  f("outerRadius", r.outerRadius, Within{0, 100});
  f("thickness", r.thickness, Within{0, 10});
  // The gap is taken off each part's share of the circle: 8 parts with a gap of 2 give slices of
  // 360 / 8 - 2 = 43 degrees.
  f("gapDegrees", r.gapDegrees, Within{0, 360});
}

template <class F>
void JsonFields(F& f, RoadContent& r) {
  f("offset", r.offset, Within{0, 10});
  f("rotateStep", r.rotateStep, Within{-360, 360});
  f("spinSpeed", r.spinSpeed, Within{-100, 100});
  f("settings", r.settings);
  f("settingsLoop", r.settingsLoop);
}

template <class F>
void JsonFields(F& f, ParticleDef& r) {
  // Must be a reference, as a copy would lose the values read. It also keeps the JSON flat: the
  // settings' keys stand beside destroyWhenDone, not in an object of their own.
  ParticleSystem::Settings& s = r.settings;
  f("duration", s.duration, Within{0, 60});
  f("looping", s.looping);
  f("burstCount", s.burstCount, Within{0, 10000});
  f("rateOverTime", s.rateOverTime, Within{0, 10000});
  f("startLifetime", s.startLifetime, Within{0, 60});
  f("startSpeed", s.startSpeed, Within{0, 1000});
  f("startSize", s.startSize, Within{0, 100});
  f("startColor", s.startColor);
  f("gravity", s.gravity, Within{-100, 100});
  f("spreadDegrees", s.spreadDegrees, Within{0, 360});
  f("maxParticles", s.maxParticles, Within{0, 100000});
  f("destroyWhenDone", r.destroyWhenDone);
}

template <class F>
void JsonFields(F& f, ShakeDef& r) {
  f("seconds", r.seconds, Within{0, 10});
  f("amplitude", r.amplitude, Within{0, 10});
}

template <class F>
void JsonFields(F& f, DebrisDef& r) {
  f("pieces", r.pieces, Within{0, 1000});
  f("size", r.size, Within{0, 100});
}

template <class F>
void JsonFields(F& f, TrailDef& r) {
  f("time", r.time, Within{0, 60});
  f("width", r.width, Within{0, 100});
}

template <class F>
void JsonFields(F& f, BallSkinDef& r) {
  f("name", r.name);
  f("core", r.core);
  f("size", r.size, Within{0, 100});
  f("hasCustomColor", r.hasCustomColor);
  f("color", r.color);
  f("colors", r.colors);
  f("debris", r.debris);
  f("trail", r.trail);
}

template <class F>
void JsonFields(F& f, FireMeterDef& r) {
  f("killsToStart", r.killsToStart, Within{0, 1000});
  // The lower bound stays above zero so that a counted break always adds to the meter.
  f("fillSpeed", r.fillSpeed, Within{0.001, 1});
  f("unfillSpeed", r.unfillSpeed, Within{0, 100});
  f("fireSpeed", r.fireSpeed, Within{0.01, 100});
}

template <class F>
void JsonFields(F& f, BallContent& r) {
  f("radius", r.radius, Within{0.001, 100});
  f("offset", r.offset, Within{-10, 10});
  // In units per second: CheckPlayGeometry multiplies it by the physics step, so a value inside
  // this range can still be refused there when the last figure is thin or close to the finish.
  f("velocity", r.velocity, Within{0.5, 30});
  f("puff", r.puff);
  f("fire", r.fire);
  f("fireStart", r.fireStart);
  f("fireTint", r.fireTint);
  f("fireGlowSize", r.fireGlowSize, Within{0, 100});
  f("burst", r.burst);
  f("confetti", r.confetti);
  f("crashShake", r.crashShake);
  f("crashHitStop", r.crashHitStop, Within{0, 1});
  f("fireMeter", r.fireMeter);
  f("skins", r.skins);
}

template <class F>
void JsonFields(F& f, CameraContent& r) {
  f("position", r.position, Within{-1000, 1000});
  f("lookAt", r.lookAt, Within{-1000, 1000});
  // Kept between 1 and 179 degrees because a perspective view has no usable projection at 0 or
  // 180.
  f("fieldOfView", r.fieldOfView, Within{1, 179});
}

template <class F>
void JsonFields(F& f, SoundDef& r) {
  f("name", r.name);
  f("volume", r.volume, Within{0, 1});
  f("pitch", r.pitch, Within{0.1, 4});
  f("loop", r.loop);
}

struct FinishDef {
  float radius = 1.55f;
  float height = 0.16f;
};
struct PoleDef {
  float radius = 0.42f;
};
// The shape of scene.json, where finish and pole are nested objects. LoadSceneContent flattens it
// into StageContent, so a new field here must be carried across there as well.
struct StageFile {
  CameraContent camera;
  FinishDef finish;
  PoleDef pole;
};
template <class F>
void JsonFields(F& f, FinishDef& r) {
  f("radius", r.radius, Within{0.001, 100});
  f("height", r.height, Within{0, 100});
}
template <class F>
void JsonFields(F& f, PoleDef& r) {
  f("radius", r.radius, Within{0.001, 100});
}
template <class F>
void JsonFields(F& f, StageFile& r) {
  f("camera", r.camera);
  f("finish", r.finish);
  f("pole", r.pole);
}

namespace {

// A list of records as a top-level array.
template <class T>
struct ListFile {
  std::vector<T> items;
};

template <class T>
Result<T> Load(const ContentFile& file) {
  // A file that can't be loaded and a record that doesn't fit T both come back as a failed Result,
  // so callers have one error path.
  Result<Json> json = LoadContent(file);
  if (!json) return Result<T>::Fail(json.error);
  return FromJson<T>(*json, file.name);
}

template <class T>
Result<std::vector<T>> LoadList(const ContentFile& file) {
  Result<Json> json = LoadContent(file);
  if (!json) return Result<std::vector<T>>::Fail(json.error);
  const std::string source(file.name);
  // Tested before the loop, because a JSON object also has a size but can't be indexed by
  // position.
  if (!json->is_array())
    return Result<std::vector<T>>::Fail(source + ": expected a list of records");
  std::vector<T> out;
  for (size_t i = 0; i < json->size(); ++i) {
    // The index goes into the source name, so an error in the third record is reported under "/2".
    // One bad record fails the whole list; none is skipped.
    Result<T> item = FromJson<T>((*json)[i], source + " /" + std::to_string(i));
    if (!item) return Result<std::vector<T>>::Fail(item.error);
    out.push_back(std::move(*item));
  }
  return Result<std::vector<T>>::Ok(std::move(out));
}

// Rules the road and the catalogues rely on; a file that breaks them is refused at start.
std::string Check(const SceneContent& c) {
  // An empty array loads without error, so the lists that need a record are tested here. An empty
  // sounds list passes.
  if (c.palettes.empty()) return "palettes.json: no palette";
  if (c.shapes.empty()) return "shapes.json: no shape";
  for (size_t i = 0; i < c.shapes.size(); ++i) {
    const ShapeDef& s = c.shapes[i];
    if (s.parts < 1 || s.parts > 10)
      return "shapes.json /" + std::to_string(i) + ": parts must be 1 to 10";
    // Written as a negated conjunction so that a NaN, which fails every comparison, is refused
    // too. The outer radius needs no test against zero because it must exceed a positive inner
    // one.
    if (!(s.innerRadius > 0 && s.outerRadius > s.innerRadius && s.thickness > 0))
      return "shapes.json /" + std::to_string(i) + ": radii and thickness must be positive";
  }
  if (c.road.settings.empty() || c.road.settingsLoop.empty())
    return "road.json: settings and settingsLoop need a record each";
  // Serves both settings lists; field is the list's key, so the message points to the right one,
  // for example "road.json /settingsLoop/0".
  const auto checkList = [](const std::vector<RoadSettings>& list, const char* field) {
    for (size_t i = 0; i < list.size(); ++i) {
      const RoadSettings& s = list[i];
      // The minimum must be strictly below the maximum: 1 and 2 pass, 2 and 2 are refused.
      if (s.length < 2 || s.sectorLenMin < 1 || s.sectorLenMin >= s.sectorLenMax)
        return std::string("road.json /") + field + "/" + std::to_string(i) +
               ": needs length >= 2 and 1 <= sectorLenMin < sectorLenMax";
    }
    return std::string();
  };
  if (std::string e = checkList(c.road.settings, "settings"); !e.empty()) return e;
  if (std::string e = checkList(c.road.settingsLoop, "settingsLoop"); !e.empty()) return e;
  if (c.ball.skins.empty()) return "ball.json: no skin";
  return {};
}

}  // namespace

Result<SceneContent> LoadSceneContent() {
  SceneContent c;
  auto road = Load<RoadContent>(content::kRoad);
  if (!road) return Result<SceneContent>::Fail(road.error);
  c.road = std::move(*road);
  auto palettes = LoadList<Ox_Skin>(content::kPalettes);
  if (!palettes) return Result<SceneContent>::Fail(palettes.error);
  c.palettes = std::move(*palettes);
  auto shapes = LoadList<ShapeDef>(content::kShapes);
  if (!shapes) return Result<SceneContent>::Fail(shapes.error);
  c.shapes = std::move(*shapes);
  auto ball = Load<BallContent>(content::kBall);
  if (!ball) return Result<SceneContent>::Fail(ball.error);
  c.ball = std::move(*ball);
  auto stage = Load<StageFile>(content::kScene);
  if (!stage) return Result<SceneContent>::Fail(stage.error);
  // Filled by position, so the order must follow StageContent's declaration. The last three are
  // all floats, and swapping them would compile without complaint.
  c.stage = {stage->camera, stage->finish.radius, stage->finish.height, stage->pole.radius};
  auto sounds = LoadList<SoundDef>(content::kSounds);
  if (!sounds) return Result<SceneContent>::Fail(sounds.error);
  c.sounds = std::move(*sounds);
  // Runs last because it looks across several files' records. How the ball fits the road is not
  // tested here but in CheckPlayGeometry, which needs the engine's physics step.
  if (std::string e = Check(c); !e.empty()) return Result<SceneContent>::Fail(e);
  return Result<SceneContent>::Ok(std::move(c));
}
