/*
 * Runs the flashlight from one Update per frame: cut the charge to its limit, drain it while lit,
 * pick the icon, then read the keys. The switch key starts ToggleRoutine, which plays the clips,
 * shows or hides the light and flips `lit` as its last act; `toggleReady` keeps a second sequence
 * from starting meanwhile. `charge`, `lit` and `spareBatteries` are class-wide, so other scripts
 * can read or change them between frames, while the timers and scene references belong to the
 * instance. Spare batteries feed the same charge and are written to the prefs as they are spent.
 */
#include "progress/flashlight/FlashlightController.h"

#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"
#include "progress/saved/SavedKeys.h"

namespace progress {

using engine::Input;
using engine::PlayerPrefs;

void FlashlightController::Start() {
  // The first key press after a start takes the switch-off branch, because `lit` begins true.
  lit = true;
  toggleReady = true;
  if (!usesSpareBatteries) {
    if (spareHud) spareHud->SetActive(false);
    return;
  }
  // Without a saved count the spare HUD keeps the active state the scene gave it.
  if (PlayerPrefs::HasKey(SavedKeys::kSpareBatteriesKey)) {
    if (spareHud) spareHud->SetActive(true);
    spareBatteries = PlayerPrefs::GetInt(SavedKeys::kSpareBatteriesKey);
  } else {
    spareBatteries = 0;
  }
}

void FlashlightController::Update() {
  const bool active = KeyBindingsController::gameplayActive;
  if (hudRoot) hudRoot->SetActive(active);
  // Runs before the drain and the icon, so both work on a charge within the limit: 90 plus a
  // battery of 41 gives 131, which becomes 100 here.
  if (charge > kMaxCharge) charge = kMaxCharge;

  if (lit) {
    // The timer counts only in active play with charge left. It restarts from zero rather than
    // carrying the excess over, so a long frame costs one point at most.
    if (active && charge >= 1) {
      drainTimer += engine::Time::deltaTime();
      if (drainTimer >= drainInterval) {
        drainTimer = 0.0f;
        charge -= 1;
        ShowChargeLabel();
      }
    }
    if (batteryIcon) batteryIcon->SetSprite(IconFor(charge));
  }

  if (!active) return;
  // An empty flashlight ignores the key. `toggleReady` drops before the routine starts, because
  // the routine sets it back at its end; in the other order a routine that finished without
  // waiting would leave the key dead.
  if (charge >= 1 && toggleReady &&
      Input::GetKeyUp(KeyBindingsController::keys[KeyBindingsController::kFlashlightSlot])) {
    toggleReady = false;
    StartCoroutine(ToggleRoutine(), kToggleRoutineName);
  }
  // Running empty hides the light object directly; `lit` keeps its value and no hand animation
  // plays.
  if (charge <= 0 && lightObject) lightObject->SetActive(false);
  if (usesSpareBatteries) {
    if (spareLabel) spareLabel->SetText(std::to_string(spareBatteries));
    if (Input::GetKeyUp(KeyBindingsController::keys[KeyBindingsController::kSpareBatterySlot])) {
      if (spareBatteries <= 0) {
        StartCoroutine(NoSpareMessageRoutine(), kNoSpareRoutineName);
      } else {
        // The sum may pass the limit until the next Update cuts it. The new count is stored at
        // once, so a spent battery stays spent after a reload.
        charge += kSpareBatteryCharge;
        spareBatteries -= 1;
        PlayerPrefs::SetInt(SavedKeys::kSpareBatteriesKey, spareBatteries);
        ShowChargeLabel();
      }
    }
  }
}

// Tested from the highest band down, so the first match wins: 80 fails the first test and gets the
// three-quarter icon, 81 gets the full one.
engine::Sprite* FlashlightController::IconFor(int value) const {
  if (value >= 81) return iconFull.get();
  if (value >= 61) return iconThreeQuarters.get();
  if (value >= 41) return iconHalf.get();
  if (value >= 21) return iconQuarter.get();
  return iconEmpty.get();
}

void FlashlightController::ShowChargeLabel() const {
  if (chargeLabel) chargeLabel->SetText(std::to_string(charge) + kChargeSuffix);
}

void FlashlightController::CrossFade(const std::string& state) const {
  if (flashlightAnimation) flashlightAnimation->CrossFade(state);
}

// A state the animation does not have takes no time, so the sequence still finishes.
float FlashlightController::LengthOf(const std::string& state) const {
  if (!flashlightAnimation) return 0.0f;
  engine::AnimationState* s = (*flashlightAnimation)[state];
  return s ? s->length() : 0.0f;
}

// `lit` flips after the last wait, so Update sees the old state during the sequence: switching off
// still drains while the clips play. Each wait lasts as long as the clip just started; the light
// appears after the switch clip, not when the key is released.
engine::Coroutine FlashlightController::ToggleRoutine() {
  auto show_light = [this](bool shown) {
    if (lightObject) lightObject->SetActive(shown);
  };
  if (!lit) {
    if (useAnimation) {
      CrossFade(switchOnClip);
      co_await engine::WaitForSeconds(LengthOf(switchOnClip));
      CrossFade(switchClip);
      co_await engine::WaitForSeconds(LengthOf(switchClip));
      show_light(true);
      CrossFade(afterOnClip);
    } else {
      show_light(true);
    }
  } else {
    if (useAnimation) {
      CrossFade(switchClip);
      co_await engine::WaitForSeconds(LengthOf(switchClip));
      show_light(false);
      co_await engine::WaitForSeconds(kSwitchOffPause);
      CrossFade(afterOffClip);
      co_await engine::WaitForSeconds(LengthOf(afterOffClip));
    } else {
      show_light(false);
      co_await engine::WaitForSeconds(kSwitchOffPause);
    }
  }
  lit = !lit;
  toggleReady = true;
}

// A language index outside 0 to 7 shows no message, though the wait and the clearing still run.
engine::Coroutine FlashlightController::NoSpareMessageRoutine() {
  const int language = LanguageSelector::languageIndex;
  if (language >= 0 && language < static_cast<int>(kNoSpareMessages.size()) && LanguageSelector::messageText)
    LanguageSelector::messageText->SetText(kNoSpareMessages[static_cast<size_t>(language)]);
  co_await engine::WaitForSeconds(kNoSpareMessageSeconds);
  if (LanguageSelector::messageText) LanguageSelector::messageText->SetText("");
}

LANTERN_REGISTER(FlashlightController) {
  LANTERN_STATIC_FIELD(charge);
  LANTERN_STATIC_FIELD(lit);
  LANTERN_STATIC_FIELD(spareBatteries);
  LANTERN_FIELD(hudRoot);
  LANTERN_FIELD(chargeLabel);
  LANTERN_FIELD(drainInterval);
  LANTERN_FIELD(lightObject);
  LANTERN_FIELD(useAnimation);
  LANTERN_FIELD(flashlightAnimation);
  LANTERN_FIELD(switchOnClip);
  LANTERN_FIELD(afterOffClip);
  LANTERN_FIELD(afterOnClip);
  LANTERN_FIELD(switchClip);
  LANTERN_FIELD(batteryIcon);
  LANTERN_FIELD(iconEmpty);
  LANTERN_FIELD(iconQuarter);
  LANTERN_FIELD(iconHalf);
  LANTERN_FIELD(iconThreeQuarters);
  LANTERN_FIELD(iconFull);
  LANTERN_FIELD(usesSpareBatteries);
  LANTERN_FIELD(spareHud);
  LANTERN_FIELD(spareLabel);
  LANTERN_FIELD(drainTimer);
  LANTERN_FIELD(toggleReady);
  // These names must stay the ones Update passes to StartCoroutine.
  t.Method<&FlashlightController::ToggleRoutine>(kToggleRoutineName);
  t.Method<&FlashlightController::NoSpareMessageRoutine>(kNoSpareRoutineName);
}

LANTERN_STATIC_RESET(FlashlightController) {
  FlashlightController::charge = FlashlightController::kMaxCharge;
  FlashlightController::lit = false;
  FlashlightController::spareBatteries = 0;
}

}  // namespace progress
