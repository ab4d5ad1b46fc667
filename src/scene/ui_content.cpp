/*
 * Reads the layout, texts and shop files into one UiContent and answers lookups by path or name.
 * Each JSON record first lands in a plain struct with defaults and ranges, then is checked and
 * copied into the form the builders use. Loading stops at the first error, whereas a later lookup
 * that finds nothing returns a substitute and records the miss, so building can go on until the
 * caller reads error().
 */
#include "scene/ui_content.h"

#include "platform/content_files.h"

namespace {

// Pairs are held as vectors, so a list of the wrong length gets as far as ReadPair, which reports
// it with its place.
struct NodeFile {
  std::vector<float> anchor{0.5f, 0.5f};
  std::vector<float> anchorMax;  // empty: the same as anchor
  std::vector<float> pivot{0.5f, 0.5f};
  std::vector<float> pos{0, 0};
  std::vector<float> size{100, 100};
  float font = 0;
  float radius = 0;
  float thickness = 0;
};

// Ties each JSON key to its member and accepted range. Position and size may be negative, while
// font, radius and thickness start at zero.
template <class F>
void JsonFields(F& f, NodeFile& r) {
  f("anchor", r.anchor, Within{-10, 10});
  f("anchorMax", r.anchorMax, Within{-10, 10});
  f("pivot", r.pivot, Within{-10, 10});
  f("pos", r.pos, Within{-100000, 100000});
  f("size", r.size, Within{-100000, 100000});
  f("font", r.font, Within{0, 1000});
  f("radius", r.radius, Within{0, 100000});
  f("thickness", r.thickness, Within{0, 10000});
}

// Holds only the fixed settings of the layout file. Its "colors" and "nodes" sections have
// free-form names, so Load walks them itself.
struct LayoutFile {
  std::vector<float> referenceResolution{1080, 1920};
  std::string debugPanelKey = "r";
  int holdHintLevels = 3;
  float gameOverDelay = 0.35f;
};

template <class F>
void JsonFields(F& f, LayoutFile& r) {
  f("referenceResolution", r.referenceResolution, Within{1, 100000});
  f("debugPanelKey", r.debugPanelKey);
  f("holdHintLevels", r.holdHintLevels, Within{0, 1000000});
  f("gameOverDelay", r.gameOverDelay, Within{0, 2});
}

struct ShopFile {
  float previewScale = 400;
  int columns = 4;
  std::vector<float> spacing{30, 30};
  std::vector<int> randomPreference;
};

// The range of previewScale starts at 0, but Load also demands a value above it.
template <class F>
void JsonFields(F& f, ShopFile& r) {
  f("previewScale", r.previewScale, Within{0, 100000});
  f("columns", r.columns, Within{1, 100});
  f("spacing", r.spacing, Within{0, 100000});
  f("randomPreference", r.randomPreference, Within{0, 1000});
}

// Two numbers, or why not.
std::string ReadPair(const std::vector<float>& v, const std::string& where, Vec2& out) {
  // `out` is written only when the length is right; an empty return means success.
  if (v.size() != 2) return where + ": expected two numbers";
  out = {v[0], v[1]};
  return {};
}

// On an error `out` may be half filled, so the caller must discard it.
std::string ReadNode(const Json& j, const std::string& where, UiNodeDef& out) {
  Result<NodeFile> file = FromJson<NodeFile>(j, where);
  if (!file) return file.error;
  UiPlace& p = out.place;
  if (std::string e = ReadPair(file->anchor, where + "/anchor", p.anchorMin); !e.empty()) return e;
  // With no anchorMax both corners coincide: anchor [0.5, 0.5] alone pins the widget to the middle
  // of its parent, while anchor [0, 0] with anchorMax [1, 1] spans it.
  p.anchorMax = p.anchorMin;
  if (!file->anchorMax.empty())
    if (std::string e = ReadPair(file->anchorMax, where + "/anchorMax", p.anchorMax); !e.empty())
      return e;
  if (std::string e = ReadPair(file->pivot, where + "/pivot", p.pivot); !e.empty()) return e;
  if (std::string e = ReadPair(file->pos, where + "/pos", p.position); !e.empty()) return e;
  if (std::string e = ReadPair(file->size, where + "/size", p.size); !e.empty()) return e;
  if (file->font < 0 || file->radius < 0 || file->thickness < 0)
    return where + ": font, radius and thickness must not be negative";
  out.font = file->font;
  out.radius = file->radius;
  out.thickness = file->thickness;
  return {};
}

}  // namespace

