/*
 * Looks up the light on its own object at start, replacing one already assigned; without a light,
 * F does nothing.
 */
#include "player/KeyToggledBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace player {

void KeyToggledBehaviour::Start() { light = GetComponent<engine::Light>(); }

void KeyToggledBehaviour::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F) && light) light->SetEnabled(!light->enabled());
}

LANTERN_REGISTER(KeyToggledBehaviour) { LANTERN_FIELD(light); }

}  // namespace player
