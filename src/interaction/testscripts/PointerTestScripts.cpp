/*
 * Answers the pointer in two ways. The two texture scripts are driven by messages: the
 * registrations at the end tie pointer enter, exit, down and up to their methods, and the hover
 * methods just flip a flag that OnGUI reads when it draws. ClickSpawnTest polls the input in
 * Update instead, with separate timers for spawning and for choosing, so holding the button does
 * not hold up the keys.
 */
#include "interaction/testscripts/PointerTestScripts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/input/PointerMessages.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "interaction/Required.h"

#include <string>

namespace interaction {

using engine::Input;
using engine::PointerMessages;

namespace {

void ShowTexture(engine::Component& self, const engine::Ref<engine::Texture>& texture) {
  Required(Required(self.GetComponent<engine::Renderer>()).material()).SetMainTexture(texture.get());
}

engine::AudioSource& Sound(engine::Component& self) { return Required(self.GetComponent<engine::AudioSource>()); }

}  // namespace

void TextureSwapOnTouch::Start() { clicks = 0; }

void TextureSwapOnTouch::PointerEnter() { imageHidden = false; }

void TextureSwapOnTouch::PointerExit() { imageHidden = true; }

void TextureSwapOnTouch::Press() {
  clicks += 1;
  Sound(*this).Play();
  // With a cycle of four, presses one to three show textures 1, 2 and 3. The fourth shows texture
  // 0, sets the count back to 0 and stops the sound that this same press started.
  if (clicks < kCycle) {
    ShowTexture(*this, textures.at(clicks));
    return;
  }
  ShowTexture(*this, textures.at(0));
  clicks = 0;
  Sound(*this).Stop();
}

void TextureSwapOnTouch::OnGUI() {
  if (imageHidden) return;
  const engine::Vector3 pointer = Input::pointerPosition();
  // The pointer's y is measured from the bottom of the screen and the GUI's from the top, so y is
  // flipped: on a screen 600 pixels high, a pointer y of 100 draws at 500.
  engine::GUI::DrawTexture(
      engine::Rect(pointer.x, static_cast<float>(engine::Screen::height()) - pointer.y, static_cast<float>(imageWidth),
                   static_cast<float>(imageHeight)),
      pointerImage.get());
}

void TexturePressSwap::Press() {
  ShowTexture(*this, textures.at(1));
  Sound(*this).Play();
}

void TexturePressSwap::Release() {
  ShowTexture(*this, textures.at(0));
  Sound(*this).Stop();
}

void ClickSpawnTest::Start() { ShowIndex(); }

void ClickSpawnTest::ShowIndex() {
  if (label) label->SetText(std::to_string(index));
}

void ClickSpawnTest::Choose(int step) {
  // The index wraps at both ends: with three prefabs, 2 steps up to 3 and becomes 0, and 0 steps
  // down to -1 and becomes 2.
  const int count = static_cast<int>(prefabs.size());
  if (step > 0) {
    index += 1;
    if (index >= count) index = 0;
  } else {
    const int old = index;
    index -= 1;
    if (old <= 0) index = count - 1;
  }
  ShowIndex();
  keyCooldown = kCooldown;
}

void ClickSpawnTest::Update() {
  const float dt = engine::Time::deltaTime();
  if (spawnCooldown > 0) spawnCooldown -= dt;
  if (keyCooldown > 0) keyCooldown -= dt;
  const engine::Ray ray = Required(engine::Camera::main()).ScreenPointToRay(Input::pointerPosition());
  if (engine::Physics::Raycast(ray, hit)) {
    engine::Transform* at = marker->transform();
    at->SetPosition(hit.point());
    if (Input::GetPointerButton() && spawnCooldown <= 0) {
      // The copy takes the marker's position and rotation, so the marker has to be moved first.
      // The cooldown then keeps copies at least 0.1 seconds apart while the button is held.
      engine::Object::Instantiate(&*prefabs.at(index), at->position(), at->rotation());
      spawnCooldown = kCooldown;
    }
  }
  if (Input::GetKeyDown(kNextKeyName) && keyCooldown <= 0) Choose(1);
  // Choose restarts keyCooldown, so pressing two of these keys in one frame makes one step, not
  // two.
  if (Input::GetKeyDown(engine::KeyCode::UpArrow) && keyCooldown <= 0) Choose(1);
  if (Input::GetKeyDown(engine::KeyCode::DownArrow) && keyCooldown <= 0) Choose(-1);
}

LANTERN_REGISTER(TextureSwapOnTouch) {
  LANTERN_FIELD(textures);
  LANTERN_FIELD(pointerImage);
  LANTERN_FIELD(clicks);
  LANTERN_FIELD(imageWidth);
  LANTERN_FIELD(imageHeight);
  LANTERN_FIELD(imageHidden);
  LANTERN_CALLABLE(PointerEnter);
  LANTERN_CALLABLE(PointerExit);
  LANTERN_CALLABLE(Press);
  t.Method<&TextureSwapOnTouch::PointerEnter>(PointerMessages::kEnter);
  t.Method<&TextureSwapOnTouch::PointerExit>(PointerMessages::kExit);
  t.Method<&TextureSwapOnTouch::Press>(PointerMessages::kDown);
}

LANTERN_REGISTER(TexturePressSwap) {
  LANTERN_FIELD(textures);
  LANTERN_CALLABLE(Press);
  LANTERN_CALLABLE(Release);
  t.Method<&TexturePressSwap::Press>(PointerMessages::kDown);
  t.Method<&TexturePressSwap::Release>(PointerMessages::kUp);
}

LANTERN_REGISTER(ClickSpawnTest) {
  LANTERN_FIELD(marker);
  LANTERN_FIELD(prefabs);
  LANTERN_FIELD(spawnCooldown);
  LANTERN_FIELD(keyCooldown);
  LANTERN_FIELD(index);
  LANTERN_FIELD(label);
}

}  // namespace interaction
