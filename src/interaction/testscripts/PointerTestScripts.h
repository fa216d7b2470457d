#pragma once
// Test and decoration scripts that answer the pointer (the mouse, or the first touch as the mouse)
// directly, without the interaction raycaster. TextureSwapOnTouch steps its texture through a
// cycle of four with a sound on each press (the fourth back to rest, silent) and shows an image
// beside the pointer while it is over the object; TexturePressSwap shows its second texture with
// a sound while held; ClickSpawnTest moves a marker to where the pointer's ray hits and drops
// copies of the chosen prefab there while the button is held, with keys to choose the prefab.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIText.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Texture.h"

#include <vector>

namespace interaction {

class TextureSwapOnTouch : public engine::Behaviour {
  LANTERN_OBJECT(TextureSwapOnTouch, engine::Behaviour)

  static constexpr int kCycle = 4;

  std::vector<engine::Ref<engine::Texture>> textures = std::vector<engine::Ref<engine::Texture>>(kCycle);
  engine::Ref<engine::Texture> pointerImage;
  int clicks = 0;
  int imageWidth = 48;
  int imageHeight = 48;
  bool imageHidden = true;

  void Start() override;
  void PointerEnter();
  void PointerExit();
  void Press();
  void OnGUI() override;
};

class TexturePressSwap : public engine::Behaviour {
  LANTERN_OBJECT(TexturePressSwap, engine::Behaviour)

  std::vector<engine::Ref<engine::Texture>> textures = std::vector<engine::Ref<engine::Texture>>(2);

  void Press();
  void Release();
};

class ClickSpawnTest : public engine::Behaviour {
  LANTERN_OBJECT(ClickSpawnTest, engine::Behaviour)

  static constexpr float kCooldown = 0.1f;
  static constexpr const char* kNextKeyName = "space";

  engine::Ref<engine::GameObject> marker;
  engine::RaycastHit hit;
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  float spawnCooldown = 0;
  float keyCooldown = 0;
  int index = 0;
  engine::Ref<engine::GUIText> label;

  void Start() override;
  void Update() override;

 private:
  void Choose(int step);
  void ShowIndex();
};

}  // namespace interaction
