#pragma once
// The main menu's 3D buttons: new game (mode 0) deletes the whole saved state, fades the screen out
// through the main camera's ScreenFader and loads the first scene; continue (mode 1) is usable only
// while a checkpoint scene is saved and loads that scene after the fade.
// ProgressResetter deletes the whole saved state when its scene starts.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/physics/Collider.h"

#include <string>

namespace progress {

class ScreenFader;

class MenuContinueButton : public engine::Behaviour {
  LANTERN_OBJECT(MenuContinueButton, engine::Behaviour)

  static constexpr int kNewGame = 0;
  static constexpr int kContinue = 1;
  // Of the picture and the label while no checkpoint scene is saved.
  static constexpr float kGreyedAlpha = 0.5f;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Sprite> pressedSprite;
  engine::Ref<engine::Sprite> normalSprite;
  engine::Ref<engine::Sprite> hoverSprite;
  engine::Ref<engine::AudioClip> clickSound;
  int mode = kNewGame;
  std::string newGameScene;
  engine::Ref<engine::TextMesh> label;
  engine::Ref<engine::AudioSource> audioSource;
  bool held = false;
  bool newGameChosen = false;
  bool continueChosen = false;
  engine::Ref<engine::Collider> buttonCollider;

  void Start() override;
  void Update() override;

  void PressDown();
  void Hover();
  void Release();
  void Press();

  // The mouse and touch entries of the object, by name.
  void OnMouseUpAsButton() { Press(); }
  void OnTouchUp() { Press(); }
  void OnMouseDown() { PressDown(); }
  void OnTouchDown() { PressDown(); }
  void OnMouseOver() { Hover(); }
  void OnMouseExit() { Release(); }

 private:
  static ScreenFader* Fader();
  void SetSprite(engine::Sprite* sprite) const;
  void SetAlpha(float a) const;
};

class ProgressResetter : public engine::Behaviour {
  LANTERN_OBJECT(ProgressResetter, engine::Behaviour)

  void Start() override;
};

}  // namespace progress
