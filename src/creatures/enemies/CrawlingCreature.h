#pragma once
// A small ambient creature that crawls over floors, walls and ceilings without a navigation mesh.
// Four sensor objects on its body cast short rays along their forward directions: the front ray
// finds what to climb, the edge ray finds the surface ahead (without it the creature bends down
// over the edge), the step and surface rays drive it on slowly and at full speed, and a small force
// presses it onto what it touches. Each one draws a size and a speed at start, its walk clip is
// sped up to match, and every frame it may change its speed or turn a little. With strands on,
// under a ceiling it may let itself down on a strand, which lengthens as it descends until it
// touches something or stands still, when it lets go and crawls on.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace creatures {

class CrawlingCreature : public engine::Behaviour {
  LANTERN_OBJECT(CrawlingCreature, engine::Behaviour)

  static constexpr const char* kWalkClip = "walk";
  static constexpr const char* kHangClip = "hang";
  // What bears this tag is never climbed.
  static constexpr const char* kNotClimbedTag = "NotClimbed";
  static constexpr const char* kStrandName = "Strand";
  static constexpr const char* kNoWalkClipLine = "Crawling creature: its model has no walk clip";
  static constexpr const char* kNoHangClipLine = "Crawling creature: strands are on; its model needs a hang clip too";
  static constexpr const char* kNoStrandPrefabLine = "Crawling creature: strands are on but there is no strand prefab";

  // Ray lengths as shares of the creature's size, the climb and bend per frame in degrees, and the
  // share of the speed each ray drives it on by.
  static constexpr float kFrontRay = 0.3f, kEdgeRay = 0.3f, kStepRay = 0.25f, kSurfaceRay = 0.4f;
  // The editor marker of its height, as a share of its size.
  static constexpr float kHeightMarker = 0.3f;
  static constexpr float kClimbDegrees = -15, kBendDegrees = 8;
  static constexpr float kEdgeShare = 0.5f, kStepShare = 0.2f;
  // While hanging: it has stood still once its height stayed within kStillBand for more than
  // kStillFrames frames.
  static constexpr float kStillBand = 0.1f;
  static constexpr int kStillFrames = 100;
  static constexpr float kStrandThickness = 0.02f;
  // The push onto the surface while grounded, in the creature's own space.
  static constexpr float kPressForce = -2;

  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::GameObject> frontSensor;
  engine::Ref<engine::GameObject> stepSensor;
  engine::Ref<engine::GameObject> surfaceSensor;
  engine::Ref<engine::GameObject> edgeSensor;
  float maxSpeed = 3.0f;
  float minSpeed = 0.1f;
  float maxScale = 4.0f;
  float minScale = 0.5f;
  bool strandsEnabled = false;
  // Stretched to show the strand: its y scale is half the strand's length, so a shape two units
  // long along y (the cylinder primitive) spans it exactly.
  engine::Ref<engine::GameObject> strandPrefab;
  int actionRange = 100;  // upper bound (exclusive) of the per-frame action draw
  bool grounded = false;
  float speed = 6.0f;
  float scale = 1.0f;
  engine::RaycastHit sensorHit;
  bool hanging = false;
  engine::Vector3 strandAnchor;
  engine::Ref<engine::GameObject> strand;
  float referenceHeight = 0;
  int stillFrames = 0;
  engine::Quaternion hangRotation = engine::Quaternion::identity();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  // Each sensor's ray, and its height above its position.
  void OnDrawGizmos() override;

 private:
  void Crawl();
  void Hang();
  void RandomAction();
  void StartStrand();
  void LetGo();
  bool Sense(const engine::Ref<engine::GameObject>& sensor, float share, engine::RaycastHit* hit) const;
  void DrawRay(const engine::Ref<engine::GameObject>& sensor, float share) const;
  void Advance(float share);
  // The model's state of that clip, or null.
  engine::AnimationState* Clip(const char* name) const;
  void Play(const char* clip) const;
  void MatchClipSpeed(const char* clip) const;
};

}  // namespace creatures
