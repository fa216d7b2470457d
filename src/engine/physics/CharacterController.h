#pragma once
// A walking body that moves only when told to: Move sweeps its upright capsule through the world
// and slides along what it meets, climbs steps up to stepOffset, treats slopes steeper than
// slopeLimit as walls and reports where it touched. Forces and rigid bodies do not move it; it
// tells its object's behaviours what it hit (OnControllerColliderHit) so that they can push.
// Its capsule keeps skinWidth of room to everything it collides with.

#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

class CharacterController;
class Rigidbody;
class GameObject;
class Transform;

// Where the last Move touched something (bits).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

// One contact of a Move, as OnControllerColliderHit receives it.
class ControllerColliderHit {
 public:
  CharacterController* controller() const { return controller_.get(); }
  Collider* collider() const { return collider_.get(); }
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
  Vector3 point() const { return point_; }
  Vector3 normal() const { return normal_; }
  // The direction of the part of the move that met the collider (unit length).
  Vector3 moveDirection() const { return move_direction_; }
  // How far the controller had travelled in this Move when it met the collider.
  float moveLength() const { return move_length_; }

 private:
  friend class CharacterController;
  Ref<CharacterController> controller_;
  Ref<Collider> collider_;
  Vector3 point_;
  Vector3 normal_;
  Vector3 move_direction_;
  float move_length_ = 0;
};

class CharacterController : public Collider {
  LANTERN_OBJECT(CharacterController, Collider)

  static constexpr const char* kInactiveMoveError = "CharacterController.Move called on inactive controller";

  // Moves by `motion` (world units) with collide-and-slide; returns where it touched.
  CollisionFlags Move(const Vector3& motion);
  // Moves horizontally at `speed` (units per second) for this frame's delta time, with gravity
  // accumulated while airborne; returns isGrounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return Any(collision_flags_ & CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collision_flags_; }
  // The displacement of the last Move divided by that frame's delta time.
  Vector3 velocity() const { return velocity_; }

  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    Changed();
  }
  float height() const { return height_; }
  void SetHeight(float h) {
    height_ = h;
    Changed();
  }
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) {
    center_ = c;
    Changed();
  }
  float stepOffset() const { return step_offset_; }
  void SetStepOffset(float s) {
    step_offset_ = s;
    Changed();
  }
  // Degrees from the horizontal.
  float slopeLimit() const { return slope_limit_; }
  void SetSlopeLimit(float s) {
    slope_limit_ = s;
    Changed();
  }
  float skinWidth() const { return skin_width_; }
  void SetSkinWidth(float s) {
    skin_width_ = s;
    Changed();
  }
  float minMoveDistance() const { return min_move_distance_; }
  void SetMinMoveDistance(float d) {
    min_move_distance_ = d;
    Changed();
  }

  ShapeDesc Describe() const override;

 private:
  struct Sweeper;
  struct Pass;
  CollisionFlags MoveOnce(const Vector3& start, const Vector3& motion, float step, Vector3& end, Pass& pass);

  float radius_ = 0.5f;
  float height_ = 2;
  Vector3 center_;
  float step_offset_ = 0.3f;
  float slope_limit_ = 45;
  float skin_width_ = 0.08f;
  float min_move_distance_ = 0.001f;

  CollisionFlags collision_flags_ = CollisionFlags::None;
  Vector3 velocity_;
  float simple_move_fall_ = 0;  // downward speed SimpleMove has gathered while airborne
  Sweeper* sweeper_ = nullptr;  // during Move only
};

}  // namespace engine
