/*
 * Splits a menu choice into two stages: Press records it in a flag and starts the fade, then
 * Update polls the fader and loads the level once the screen is opaque. The mouse and touch
 * entries end in PressDown, Hover, Release or Press, which share `held` and the sprite. In
 * continue mode Update also enables or greys the button according to the checkpoint key.
 */
#include "progress/menus/MenuContinueButton.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/saved/SavedKeys.h"
#include "progress/levels/ScreenFader.h"

namespace progress {

using engine::PlayerPrefs;

// Looked up again on every call, so callers must handle null: a choice made without a fader is
// recorded, but Update loads nothing while none is found.
ScreenFader* MenuContinueButton::Fader() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->GetComponent<ScreenFader>() : nullptr;
}

void MenuContinueButton::Start() {
  held = false;
  // A source of the object's own wins; without one, the source chosen in the scene stays.
  if (auto* own = GetComponent<engine::AudioSource>()) audioSource = own;
  // New game mode leaves this field alone, since Update returns before the collider code in that
  // mode.
  if (mode == kContinue) buttonCollider = GetComponent<engine::Collider>();
}

void MenuContinueButton::SetSprite(engine::Sprite* sprite) const {
  if (spriteRenderer) spriteRenderer->SetSprite(sprite);
}

void MenuContinueButton::SetAlpha(float a) const {
  if (spriteRenderer) {
    engine::Color c = spriteRenderer->color();
    c.a = a;
    spriteRenderer->SetColor(c);
  }
  if (label) {
    engine::Color c = label->color();
    c.a = a;
    label->SetColor(c);
  }
}

void MenuContinueButton::PressDown() {
  held = true;
  SetSprite(pressedSprite.get());
}

// The `held` test keeps the pressed picture in place while the pointer rests on a button that is
// down.
void MenuContinueButton::Hover() {
  if (!held) SetSprite(hoverSprite.get());
}

void MenuContinueButton::Release() {
  held = false;
  SetSprite(normalSprite.get());
}

void MenuContinueButton::Press() {
  held = false;
  if (clickSound && audioSource) audioSource->PlayOneShot(clickSound.get());
  SetSprite(normalSprite.get());
  ScreenFader* fader = Fader();
  // The flags let each choice act once; a repeated press still clicks and resets the sprite but
  // does not wipe the store or restart the fade.
  if (mode == kNewGame && !newGameChosen) {
    newGameChosen = true;
    // The quality, variant and sensitivity choices live in the same store, so they go too.
    PlayerPrefs::DeleteAll();
    if (fader) fader->fadeDirection = ScreenFader::kFadeOut;
  } else if (mode == kContinue && !continueChosen) {
    continueChosen = true;
    if (fader) fader->fadeDirection = ScreenFader::kFadeOut;
  }
}

void MenuContinueButton::Update() {
  ScreenFader* fader = Fader();
  const bool opaque = fader && fader->alpha >= 1.0f;
  if (newGameChosen && opaque) engine::Application::LoadLevel(newGameScene);
  if (mode != kContinue) return;
  // Tested on each update, so the button follows the key if it appears or is deleted while the
  // menu is open.
  if (PlayerPrefs::HasKey(SavedKeys::kCheckpointSceneKey)) {
    if (buttonCollider) buttonCollider->SetEnabled(true);
    SetAlpha(1.0f);
    if (continueChosen && opaque) engine::Application::LoadLevel(PlayerPrefs::GetString(SavedKeys::kCheckpointSceneKey));
  } else {
    if (buttonCollider) buttonCollider->SetEnabled(false);
    SetAlpha(kGreyedAlpha);
  }
}

void ProgressResetter::Start() { PlayerPrefs::DeleteAll(); }

LANTERN_REGISTER(MenuContinueButton) {
  LANTERN_FIELD(spriteRenderer);
  LANTERN_FIELD(pressedSprite);
  LANTERN_FIELD(normalSprite);
  LANTERN_FIELD(hoverSprite);
  LANTERN_FIELD(clickSound);
  LANTERN_FIELD(mode);
  LANTERN_FIELD(newGameScene);
  LANTERN_FIELD(label);
  LANTERN_FIELD(audioSource);
  LANTERN_FIELD(held);
  LANTERN_FIELD(newGameChosen);
  LANTERN_FIELD(continueChosen);
  LANTERN_FIELD(buttonCollider);
  LANTERN_CALLABLE(OnMouseUpAsButton);
  LANTERN_CALLABLE(OnTouchUp);
  LANTERN_CALLABLE(OnMouseDown);
  LANTERN_CALLABLE(OnTouchDown);
  LANTERN_CALLABLE(OnMouseOver);
  LANTERN_CALLABLE(OnMouseExit);
}

LANTERN_REGISTER(ProgressResetter) {}

}  // namespace progress
