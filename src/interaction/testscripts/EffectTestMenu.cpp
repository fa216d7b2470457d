/*
 * A table and a set of prefab slots are matched by index: button `i` takes its place, height and
 * tooltip from `kButtons` and its prefab from Effect. OnGUI draws all of them in each pass and
 * spawns a copy when one is pressed.
 */
#include "interaction/testscripts/EffectTestMenu.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/gui/GUI.h"
#include "engine/math/Quaternion.h"

namespace interaction {

using engine::Rect;

// The order must follow effect1 to effect11. Places are 30 apart, seven in the first row and four
// in the second, so "Drips", the eighth entry, opens the second row and spawns effect8.
const EffectTestMenu::Button EffectTestMenu::kButtons[kButtonCount] = {
    {10, 40, 1.1f, "Sparks"},   {40, 40, 2.1f, "Dust"},      {70, 40, 1.5f, "Smoke"},  {100, 40, 1.5f, "Steam"},
    {130, 40, 0, "Ground fog"}, {160, 40, 1.5f, "Embers"},   {190, 40, 1.5f, "Flame"}, {10, 70, 1.5f, "Drips"},
    {40, 70, 1.5f, "Flies"},    {70, 70, 1.5f, "Ash"},       {100, 70, 0.5f, "Glow"},
};

// `i` must be from 0 to 10, as there is no range check. The array holds addresses, so the result
// refers to the field itself.
const engine::Ref<engine::GameObject>& EffectTestMenu::Effect(int i) const {
  const engine::Ref<engine::GameObject>* effects[kButtonCount] = {&effect1, &effect2, &effect3, &effect4,
                                                                  &effect5, &effect6, &effect7, &effect8,
                                                                  &effect9, &effect10, &effect11};
  return *effects[i];
}

void EffectTestMenu::OnGUI() {
  // Set before any control is drawn, so that the title and the buttons take this skin.
  engine::GUI::SetSkin(skin.get());
  engine::GUI::Label(Rect(70, 10, 200, 30), kTitle);
  for (int i = 0; i < kButtonCount; ++i) {
    const Button& b = kButtons[i];
    if (!engine::GUI::Button(Rect(b.x, b.y, 20, 20), engine::GUIContent(std::string(), b.tooltip))) continue;
    // An empty slot ends this pass with the engine's argument error; the next pass draws again.
    engine::Object::Instantiate(Effect(i).get(), engine::Vector3(0, b.height, 0), engine::Quaternion::Euler(0, 0, 0));
  }
  // Comes after the buttons, because the tooltip text is set while they are drawn.
  engine::GUI::Label(Rect(10, static_cast<float>(engine::Screen::height()) - 30, 200, 30), engine::GUI::tooltip());
}

LANTERN_REGISTER(EffectTestMenu) {
  LANTERN_FIELD(skin);
  LANTERN_FIELD(effect1);
  LANTERN_FIELD(effect2);
  LANTERN_FIELD(effect3);
  LANTERN_FIELD(effect4);
  LANTERN_FIELD(effect5);
  LANTERN_FIELD(effect6);
  LANTERN_FIELD(effect7);
  LANTERN_FIELD(effect8);
  LANTERN_FIELD(effect9);
  LANTERN_FIELD(effect10);
  LANTERN_FIELD(effect11);
}

}  // namespace interaction
