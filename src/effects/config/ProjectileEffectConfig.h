#pragma once
// The settings record and event source of one visual effect (a projectile, a beam, an impact): it
// sits on the effect's root or above its scripts, holds the flight settings that movers and beams
// read and the run-time switch `effectActive` that faders follow, and is the one place a collision
// is reported. After a report it switches prepared objects off and on, tells its subscribers, and
// deactivates or destroys the effect by its after-collision mode. Effects are reused: a
// deactivated effect runs again when its root is activated.

#include "effects/config/EffectCollisionInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

#include <array>
#include <cstddef>

namespace effects {

class ProjectileEffectConfig : public engine::Behaviour {
  LANTERN_OBJECT(ProjectileEffectConfig, engine::Behaviour)

 public:
  // Each switch list holds at most this many entries.
  static constexpr int kListCapacity = 100;

  // What each `afterCollision` value does; any value not named here does nothing.
  static constexpr int kDeactivateAfterFirstCollision = 0;
  static constexpr int kDestroyAfterEachCollision = 1;
  static constexpr int kDestroyAfterStart = 2;

  // The names of the operations run as delayed calls.
  static constexpr const char* kSwitchOffNext = "SwitchOffNext";
  static constexpr const char* kSwitchOnNext = "SwitchOnNext";
  static constexpr const char* kDeactivate = "Deactivate";

  // What an effect script logs when it finds no settings (two wordings) or no target to follow.
  static constexpr const char* kMissingSettings = "No ProjectileEffectConfig found above this effect script";
  static constexpr const char* kMissingSettingsGround =
      "The ground effect needs a ProjectileEffectConfig on an object above it";
  static constexpr const char* kMissingTarget =
      "The effect should follow a target, but its ProjectileEffectConfig has none";

  // The designer's help for each setting; there is no settings editor to show them.
  static constexpr const char* kEffectTypeTip = "Type of the effect";
  static constexpr const char* kColliderRadiusTip =
      "The radius of the collider is required to correctly calculate the collision point. For example, if the "
      "radius 0.5m, then the position of the collision is shifted on 0.5m relative motion vector.";
  static constexpr const char* kAoeRadiusTip = "The radius of the \"Area Of Damage (AOE)\"";
  static constexpr const char* kUseMotionVectorTip =
      "Get the position of the movement of the motion vector, and not to follow to the target.";
  static constexpr const char* kTargetTip = "A projectile will be moved to the target (any object)";
  static constexpr const char* kMotionVectorTip = "Motion vector for the projectile (eg Vector3.Forward)";
  static constexpr const char* kSpeedTip = "The speed of the projectile";
  static constexpr const char* kMoveUntilTargetReachedTip =
      "Should the projectile have move to the target, until the target not reaches?";
  static constexpr const char* kFlightDistanceTip =
      "Distance flight of the projectile, after which the projectile is deactivated and call a collision event "
      "with a null value \"RaycastHit\"";
  static constexpr const char* kEffectActiveTip =
      "Allows you to smoothly activate / deactivate effects which have an indefinite lifetime";
  static constexpr const char* kAfterCollisionTip =
      "Whether to deactivate or destroy the effect after a collision. Deactivation allows you to reuse the "
      "effect without instantiating, using \"effect.SetActive (true)\"";
  static constexpr const char* kDeactivateDelayTip =
      "Delay before deactivating effect. (For example, after effect, some particles must have time to disappear).";
  static constexpr const char* kDestroyDelayTip =
      "Delay before deleting effect. (For example, after effect, some particles must have time to disappear).";
  static constexpr const char* kLayerMaskTip = "Allows you to adjust the layers, which can interact with the projectile.";

  // Scene data only: no script reads it.
  int effectType = 0;
  float colliderRadius = 0.2f;
  float aoeRadius = 0;
  bool useMotionVector = false;
  engine::Ref<engine::GameObject> target;
  engine::Vector3 motionVector{0, 0, 1};
  float speed = 1;
  bool moveUntilTargetReached = false;
  float flightDistance = 20;
  bool effectActive = true;
  int afterCollision = 3;
  float deactivateDelay = 4;
  float destroyDelay = 10;
  engine::LayerMask layerMask = -1;

  EffectCollisionHandler Collided;
  EffectDeactivationHandler Deactivated;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnCollision(const EffectCollisionInfo& info);
  // Tells the subscribers while the object is still active, then deactivates it.
  void Deactivate();
  // Throws IndexOutOfRangeException, storing nothing, once the list holds kListCapacity entries.
  void AddSwitchOff(engine::GameObject* object, float delay);
  void AddSwitchOn(engine::GameObject* object, float delay);
  void SwitchOffNext();
  void SwitchOnNext();

  int switchOffCount() const { return switch_off_.count; }
  int switchOnCount() const { return switch_on_.count; }
  int switchOffCursor() const { return switch_off_.cursor; }
  int switchOnCursor() const { return switch_on_.cursor; }
  bool deactivationScheduled() const { return deactivation_scheduled_; }

 private:
  // Objects are switched in list order by a cursor, while their delays fall due in time order.
  struct SwitchList {
    std::array<engine::Ref<engine::GameObject>, kListCapacity> objects;
    std::array<float, kListCapacity> delays{};
    int count = 0;
    int cursor = 0;

    void Add(engine::GameObject* object, float delay);
    // Switches the object at the cursor (a destroyed one is left alone) and moves the cursor on.
    void SwitchNext(bool active);
    void SetAll(bool active);
  };

  SwitchList switch_off_;
  SwitchList switch_on_;
  bool deactivation_scheduled_ = false;
};

// The config every effect script uses: searched in the hierarchy of each parent in turn (the
// parent first, then its descendants depth-first, active objects only), so a sibling subtree's
// config can answer. A script on an object without a parent finds none, even on its own object.
ProjectileEffectConfig* FindEffectConfig(const engine::Transform* own);

}  // namespace effects
