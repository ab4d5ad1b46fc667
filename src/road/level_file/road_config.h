// The level table as a scene component: the scene's own records stay in force unless the
// "levels" resource holds a table, which replaces them when the component is created.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "road/level_file/ox_level.h"

class RoadConfig : public Behaviour<RoadConfig> {
 public:
  std::vector<Ox_Level> m_levels;

  void Awake() override { LoadJSON(); }

  /// The record at `i`, or none when `i` is outside the table.
  std::optional<Ox_Level> GetLevel(int i) const;

  /// Development aid: writes the table pretty-printed to the "levels" resource (data/levels.json),
  /// replacing it. False (logged) when the file cannot be written.
  bool ToJSON() const;
  /// Replaces the table with the one in `text`; an empty text changes nothing. A malformed text
  /// is logged with `source` and the place, and the table stays as it was.
  void LoadText(std::string_view text, std::string_view source);

 private:
  void LoadJSON();
};
