/*
 * Keeps one prefab instance in the scene and lets the GUI swap or recolour it. Start fixes the GUI
 * scale and shows the entry at currentIndex; OnGUI then calls ChangeEffect from the buttons and
 * ApplyHue from the slider. Both work on currentEffect_, which is null when the index has no
 * prefab.
 */
#include "effects/demo/EffectDemoBrowser.h"

#include "effects/decor/EffectTintChanger.h"
#include "effects/demo/EffectDemoLightingBrowser.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstdlib>

namespace effects {

LANTERN_REGISTER(EffectDemoBrowser) {
  LANTERN_FIELD(hueBarTexture);
  LANTERN_FIELD(prefabKinds);
  LANTERN_FIELD(effectPrefabs);
  LANTERN_FIELD(currentIndex);
  t.Field("currentEffect", &EffectDemoBrowser::currentEffect_, engine::Access::Private);
  LANTERN_FIELD(hueValue);
  t.Field("guiScale", &EffectDemoBrowser::guiScale_, engine::Access::Private);
}

namespace {

engine::Rect Scaled(float s, float x, float y, float w, float h) { return {x * s, y * s, w * s, h * s}; }

}  // namespace

engine::Color EffectDemoBrowser::HueColor(float h) { return EffectDemoLightingBrowser::WheelColor(h); }

engine::GameObject* EffectDemoBrowser::CurrentPrefab() const {
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= effectPrefabs.size()) return nullptr;
  return effectPrefabs[static_cast<size_t>(currentIndex)].get();
}

void EffectDemoBrowser::Start() {
  const float dpi = engine::Screen::dpi();
  // A density below 200 keeps the layout at its base size; 300 gives a scale of 1.5 and a font
  // size of 22, the fraction cut off.
  guiScale_ = dpi < kBaseDpi ? 1 : dpi / kBaseDpi;
  labelStyle_.SetFontSize(static_cast<int>(guiScale_ * kBaseFontSize));
  labelStyle_.normal().SetTextColor(engine::Color::white());
  Show(0);
}

void EffectDemoBrowser::Show(float lowered) {
  const engine::GameObject* prefab = CurrentPrefab();
  if (prefab == nullptr) return;
  // An all-zero rotation value is no rotation; the identity is what the placement means.
  const engine::Vector3 at = transform()->position() - engine::Vector3(0, lowered, 0);
  currentEffect_ = Instantiate(prefab, at, engine::Quaternion::identity());
}

void EffectDemoBrowser::ChangeEffect(int step) {
  const int count = static_cast<int>(effectPrefabs.size());
  currentIndex += step;
  // A step past either end lands on the opposite end: with three prefabs 2 + 1 gives 0 and 0 - 1
  // gives 2. An empty list can leave the index at -1, which the later range checks turn away.
  if (currentIndex >= count) currentIndex = 0;
  if (currentIndex < 0) currentIndex = count - 1;
  if (engine::GameObject* current = currentEffect_.get()) Destroy(current);
  // Cleared here because Show leaves the reference as it was when there is no prefab to show.
  currentEffect_ = nullptr;
  float lowered = 0;
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < prefabKinds.size()) {
    const int kind = prefabKinds[static_cast<size_t>(currentIndex)];
    lowered = kind == 1 ? kLowerKind1 : kind == 2 ? kLowerKind2 : 0;
  }
  Show(lowered);
}

void EffectDemoBrowser::ApplyHue() {
  engine::GameObject* current = currentEffect_.get();
  if (current == nullptr) return;
  // The slider's 0 to 1530 becomes 0 to 6; 382.5 gives 1.5, which is (0.5, 0, 1), and the far end
  // falls back to red. The wheel's colour replaces the old one outright, and just the alpha is
  // kept.
  const engine::Color c = HueColor(hueValue / 255);
  float alpha = 1;
  for (engine::Renderer* r : current->GetComponentsInChildren<engine::Renderer>()) {
    engine::Material* m = r->material();
    if (m == nullptr || !m->HasProperty(EffectTintChanger::kMainColor)) continue;
    alpha = m->GetColor(EffectTintChanger::kMainColor).a;
    m->SetColor(EffectTintChanger::kMainColor, engine::Color(c.r, c.g, c.b, alpha));
  }
  if (auto* light = current->GetComponentInChildren<engine::Light>()) light->SetColor(engine::Color(c.r, c.g, c.b, alpha));
}

void EffectDemoBrowser::OnGUI() {
  using engine::GUI;
  const float s = guiScale_;
  if (GUI::Button(Scaled(s, 10, 15, 105, 30), kPreviousCaption)) ChangeEffect(-1);
  if (GUI::Button(Scaled(s, 130, 15, 105, 30), kNextCaption)) ChangeEffect(+1);
  if (const engine::GameObject* prefab = CurrentPrefab())
    GUI::Label(Scaled(s, 300, 15, 100, 20), std::string(kNamePrefix) + prefab->name() + kNameSuffix, labelStyle_);
  if (engine::Texture* bar = hueBarTexture.get())
    GUI::DrawTexture(Scaled(s, 12, 80, 220, 15), bar, engine::ScaleMode::StretchToFill, false);
  const float moved = GUI::HorizontalSlider(Scaled(s, 12, 105, 220, 15), hueValue, 0, kHueMax);
  // Recolouring waits for the slider to move, so a newly shown effect keeps its own colours until
  // then.
  if (std::fabs(moved - hueValue) > kHueEpsilon) {
    hueValue = moved;
    ApplyHue();
  }
  GUI::Label(Scaled(s, 240, 105, 30, 30), kHueLabel, labelStyle_);
}

}  // namespace effects
