/*
 * Swaps two objects behind a screen fade: Switch starts a coroutine that fades out, waits, swaps,
 * stores the choice and fades back in.
 */
#include "progress/menus/VariantSwitchButton.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/menus/ClickSound.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/levels/SceneTransitionFader.h"

#include <fmt/core.h>

namespace progress {

void VariantSwitchButton::Switch() { StartCoroutine(FadeAndSwap()); }

engine::Coroutine VariantSwitchButton::FadeAndSwap() {
  ClickSound::Play(clickSource, switchClip);
  SceneTransitionFader::StartFadeOut(SceneTransitionFader::kFlowSpeed);
  // A fixed time, not a check of the fader, so it must last as long as the fade-out for the swap
  // to stay hidden.
  co_await engine::WaitForSeconds(kWaitSeconds);
  offObject->SetActive(false);
  onObject->SetActive(true);
  // Written after the wait, so readers of the key see the old choice until the swap.
  engine::PlayerPrefs::SetInt(LevelFlowKeys::kVariantChoiceKey, variantChoice);
  engine::Debug::Log(fmt::format(kSwitchedFormat, ToString(), variantChoice));
  SceneTransitionFader::StartFadeIn(SceneTransitionFader::kFlowSpeed);
}

LANTERN_REGISTER(VariantSwitchButton) {
  LANTERN_FIELD(variantChoice);
  LANTERN_FIELD(offObject);
  LANTERN_FIELD(onObject);
  LANTERN_FIELD(switchClip);
  LANTERN_FIELD(clickSource);
  LANTERN_CALLABLE(Switch);
}

}  // namespace progress
