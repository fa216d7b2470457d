#pragma once
// The powered device's charges: a first-in first-out list of ChargeRecords. While the device runs
// the first record drains by frame time; emptied records drop out, and the device switches off
// when the last is used up. The list is saved and restored through the preferences store.
//
// The device object carries the three switched components: its Light (on while running), its
// Renderer (on while off) and its Animation, which is switched off while running at the quality
// settings 1 and 2.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/reflection/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "progress/flashlight/ChargeListDisplay.h"
#include "progress/flashlight/ChargeRecord.h"

#include <deque>

namespace progress {

class ChargeListManager : public engine::Behaviour {
  LANTERN_OBJECT(ChargeListManager, engine::Behaviour)

  static constexpr const char* kDrainRoutineName = "DrainRoutine";
  // A stored count above this is taken as damage in the store: 200 s each, it is over five days.
  static constexpr int kMaxLoadedRecords = 2500;
  static constexpr const char* kCountClampedWarning = "Stored charge count is out of range; clamped to ";

  // The current scene's manager.
  static inline engine::Ref<ChargeListManager> Instance;

  std::deque<ChargeRecord> records;
  float totalActiveTime = 0.0f;
  bool active = false;
  ChargeListDisplay display;
  engine::Delegate<void(int)> onCountChanged;
  engine::Delegate<void(float)> onTotalTimeChanged;
  engine::Delegate<void(float)> onPercentChanged;
  engine::Delegate<void()> onEmptied;
  engine::Ref<engine::GameObject> device;
  engine::Ref<engine::GameObject> activeObject1;
  engine::Ref<engine::GameObject> activeObject2;
  engine::Ref<engine::GameObject> activeObject3;
  engine::Ref<engine::GameObject> activeObject4;
  engine::Ref<engine::GameObject> inactiveObject;
  engine::Ref<engine::GameObject> activeObject5;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> switchOnSound;
  engine::Ref<engine::AudioClip> switchOffSound;

  void Awake() override;
  void Start() override;

  int Count() const { return static_cast<int>(records.size()); }
  bool CanActivate() const { return !active && Count() > 0; }
  void Add(const ChargeRecord& record);
  void Activate();
  void Deactivate();
  void Save() const;
  void Load();
  static void Delete();

  engine::Coroutine DrainRoutine();

 private:
  // Running or off: the device's components, the shown objects and the sound.
  void SwitchDevice(bool running);
};

}  // namespace progress
