/*
 * On the player's entry, finds the shared image by name, sets it up with the first sprite and
 * starts a coroutine that puts in the second after swapDelay. Start reads the flag that the entry
 * can write, and hides the trigger's object if it is already set.
 */
#include "progress/checkpoints/HintImageTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "progress/saved/GameTags.h"

namespace progress {

using engine::PlayerPrefs;

void HintImageTrigger::Start() {
  if (PlayerPrefs::GetInt(shownFlagKey) == 1) gameObject()->SetActive(false);
}

void HintImageTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(GameTags::kPlayer)) return;
  // Keeps a second entry from starting the hint over.
  if (disableOwnCollider)
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
  hintObject = engine::GameObject::Find(kHintObjectName);
  hintImage = hintObject ? hintObject->GetComponent<engine::Image>() : nullptr;
  // A scene without the hint object still gets the sound, the saved flag and the routine.
  if (hintObject) {
    hintObject->transform()->SetLocalPosition({positionX, positionY, kDepth});
    hintObject->transform()->SetLocalScale({scaleX, scaleY, 1.0f});
  }
  if (hintImage) {
    hintImage->SetSprite(firstSprite.get());
    hintImage->SetColor(tint);
  }
  if (sound)
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(sound.get());
  if (saveShown) PlayerPrefs::SetInt(shownFlagKey, 1);
  StartCoroutine(SwapRoutine(), kSwapRoutineName);
}

engine::Coroutine HintImageTrigger::SwapRoutine() {
  co_await engine::WaitForSeconds(swapDelay);
  // The image is shared, so this replaces whatever sprite it shows once the delay is over.
  if (hintImage) hintImage->SetSprite(secondSprite.get());
}

LANTERN_REGISTER(HintImageTrigger) {
  LANTERN_FIELD(firstSprite);
  LANTERN_FIELD(secondSprite);
  LANTERN_FIELD(positionX);
  LANTERN_FIELD(positionY);
  LANTERN_FIELD(scaleX);
  LANTERN_FIELD(scaleY);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(disableOwnCollider);
  LANTERN_FIELD(swapDelay);
  LANTERN_FIELD(saveShown);
  LANTERN_FIELD(shownFlagKey);
  LANTERN_FIELD(hintObject);
  LANTERN_FIELD(hintImage);
  t.Method<&HintImageTrigger::SwapRoutine>(kSwapRoutineName);
}

}  // namespace progress
