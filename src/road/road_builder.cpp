/*
 * Generates a level's column of figures under m_objCore. Build clears the old children, picks the
 * settings and alternates sparse stretches with walled sectors; BuildSector makes each of them
 * from a single wall mask. During play UpdateVisible wakes the sleeping figures and TopFigurePos
 * finds the highest one left, and both rely on the children standing in build order, top first.
 */
#include "road/road_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/mathf.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/trace.h"
#include "road/ox_figure.h"
#include "road/ox_figure_part.h"
#include "road/ox_finish_line.h"

namespace {
constexpr int kMaskLength = 10;
constexpr int kActiveFigures = 30;
constexpr float kPi = 3.1415927f;
}  // namespace

void RoadBuilder::Awake() {
  // FillArrayWall cuts its count to this length, so the mask has to cover the largest ring, which
  // is 10 parts.
  m_mask.assign(kMaskLength, 0);
}

void RoadBuilder::RemapRefs(const CloneMap& map) {
  map(m_prefFinish);
  map(m_objCylinder);
  map(m_objCore);
}

const RoadSettings& RoadBuilder::GetSettings(int level) {
  const int n = static_cast<int>(m_settings.size());
  // A forced index runs through both lists as if they were one: with 6 first records, 4 picks
  // m_settings[4] and 7 picks m_seetingsLoop[1]. It must stay below their combined size.
  if (m_selectLevel >= 0)
    return m_selectLevel < n ? m_settings[m_selectLevel] : m_seetingsLoop[m_selectLevel - n];
  // With 6 records, levels 0 and 1 use record 0 and levels 10 and 11 use record 5; a negative
  // level counts as 0.
  if (level < 2 * n) return m_settings[std::max(level, 0) / 2];
  const int past = level - 2 * n;
  // With 6 first records and 4 loop records, level 17 gives past = 5, so loop record 1 with length
  // 110. The length stops growing at 200, once past reaches 50.
  RoadSettings& s = m_seetingsLoop[past % m_seetingsLoop.size()];
  // Capped before doubling: a very high stored level must not overflow into a short road.
  s.length = 100 + 2 * std::min(past, 50);
  return s;
}

int RoadBuilder::Build(int iLevel, const Ox_Skin& skin, const GameObject* shape) {
  m_currShape = shape;
  Clear();
  const RoadSettings& s = GetSettings(iLevel);
  const int n = s.length;
  const Color c1 = skin.colObj1, c2 = skin.colObj2, cW = skin.colWall;

  Vec3 last(0);
  if (s.startEmpty > 0) last = BuildSector(0, s.startEmpty, n, iLevel, 0, c1, c2, cW);
  int i = s.startEmpty;
  while (i < n) {
    // The draw can be 0, in which case two walled sectors follow each other directly.
    int len = std::min(Random::Range(0, s.sectorLenRandom), n - i);
    if (len >= 1) {
      last = BuildSector(i, len, n, iLevel, s.fillMain, c1, c2, cW);
      i += len;
    }
    // The cut to n - i makes the last sector end exactly at the road's length: at i = 35 of 40, a
    // draw of 12 becomes 5.
    len = std::min(Random::Range(s.sectorLenMin, s.sectorLenMax), n - i);
    if (len >= 1) {
      last = BuildSector(i, len, n, iLevel, s.sectorFill, c1, c2, cW);
      i += len;
    }
  }
  CreateFinish(last + Vec3(0, -m_offset, 0), Lerp(Color::White(), skin.colBall, 0.4f));

  // For 40 figures and an offset of 0.28, h is 12.32. On a centred mesh two units tall, that puts
  // the pole's top at 0.84, three offsets above the first figure, and its bottom at -11.48, one
  // offset below the finish at -11.2.
  const float h = m_offset * static_cast<float>(n + 4);
  m_objCylinder->transform()->SetLocalScale({1, h / 2, 1});
  m_objCylinder->transform()->SetLocalPosition({0, -h / 2 + 3 * m_offset, 0});
  if (auto* pole = m_objCylinder->GetComponent<MeshRenderer>())
    pole->material().SetColor(PoleColor(skin));
  TraceRoad(iLevel);
  return n;
}

void RoadBuilder::TraceRoad(int level) const {
  if (!Trace::enabled()) return;
  int figures = 0, parts = 0, walls = 0, firstWall = -1;
  for (size_t i = 0; i < m_objCore->childCount(); ++i) {
    const GameObject* child = m_objCore->child(i);
    const auto* figure = child->GetComponent<Ox_Figure>();
    // The old road's children stay until the end of the frame.
    if (!figure || child->isDestroyPending()) continue;
    ++figures;
    for (const Ref<Ox_FigurePart>& part : figure->parts()) {
      ++parts;
      const bool wall = part && part->IsWall();
      walls += wall ? 1 : 0;
      // Figures are visited top first, so the first wall met belongs to the highest walled figure;
      // -1 means the road has none.
      if (wall && firstWall < 0) firstWall = figure->roadIndex;
    }
  }
  Trace::Record("road", {{"level", level},
                         {"figures", figures},
                         {"parts", parts},
                         {"walls", walls},
                         {"first_wall", firstWall}});
}

