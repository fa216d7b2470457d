#pragma once

// The first-person player the player tests put together by hand, and the floor it stands on.
// The rig stops short of waking the player: each fixture adds its own components in the order its
// wake-up depends on, adds the eye if it wants one, and then activates the object itself.

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine
namespace framework {
class FirstPersonEventHub;
}
namespace player {
class FirstPersonCamera;
}

namespace player_test_rig {

// A box `side` wide and deep and 1 high, whose top is at y = 0.
engine::GameObject* Floor(const char* name, float side);

struct FirstPersonRig {
  // An inactive object with a 1.8 high character controller and then the hub, the first two
  // components of every first-person player in these tests.
  static FirstPersonRig Begin(const char* name);

  // A child at the root's origin holding the engine camera and then the first-person camera.
  player::FirstPersonCamera* AddEye(const char* name) const;

  engine::GameObject* object = nullptr;
  engine::CharacterController* controller = nullptr;
  framework::FirstPersonEventHub* hub = nullptr;
};

}  // namespace player_test_rig
