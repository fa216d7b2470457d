#pragma once
// A character that walks the navigation mesh: given a destination it finds a path and follows it
// with its own steering, turning toward the path's next corner no faster than its acceleration
// allows, slowing so that it halts within its stopping distance of the end, kept on the mesh's
// surface, and turning its transform toward where it goes. Off-mesh links on the path are crossed
// in a straight line at its speed. Agents move once a frame, after Update and the coroutines and
// before LateUpdate, by the scaled frame time, starting from wherever scripts put the transform.
// Paths are found at once. Agents do not avoid one another. Its radius is the one the scene's
// mesh was baked for.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {

// The link an agent is crossing: where the crossing starts and where it ends.
struct OffMeshLinkData {
  Vector3 startPos;
  Vector3 endPos;
};

class NavMeshAgent : public Behaviour {
  LANTERN_OBJECT(NavMeshAgent, Behaviour)

  static constexpr const char* kNotOnMeshFormat = "{}: not on a navigation mesh; the agent stays where it is";

  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v; }
  float angularSpeed() const { return angular_speed_; }  // degrees per second
  void SetAngularSpeed(float v) { angular_speed_ = v; }
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float v) { acceleration_ = v; }
  float stoppingDistance() const { return stopping_distance_; }
  void SetStoppingDistance(float v) { stopping_distance_ = v; }
  float height() const { return height_; }
  void SetHeight(float v) { height_ = v; }
  bool updateRotation() const { return update_rotation_; }
  void SetUpdateRotation(bool v) { update_rotation_ = v; }

  // False (and the old path kept) when the agent is not on a mesh or the destination lies off it.
  bool SetDestination(const Vector3& target);
  // Halts where it is, keeping its path; Resume goes on along it.
  void Stop();
  void Resume();

  // Along the path from the agent to its end, measured across (heights left out); 0 without a path.
  float remainingDistance() const;
  bool pathPending() const { return false; }
  bool hasPath() const;
  bool isOnOffMeshLink() const;
  // Zero points while it crosses none.
  OffMeshLinkData currentOffMeshLinkData() const;
  // What the agent moved by in its last step, per second.
  Vector3 velocity() const;

  // The frame's step for every enabled agent, by `deltaTime` seconds of scaled time.
  static void MoveAll(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Runtime;
  bool Place(bool warn);
  void Move(float deltaTime);
  // The steps of a move: crossing a link, taking up a script's move, walking the path.
  void CrossLink(float deltaTime);
  void FollowTransform();
  void Steer(float deltaTime);
  void PutAt(const Vector3& at, float deltaTime);
  void Turn(float deltaTime);

  float speed_ = 3.5f;
  float angular_speed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stopping_distance_ = 0.0f;
  float height_ = 2.0f;
  bool update_rotation_ = true;
  std::unique_ptr<Runtime> run_;
};

}  // namespace engine
