#pragma once
// An item lying in the world that a tagged player takes by walking into its trigger. It spins or
// faces the camera and bobs; taken, it plays its give sound and shows a text on the HUD, and then
// disappears for good or comes back after a delay, growing back to size; refused, it plays its
// fail sound and shows its fail text once per stay. This base gives its item by name through the
// hub's give-item attempt (AddItem, also: GiveItem), which the name-keyed inventory answers; its
// subclasses change what giving means. The HUD text goes as the first-person hub's HudText (also:
// HudNotice).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "framework/PlayerEventHub.h"
#include "framework/TimerHandle.h"

#include <string>
#include <vector>

namespace gameplay {

class WorldPickup : public engine::Behaviour {
  LANTERN_OBJECT(WorldPickup, engine::Behaviour)

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kDefaultItemName = "Token";
  static constexpr const char* kDefaultGiveText = "Picked up";
  static constexpr const char* kDefaultFailText = "Can't carry any more";
  static constexpr float kRandomPhase = -1;
  // The give sound's placing in the world.
  static constexpr float kSoundMinDistance = 3;
  static constexpr float kSoundMaxDistance = 150;
  // The bob's angular speed per unit of BobFrequency.
  static constexpr float kBobSpeedFactor = 10;

  // Caches, filled on start.
  engine::Ref<engine::Transform> Transform;
  engine::Ref<engine::Rigidbody> Body;
  engine::Ref<engine::AudioSource> Audio;

  // Settings.
  std::string ItemName = kDefaultItemName;
  std::vector<std::string> AllowedTags;  // empty: the player tag
  engine::Ref<framework::PlayerEventHub> Recipient;  // of the last object that entered
  std::string GiveText = kDefaultGiveText;
  std::string FailText = kDefaultFailText;
  engine::Vector3 SpawnPosition;
  engine::Vector3 SpawnScale;
  bool FaceCamera = false;  // copy the main camera's turn instead of spinning
  engine::Vector3 Spin;     // degrees per second
  float BobAmount = 0;
  float BobFrequency = 0;
  float BobPhase = kRandomPhase;  // seconds; kRandomPhase draws one on start and on every respawn
  engine::Vector3 LaunchImpulse;  // given once on start to a pickup with a rigid body
  float LaunchTorque = 0;
  float RespawnDelay = 10;  // seconds; 0 destroys the pickup once taken
  float RegrowTime = 0;     // time constant of growing back; 0 for a pickup with a rigid body
  float RemoveAfter = 0;    // seconds after start to remove it, taken or not; 0 never
  engine::Ref<engine::AudioClip> GiveSound;
  engine::Ref<engine::AudioClip> FailSound;
  engine::Ref<engine::AudioClip> ReappearSound;
  bool GivePitchByTimeScale = true;
  bool FailPitchByTimeScale = true;
  bool RespawnPitchByTimeScale = true;

  // State.
  bool Taken = false;
  bool FailNotified = false;
  framework::TimerHandle RespawnTimer;
  engine::Ref<engine::Transform> CameraTransform;

  void Start() override;
  void Update() override;
  virtual void Animate();
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  // Whether the recipient takes the item.
  virtual bool OfferItem(framework::PlayerEventHub* recipient);
  // Deactivated until the respawn, or destroyed when it never comes back.
  virtual void Remove();
  virtual void Respawn();

 protected:
  // Sends a text to the recipient's HUD, when its hub has one.
  static void ShowOnHud(framework::PlayerEventHub* recipient, const std::string& text);
  static float PitchFor(bool byTimeScale);
  void SetSolidCollidersEnabled(bool enabled);
  // Kinematic, with only the triggers left enabled.
  void FreezeBody();

 private:
  void DrawPhase();
  bool random_phase_ = false;
};

}  // namespace gameplay
