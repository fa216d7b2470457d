/*
 * Owns the charge list and runs its drain as a coroutine. Activate starts DrainRoutine, which uses
 * up the front record frame by frame and reports through the delegates. The drain ends by itself
 * when the list is empty or is stopped by Deactivate, and both ways clear active, raise onEmptied
 * and switch the device off. Pickups append their records through Instance, which Awake sets.
 */
#include "progress/flashlight/ChargeListManager.h"

#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/render/Light.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/UseMessages.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/saved/SavedKeys.h"

namespace progress {

using engine::PlayerPrefs;

void ChargeListManager::Awake() {
  if (!Instance) Instance = this;
}

void ChargeListManager::Start() {
  Load();
  audioSource = GetComponent<engine::AudioSource>();
  // Load raises no callback, so the display is bound after it and reads the restored count itself.
  display.Bind(*this);
}

void ChargeListManager::Add(const ChargeRecord& record) {
  records.push_back(record);
  onCountChanged(Count());
}

void ChargeListManager::Activate() {
  if (active || Count() == 0) return;
  active = true;
  StartCoroutine(DrainRoutine(), kDrainRoutineName);
  if (audioSource && switchOnSound) audioSource->PlayOneShot(switchOnSound.get());
  SwitchDevice(true);
}

void ChargeListManager::Deactivate() {
  if (!active) return;
  // The front record keeps what is left in it, so the next Activate goes on from there.
  StopCoroutine(kDrainRoutineName);
  active = false;
  if (audioSource && switchOffSound) audioSource->PlayOneShot(switchOffSound.get());
  SwitchDevice(false);
  onEmptied();
}

void ChargeListManager::SwitchDevice(bool running) {
  if (device) {
    if (auto* a = device->GetComponent<engine::Light>()) a->SetEnabled(running);
    if (auto* b = device->GetComponent<engine::Renderer>()) b->SetEnabled(!running);
    const int quality = PlayerPrefs::GetInt(LevelFlowKeys::kQualityKey);
    if (quality == 1 || quality == 2)
      if (auto* c = device->GetComponent<engine::Animation>()) c->SetEnabled(!running);
  }
  for (const auto& shown : {activeObject1, activeObject2, activeObject3, activeObject4, activeObject5})
    if (shown) shown->SetActive(running);
  if (inactiveObject) inactiveObject->SetActive(!running);
}

void ChargeListManager::Save() const {
  PlayerPrefs::SetFloat(SavedKeys::kChargeTotalTimeKey, totalActiveTime);
  PlayerPrefs::SetInt(SavedKeys::kChargeCountKey, Count());
  // Only the front record's value is stored, as the others are loaded as full. With a maximum of
  // 200, three records with 50 s left in the first come back as 50, 200 and 200. An empty list
  // leaves the old value in the store, where Load skips it because the count is 0.
  if (!records.empty()) PlayerPrefs::SetFloat(SavedKeys::kChargeHeadValueKey, records.front().value);
  PlayerPrefs::Save();
}

void ChargeListManager::Load() {
  if (PlayerPrefs::HasKey(SavedKeys::kChargeCountKey)) {
    int n = PlayerPrefs::GetInt(SavedKeys::kChargeCountKey);
    if (n > kMaxLoadedRecords) {
      engine::Debug::LogWarning(kCountClampedWarning + std::to_string(kMaxLoadedRecords));
      n = kMaxLoadedRecords;
    }
    if (n > 0) {
      std::deque<ChargeRecord> loaded(static_cast<size_t>(n));
      loaded.front().value = PlayerPrefs::GetFloat(SavedKeys::kChargeHeadValueKey);
      records = std::move(loaded);
    }
  }
  if (PlayerPrefs::HasKey(SavedKeys::kChargeTotalTimeKey))
    totalActiveTime = PlayerPrefs::GetFloat(SavedKeys::kChargeTotalTimeKey);
}

// Clears the store only; a live manager keeps its records and can save them again.
void ChargeListManager::Delete() {
  for (const char* key : {SavedKeys::kChargeHeadValueKey, SavedKeys::kChargeCountKey, SavedKeys::kChargeTotalTimeKey})
    if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
  PlayerPrefs::Save();
}

engine::Coroutine ChargeListManager::DrainRoutine() {
  for (;;) {
    if (records.empty()) break;
    // Taken anew on each pass and not used after the wait, as the list may change between frames.
    ChargeRecord& head = records.front();
    if (head.value > 0) {
      const float dt = engine::Time::deltaTime();
      totalActiveTime += dt;
      onTotalTimeChanged(totalActiveTime);
      // May end just below zero: 0.01 s left and a frame of 0.02 s give -0.01. The excess is not
      // taken from the next record, which starts draining in the same frame that drops this one.
      head.value -= dt;
      onPercentChanged(head.Percent());
      co_await engine::NextFrame();
      continue;
    }
    records.pop_front();
    onCountChanged(Count());
  }
  active = false;
  onEmptied();
  SwitchDevice(false);
  if (audioSource && switchOffSound) audioSource->PlayOneShot(switchOffSound.get());
}

LANTERN_REGISTER(ChargeListManager) {
  LANTERN_FIELD(totalActiveTime);
  LANTERN_FIELD(active);
  LANTERN_FIELD(device);
  LANTERN_FIELD(activeObject1);
  LANTERN_FIELD(activeObject2);
  LANTERN_FIELD(activeObject3);
  LANTERN_FIELD(activeObject4);
  LANTERN_FIELD(inactiveObject);
  LANTERN_FIELD(activeObject5);
  LANTERN_FIELD(audioSource);
  LANTERN_FIELD(switchOnSound);
  LANTERN_FIELD(switchOffSound);
  LANTERN_CALLABLE(Activate);
  LANTERN_CALLABLE(Deactivate);
  // A device aimed at takes tag A: its use switches it on, its action off.
  LANTERN_CALLABLE_ALIAS(Activate, engine::UseMessages::kUse);
  LANTERN_CALLABLE_ALIAS(Deactivate, engine::UseMessages::kActionA);
  t.Method<&ChargeListManager::DrainRoutine>(kDrainRoutineName);
}

LANTERN_STATIC_RESET(ChargeListManager) {
  ChargeListManager::Instance = nullptr;
  // Also class-wide, and used by new records as their starting value.
  ChargeRecord::Max = 200.0f;
}

}  // namespace progress
