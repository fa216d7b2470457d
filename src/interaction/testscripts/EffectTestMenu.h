#pragma once
// A small on-screen test panel: a title, eleven captionless buttons that each spawn one effect
// prefab at the world origin raised to a height of its own, and a line at the bottom with the
// tooltip of the button under the pointer.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUISkin.h"

namespace interaction {

class EffectTestMenu : public engine::Behaviour {
  LANTERN_OBJECT(EffectTestMenu, engine::Behaviour)

  static constexpr const char* kTitle = "Effect test";
  static constexpr int kButtonCount = 11;
  struct Button {
    float x;
    float y;
    float height;  // of the spawned copy
    const char* tooltip;
  };
  static const Button kButtons[kButtonCount];

  engine::Ref<engine::GUISkin> skin;
  engine::Ref<engine::GameObject> effect1;
  engine::Ref<engine::GameObject> effect2;
  engine::Ref<engine::GameObject> effect3;
  engine::Ref<engine::GameObject> effect4;
  engine::Ref<engine::GameObject> effect5;
  engine::Ref<engine::GameObject> effect6;
  engine::Ref<engine::GameObject> effect7;
  engine::Ref<engine::GameObject> effect8;
  engine::Ref<engine::GameObject> effect9;
  engine::Ref<engine::GameObject> effect10;
  engine::Ref<engine::GameObject> effect11;

  void OnGUI() override;

 private:
  const engine::Ref<engine::GameObject>& Effect(int i) const;
};

}  // namespace interaction