Vec3 RoadBuilder::BuildSector(int i, int len, int fullLen, int levelNum, int fill, const Color& c1,
                              const Color& c2, const Color& cW) {
  const int parts = m_currShape->GetComponent<Ox_Figure>()->m_numParts;
  // One mask serves the whole sector, so its masked figures have walls at the same part numbers
  // and only the turn from figure to figure shifts them.
  FillArrayWall(m_mask, parts, fill, static_cast<float>(i) / static_cast<float>(fullLen));
  const int rule = Random::Range(0, 3);
  Vec3 pos(0);
  for (int j = 0; j < len; ++j) {
    const int k = i + j;
    // Dividing by fullLen - 1 gives the last figure exactly c2: in a road of 40, k = 39 yields 1.
    const Color col = Lerp(c1, c2, static_cast<float>(k) / static_cast<float>(fullLen - 1));
    Ox_Figure* figure = CreateFigure({0, -m_offset * static_cast<float>(k), 0},
                                     m_rotateStep * static_cast<float>(k), k < kActiveFigures);
    figure->roadIndex = k;
    // Rule 1 masks every figure, rule 2 every other one starting with the sector's first, and rule
    // 0 each with a 60 in 100 chance, since draws 0 to 59 pass.
    const bool masked =
        rule == 1 || (rule == 2 && j % 2 == 0) || (rule == 0 && Random::Range(0, 100) <= 59);
    if (masked)
      figure->SetMask(m_mask, col, cW);
    else
      figure->SetColors(col);
    pos = figure->transform()->localPosition();
    const float g = GetScale(k, fullLen, levelNum);
    figure->transform()->SetLocalScale({g, g, g});
  }
  return pos;
}

void RoadBuilder::FillArrayWall(std::vector<int>& list, int count, int percFill, float depth) {
  count = std::min(count, static_cast<int>(list.size()));
  int walls = 0;
  for (int j = 0; j < count; ++j) {
    list[j] = Random::Range(0, 100) < percFill ? 1 : 0;
    walls += list[j];
  }
  // A ring made of walls alone would leave the ball no brick to break through, so one random entry
  // is opened again.
  if (count > 0 && walls == count) {
    list[Random::Range(0, count)] = 0;
    walls = count - 1;
  }
  if (depth < 0.5f && count >= 4 && walls == count - 1) {
    const int g = static_cast<int>(std::find(list.begin(), list.begin() + count, 0) - list.begin());
    int x = 0;
    for (int draw = 0; draw < 10; ++draw) {
      x = Random::Range(0, static_cast<int>(list.size()));
      if (x < g - 1 || x > g + 1) break;
    }
    list[x] = 0;
  }
}

Ox_Figure* RoadBuilder::CreateFigure(const Vec3& pos, float rotate, bool active) {
  // Figures further down sleep until revealed: their parts wake and register then.
  GameObject* obj = Instantiate(m_currShape, m_objCore.get(), active);
  obj->transform()->SetLocalPosition(pos);
  obj->transform()->SetLocalRotation(QuatAngleAxisRadians(rotate, Vec3(0, 1, 0)));
  return obj->GetComponent<Ox_Figure>();
}

void RoadBuilder::CreateFinish(const Vec3& pos, const Color& col) {
  GameObject* finish = Instantiate(m_prefFinish.get(), m_objCore.get());
  finish->transform()->SetLocalPosition(pos);
  if (auto* line = finish->GetComponent<Ox_FinishLine>()) line->SetColor(col);
}

float RoadBuilder::GetScale(int i, int count, int level) {
  // Seeding with the level gives every figure of it the same a and b, so their sizes follow one
  // wave. The seed read here is set again afterwards, so the level's seed does not govern the
  // draws that follow.
  const int32_t saved = Random::GetSeed();
  Random::SetSeed(level);
  const float t = static_cast<float>(i) / static_cast<float>(count);
  const float a = Random::Range(0.0f, 10.0f);
  const float b = Random::Range(0.0f, kPi);
  // a counts half waves along the road, so 6 makes about three full waves, and b shifts where they
  // begin.
  const float v = Mathf::Sin(b + t * kPi * a);
  Random::SetSeed(saved);
  return 1 - kSizeWave * v;
}

void RoadBuilder::UpdateVisible() {
  GameObject* core = m_objCore.get();
  for (size_t i = 0; i < core->childCount(); ++i) {
    GameObject* child = core->child(i);
    if (!child->activeSelf()) {
      child->SetActive(true);
      return;
    }
  }
}

Vec3 RoadBuilder::TopFigurePos() const {
  const GameObject* core = m_objCore.get();
  for (size_t i = 0; i < core->childCount(); ++i) {
    const GameObject* child = core->child(i);
    // A broken figure lingers for a second without children, and the child count passes it over.
    if (child->activeSelf() && child->childCount() > 0) return child->transform()->position();
  }
  return Vec3(0);
}

void RoadBuilder::Clear() {
  GameObject* core = m_objCore.get();
  // Destruction waits for the end of the frame, so the indexes stay valid while this loop runs.
  for (size_t i = 0; i < core->childCount(); ++i) Destroy(core->child(i));
}