// Everything is gathered in a local object that is handed out only at the end, so a failed load
// never exposes partly read content.
Result<UiContent> UiContent::Load() {
  using Out = Result<UiContent>;
  UiContent c;

  Result<Json> layout = LoadContent(content::kUiLayout);
  if (!layout) return Out::Fail(layout.error);
  const std::string layoutName(content::kUiLayout.name);
  if (!layout->is_object()) return Out::Fail(layoutName + ": expected an object");
  Result<LayoutFile> top = FromJson<LayoutFile>(*layout, layoutName);
  if (!top) return Out::Fail(top.error);
  if (std::string e = ReadPair(top->referenceResolution, layoutName + " /referenceResolution",
                               c.referenceResolution);
      !e.empty())
    return Out::Fail(e);
  // The name is resolved while loading, so a misspelt key stops the start with a message instead
  // of leaving the debug panel without a working key.
  const std::optional<Key> key = Input::KeyNamed(top->debugPanelKey);
  if (!key)
    return Out::Fail(layoutName + " /debugPanelKey: \"" + top->debugPanelKey +
                     "\" is not the name of a key");
  c.debugPanelKey = *key;
  c.holdHintLevels = top->holdHintLevels;
  c.gameOverDelay = top->gameOverDelay;
  const Json& colours = (*layout)["colors"];
  if (!colours.is_object()) return Out::Fail(layoutName + " /colors: expected an object");
  for (const auto& [name, value] : colours.items()) {
    Color colour;
    std::string error;
    if (!json_detail::ReadColor(value, colour, layoutName + " /colors/" + name, error))
      return Out::Fail(error);
    c.colours_[name] = colour;
  }
  const Json& nodes = (*layout)["nodes"];
  if (!nodes.is_object()) return Out::Fail(layoutName + " /nodes: expected an object");
  for (const auto& [path, value] : nodes.items()) {
    UiNodeDef def;
    if (std::string e = ReadNode(value, layoutName + " /nodes/" + path, def); !e.empty())
      return Out::Fail(e);
    c.nodes_[path] = def;
  }

  Result<Json> texts = LoadContent(content::kTexts);
  if (!texts) return Out::Fail(texts.error);
  if (!texts->is_object()) return Out::Fail("texts.json: expected an object of texts");
  for (const auto& [id, value] : texts->items()) {
    if (!value.is_string()) return Out::Fail("texts.json /" + id + ": expected a text");
    c.texts_[id] = value.get<std::string>();
  }

  Result<Json> shop = LoadContent(content::kShop);
  if (!shop) return Out::Fail(shop.error);
  Result<ShopFile> shopFile = FromJson<ShopFile>(*shop, content::kShop.name);
  if (!shopFile) return Out::Fail(shopFile.error);
  // Written as !(x > 0) rather than x <= 0, so that a NaN is refused as well.
  if (!(shopFile->previewScale > 0) || shopFile->columns < 1)
    return Out::Fail("shop.json: previewScale and columns must be positive");
  if (std::string e = ReadPair(shopFile->spacing, "shop.json /spacing", c.shop.spacing); !e.empty())
    return Out::Fail(e);
  c.shop.previewScale = shopFile->previewScale;
  c.shop.columns = shopFile->columns;
  c.shop.randomPreference = shopFile->randomPreference;
  return Out::Ok(std::move(c));
}

void UiContent::Missing(const std::string& what) {
  // Only the first miss is kept. With several entries absent, the next one shows up after the
  // first is mended.
  if (error_.empty()) error_ = what;
}

// The reference points into the map or at the shared fallback member, so it is valid only as long
// as this UiContent stays in place.
const UiNodeDef& UiContent::Node(const std::string& path) {
  const auto at = nodes_.find(path);
  if (at != nodes_.end()) return at->second;
  Missing("ui_layout.json: no placement for the widget \"" + path + "\"");
  return fallbackNode_;
}

const std::string& UiContent::Text(const std::string& id) {
  const auto at = texts_.find(id);
  if (at != texts_.end()) return at->second;
  Missing("texts.json: no text \"" + id + "\"");
  // Storing the id as its own text gives the returned reference something lasting to point at.
  // Later lookups of that id then succeed, but the recorded error remains.
  return texts_[id] = id;
}

// The substitute is not stored, unlike a missing text, so each lookup of an unknown name comes
// through here again.
Color UiContent::Colour(const std::string& name) {
  const auto at = colours_.find(name);
  if (at != colours_.end()) return at->second;
  Missing("ui_layout.json: no colour \"" + name + "\" in /colors");
  return {1, 0, 1, 1};
}
