/*
 * Recolours materials by a round trip through hue, saturation and value. Update compares the tint
 * with the one last applied and calls ApplyTint on a change; that takes the tint's hue, puts it
 * into the colour properties found under the target and hands the last result to the light.
 * RgbToHsv and HsvToRgb undo each other for channels from 0 to 1, so only the hue moves.
 */
#include "effects/decor/EffectTintChanger.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace effects {

LANTERN_REGISTER(EffectTintChanger) {
  LANTERN_FIELD(tint);
  LANTERN_FIELD(useInstanceMaterial);
  t.Field("lastTint", &EffectTintChanger::lastTint_, engine::Access::Private);
}

// A colour without brightness or with equal channels has no hue and gets 0. For (0.5, 1, 0) green
// is largest, so the hue is (0 - 0.5) / 1 * 60 + 120 = 90 degrees, returned as 0.25.
TintValue EffectTintChanger::RgbToHsv(const engine::Color& c) {
  const float max = std::max({c.r, c.g, c.b});
  if (max <= 0) return {0, 0, 0, c.a};
  const float min = std::min({c.r, c.g, c.b});
  const float d = max - min;
  float h = 0;
  if (max > min) {
    // Green wins a tie with red or blue, blue a tie with red.
    if (c.g == max)
      h = (c.b - c.r) / d * 60 + 120;
    else if (c.b == max)
      h = (c.r - c.g) / d * 60 + 240;
    else
      h = (c.g - c.b) / d * 60 + (c.g < c.b ? 360.0f : 0.0f);
    if (h < 0) h += 360;
  }
  return {h * 0.0027777778f, d / max, max, c.a};
}

engine::Color EffectTintChanger::HsvToRgb(const TintValue& t) {
  const float deg = t.h * 360;
  float r = 0, g = 0, b = 0;
  // Without saturation the hue has no effect, so white, grey and black materials keep their colour
  // under any tint.
  if (t.s == 0) {
    r = g = b = t.v;
  } else {
    const float c = t.v * t.s;
    const float m = t.v - c;
    if (deg < 60) {
      r = t.v, g = m + c * deg / 60, b = m;
    } else if (deg < 120) {
      r = m + c * (120 - deg) / 60, g = t.v, b = m;
    } else if (deg < 180) {
      r = m, g = t.v, b = m + c * (deg - 120) / 60;
    } else if (deg < 240) {
      r = m, g = m + c * (240 - deg) / 60, b = t.v;
    } else if (deg < 300) {
      r = m + c * (deg - 240) / 60, g = m, b = t.v;
    } else if (deg <= 360) {
      r = t.v, g = m, b = m + c * (360 - deg) / 60;
    }
  }
  return {engine::Mathf::Clamp01(r), engine::Mathf::Clamp01(g), engine::Mathf::Clamp01(b), t.a};
}

void EffectTintChanger::Update() {
  if (tint != lastTint_) ApplyTint(gameObject(), tint);
  lastTint_ = tint;
}

void EffectTintChanger::ApplyTint(engine::GameObject* target, const engine::Color& color) {
  const float hue = RgbToHsv(tint).h;
  engine::Color last = color;
  auto rehue = [&](engine::Material* m, const char* property) {
    if (!m->HasProperty(property)) return;
    TintValue value = RgbToHsv(m->GetColor(property));
    value.h = hue;
    last = HsvToRgb(value);
    m->SetColor(property, last);
  };
  for (engine::Renderer* r : target->GetComponentsInChildren<engine::Renderer>()) {
    engine::Material* m = useInstanceMaterial ? r->material() : r->sharedMaterial();
    if (m == nullptr) continue;
    rehue(m, kMainColor);
    rehue(m, kSecondColor);
  }
  for (engine::Projector* p : target->GetComponentsInChildren<engine::Projector>())
    if (engine::Material* m = p->material()) rehue(m, kMainColor);
  // The light takes the last colour written, a projector's if one was recoloured, else a
  // renderer's; when no property matched it gets the colour passed in.
  if (auto* light = target->GetComponentInChildren<engine::Light>()) light->SetColor(last);
}

}  // namespace effects
