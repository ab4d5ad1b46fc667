// Ox_BGColor: the two colours of the background gradient behind the road. The run controller
// sets them from the level palette at every restart; a timed fade is there for other callers.
#pragma once

#include <string_view>

#include "platform/render.h"
#include "platform/result.h"
#include "platform/scene_singleton.h"

class Ox_BGColor : public LastCreated<Ox_BGColor> {
 public:
  /// Takes the material of the own sprite renderer, else of the own UI image, and starts red
  /// over black until the first restart brings the palette.
  void Awake() override;
  /// Moves a running fade on by the frame's game time.
  void Update() override;

  /// Both gradient colours now: "_Color0" = `c1`, "_Color1" = `c2`. Without a material nothing
  /// happens. A running fade is left alone and paints over this on its next frame.
  void SetColor(const Color& c1, const Color& c2);
  /// Fades from the last set pair to (`c1`, `c2`) over `time` seconds of game time; a time of 0
  /// (or below) sets them at once. The next fade starts from (`c1`, `c2`).
  void ChangeColor(const Color& c1, const Color& c2, float time);
  /// "#RRGGBB", "RRGGBBAA", "0xRRGGBB"...: every "0x" and "#" is dropped, then three or four
  /// hex bytes are read (alpha only when exactly eight digits remain, else opaque). Fails on
  /// fewer than six characters or a non-hex digit.
  static Result<Color> HexToColor(std::string_view hex);

 private:
  MaterialRef _mat;
  Color _c1, _c2;         // where the current fade started, or the last pair set
  Color _cNew1, _cNew2;   // where it goes
  float _timeUpdate = 0;  // seconds of fade left; 0 when idle
  float _lengthTime = 0;  // seconds of the whole fade
};
