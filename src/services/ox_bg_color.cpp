/*
 * Paints two gradient colours into one material and can fade from one pair to another. Awake finds
 * the material and sets a first pair; ChangeColor stores a target and, for a positive time, starts
 * a countdown that Update turns into a blend. HexToColor stands apart and only parses text.
 */
#include "services/ox_bg_color.h"

#include <cctype>
#include <string>

#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui.h"

void Ox_BGColor::Awake() {
  if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) {
    sprite->material();  // the own copy, so the palette never leaks into a shared material
    _mat = sprite->sharedMaterial();
  } else if (auto* image = gameObject()->GetComponent<Image>()) {
    // A null image material is the default UI one that every widget shares: never recolour it.
    _mat = image->material;
  }
  // _mat may stay null from here on; SetColor checks for that, so the fade's bookkeeping still
  // runs without a material.
  if (!_mat)
    LogWarning("BACKGROUND",
               "'" + gameObject()->name() +
                   "' has no sprite renderer or image material: colours stay as drawn");
  ChangeColor(Color::Red(), Color::Black(), 0);
}

void Ox_BGColor::SetColor(const Color& c1, const Color& c2) {
  if (!_mat) return;
  _mat->SetColor("_Color0", c1);
  _mat->SetColor("_Color1", c2);
}

void Ox_BGColor::ChangeColor(const Color& c1, const Color& c2, float time) {
  _cNew1 = c1;
  _cNew2 = c2;
  if (time <= 0) {
    // Start and target become equal, so a countdown still running from an earlier fade blends this
    // pair with itself and does not bring old colours back.
    _c1 = c1;
    _c2 = c2;
    SetColor(c1, c2);
    return;
  }
  _timeUpdate = time;
  _lengthTime = time;
}

void Ox_BGColor::Update() {
  if (_timeUpdate <= 0) return;
  // k is the share of time left: with 0.5 s of a 2 s fade remaining it is 0.25, so the colours are
  // 75% of the way to the target.
  const float k = _lengthTime > 0 ? Clamp01(_timeUpdate / _lengthTime) : 0;
  SetColor(Lerp(_c1, _cNew1, 1 - k), Lerp(_c2, _cNew2, 1 - k));
  _timeUpdate -= Time::deltaTime();
  if (_timeUpdate <= 0) {
    _c1 = _cNew1;
    _c2 = _cNew2;
  }
}

namespace {

void EraseAll(std::string& text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

// One byte from two characters; a blank before or after the digits is allowed.
bool ParseByte(std::string_view pair, float& out) {
  while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.front())))
    pair.remove_prefix(1);
  while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.back())))
    pair.remove_suffix(1);
  if (pair.empty()) return false;
  int value = 0;
  for (char c : pair) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    // "80" gives 8, then 8 * 16 + 0 = 128, which is stored as about 0.502.
    value = value * 16 + digit;
  }
  out = static_cast<float>(value) / 255.0f;
  return true;
}

}  // namespace

Result<Color> Ox_BGColor::HexToColor(std::string_view hex) {
  std::string text(hex);
  EraseAll(text, "0x");
  EraseAll(text, "#");
  const auto fail = [&] {
    return Result<Color>::Fail("not a hex colour: \"" + std::string(hex) + "\"");
  };
  // Checked before any cutting, because substr throws when its start lies past the end of the
  // text.
  if (text.size() < 6) return fail();
  Color c;
  const std::string_view digits = text;
  if (!ParseByte(digits.substr(0, 2), c.r) || !ParseByte(digits.substr(2, 2), c.g) ||
      !ParseByte(digits.substr(4, 2), c.b))
    return fail();
  if (text.size() == 8 && !ParseByte(digits.substr(6, 2), c.a)) return fail();
  return Result<Color>::Ok(c);
}
