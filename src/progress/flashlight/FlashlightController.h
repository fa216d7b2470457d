#pragma once
// The player's flashlight: a charge of 0 to 100 that falls by one point per `drainInterval` of
// active play while lit, a battery icon and number that show it, the switch key with its hand
// animations and the spare batteries put in with a key. The charge lives only in class-wide state,
// so it carries over every scene load and starts each run at 100.

#include "engine/animation/Animation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace progress {

class FlashlightController : public engine::Behaviour {
  LANTERN_OBJECT(FlashlightController, engine::Behaviour)

  static constexpr int kMaxCharge = 100;
  // One spare battery is worth as much as the smallest battery kind.
  static constexpr int kSpareBatteryCharge = 21;
  static constexpr const char* kChargeSuffix = "%";
  static constexpr const char* kToggleRoutineName = "ToggleRoutine";
  static constexpr const char* kNoSpareRoutineName = "NoSpareMessageRoutine";
  static constexpr float kNoSpareMessageSeconds = 2.5f;
  // Between hiding the light and the last hand animation when switching off.
  static constexpr float kSwitchOffPause = 0.1f;
  // Shown on the shared message line, by language index.
  static constexpr std::array<const char*, 8> kNoSpareMessages = {
      "No spare batteries",        "No hay pilas de repuesto",     "Nessuna batteria di scorta",
      "Keine Ersatzbatterien",     "Pas de piles de rechange",     "予備の電池がありません",
      "没有备用电池",               "Нет запасных батареек"};

  // Pickups may push it above 100; the controller brings it back in its next frame.
  static inline int charge = kMaxCharge;
  // Set again by every controller start; read by the player's motion script.
  static inline bool lit = false;
  // Saved under SavedKeys::kSpareBatteriesKey.
  static inline int spareBatteries = 0;

  // Shown exactly while play is active.
  engine::Ref<engine::GameObject> hudRoot;
  engine::Ref<engine::Text> chargeLabel;
  // Seconds per point of charge while lit.
  float drainInterval = 2.0f;
  engine::Ref<engine::GameObject> lightObject;
  bool useAnimation = true;
  engine::Ref<engine::Animation> flashlightAnimation;
  std::string switchOnClip = "FlashlightRaise";
  std::string afterOffClip = "FlashlightLower";
  std::string afterOnClip = "FlashlightHold";
  std::string switchClip = "FlashlightSwitch";
  engine::Ref<engine::Image> batteryIcon;
  engine::Ref<engine::Sprite> iconEmpty;          // charge 20 or less
  engine::Ref<engine::Sprite> iconQuarter;        // 21 to 40
  engine::Ref<engine::Sprite> iconHalf;           // 41 to 60
  engine::Ref<engine::Sprite> iconThreeQuarters;  // 61 to 80
  engine::Ref<engine::Sprite> iconFull;           // 81 or more
  bool usesSpareBatteries = false;
  engine::Ref<engine::GameObject> spareHud;
  engine::Ref<engine::Text> spareLabel;
  // Kept while play is inactive, so a drain resumes where it stopped.
  float drainTimer = 0.0f;
  // False while a switch sequence runs.
  bool toggleReady = false;

  void Start() override;
  void Update() override;

  // The icon for a charge, by the bands above.
  engine::Sprite* IconFor(int value) const;

  engine::Coroutine ToggleRoutine();
  engine::Coroutine NoSpareMessageRoutine();

 private:
  void ShowChargeLabel() const;
  void CrossFade(const std::string& state) const;
  float LengthOf(const std::string& state) const;
};

}  // namespace progress
