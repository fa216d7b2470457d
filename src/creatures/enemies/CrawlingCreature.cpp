/*
 * Casts short rays from sensor objects every frame and turns or moves the body by what they find.
 * Update first crawls or hangs, then makes a random draw that may change the speed, turn the body
 * or begin a strand; FixedUpdate adds the press force while grounded is set. The hanging flag
 * picks the way of moving, and grounded, worked out anew in each crawl frame, also decides
 * gravity. Start has to come first, because the scale it draws sets the ray lengths and its speed
 * sets the steps and the clip rate.
 */
#include "creatures/enemies/CrawlingCreature.h"

#include "engine/animation/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"

namespace creatures {

using engine::Random;
using engine::Time;
using engine::Vector3;

// Looked up afresh on each call; a missing model or Animation gives null too, so callers need just
// one test.
engine::AnimationState* CrawlingCreature::Clip(const char* name) const {
  engine::Animation* animation = model ? model->GetComponent<engine::Animation>() : nullptr;
  return animation ? (*animation)[name] : nullptr;
}

void CrawlingCreature::Play(const char* clip) const {
  if (Clip(clip) != nullptr) model->GetComponent<engine::Animation>()->Play(clip);
}

void CrawlingCreature::MatchClipSpeed(const char* clip) const {
  // Bigger bodies stride further, so their clip runs slower: speed 3 gives a rate of 3 at scale 2
  // and 1.5 at scale 4. The scale must not be 0.
  if (engine::AnimationState* state = Clip(clip)) state->SetSpeed(speed / (scale * 0.5f));
}

void CrawlingCreature::Start() {
  scale = Random::Range(minScale, maxScale);
  transform()->SetLocalScale(Vector3::one() * scale);
  speed = Random::Range(minSpeed, maxSpeed);
  if (Clip(kWalkClip) != nullptr) {
    Play(kWalkClip);
    MatchClipSpeed(kWalkClip);
  } else {
    engine::Debug::Log(kNoWalkClipLine);
    if (strandsEnabled) engine::Debug::Log(kNoHangClipLine);
  }
}

void CrawlingCreature::Update() {
  Crawl();
  RandomAction();
}

// The ray grows with the body: a share of 0.3 at scale 2 reaches 0.6 units. Pass null for hit when
// a yes or no is enough. The sensor is used without a test, so all four must be assigned.
bool CrawlingCreature::Sense(const engine::Ref<engine::GameObject>& sensor, float share,
                             engine::RaycastHit* hit) const {
  engine::Transform* t = sensor->transform();
  if (hit != nullptr) return engine::Physics::Raycast(t->position(), t->forward(), *hit, scale * share);
  return engine::Physics::Raycast(t->position(), t->forward(), scale * share);
}

// Can run three times in one crawl frame, and the steps add up: with the edge, step and surface
// rays all hitting, the body moves at 0.5 + 0.2 + 1 = 1.7 times its speed.
void CrawlingCreature::Advance(float share) {
  engine::Transform* t = transform();
  t->SetPosition(t->position() + t->forward() * (speed * share * Time::deltaTime()));
  grounded = true;
}

void CrawlingCreature::Crawl() {
  if (strandsEnabled && hanging) return Hang();
  // Cleared so that a ray has to prove contact again this frame; the gravity switch below reads
  // the outcome.
  grounded = false;
  engine::Transform* t = transform();
  if (Sense(frontSensor, kFrontRay, &sensorHit)) {
    // An object with the tag still counts as ground, it just causes no turn. The turn comes before
    // the other rays, which are therefore cast from the tilted body.
    if (!sensorHit.transform()->CompareTag(kNotClimbedTag)) t->Rotate({kClimbDegrees, 0, 0});
    grounded = true;
  }
  if (Sense(edgeSensor, kEdgeRay, &sensorHit))
    Advance(kEdgeShare);
  else
    t->Rotate({kBendDegrees, 0, 0});
  if (Sense(stepSensor, kStepRay, nullptr)) Advance(kStepShare);
  if (Sense(surfaceSensor, kSurfaceRay, nullptr)) Advance(1);
  // It falls when it touches nothing.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetUseGravity(!grounded);
  // Repeated every frame because RandomAction may have changed the speed since.
  MatchClipSpeed(kWalkClip);
}

void CrawlingCreature::Hang() {
  engine::Transform* t = transform();
  Vector3 at = t->position();
  if (strand) {
    engine::Transform* s = strand->transform();
    s->SetLocalScale({kStrandThickness, Vector3::Distance(strandAnchor, at) * 0.5f, kStrandThickness});
    // With the anchor at height 10 and the body at 6, the strand's centre is at 8. The body then
    // takes this midpoint's x and z, so a sideways drift of 0.4 shrinks to 0.2 in this frame.
    s->SetPosition((at + strandAnchor) * 0.5f);
    // Kept under the anchor.
    t->SetPosition({s->position().x, at.y, s->position().z});
  }
  t->SetRotation(hangRotation);
  // Moves in the parent's space, not along the body's own axes, so being upside down does not
  // reverse the descent.
  t->SetLocalPosition(t->localPosition() + Vector3::down() * (speed * Time::deltaTime()));

  float height = t->position().y;
  // The reference moves only when the height leaves the band: from 5.0, a height of 4.95 counts as
  // still, while 4.85 restarts the count.
  if (engine::Mathf::Abs(height - referenceHeight) < kStillBand) {
    if (++stillFrames > kStillFrames) LetGo();
  } else {
    stillFrames = 0;
    referenceHeight = height;
  }
  // Tested again because the still count may have ended the hang just above, and LetGo must not
  // run twice.
  if (hanging && Sense(surfaceSensor, kSurfaceRay, nullptr)) LetGo();
  MatchClipSpeed(kHangClip);
}

void CrawlingCreature::LetGo() {
  if (strand) engine::Object::Destroy(strand.get());
  hanging = false;
  grounded = true;
  Play(kWalkClip);
}

void CrawlingCreature::RandomAction() {
  // With the default 100 the draw is 1 to 99, so each action has a chance of 1 in 99 per frame.
  // Below 5 the strand action is never drawn.
  int r = Random::Range(1, actionRange);
  // The factor cancels the divisor in MatchClipSpeed: a draw of 1.5 at scale 4 gives speed 3 and a
  // clip rate of 1.5.
  if (r == 1) speed = Random::Range(minSpeed, maxSpeed) * scale * 0.5f;
  if (hanging) return;
  engine::Transform* t = transform();
  if (r == 2) {
    t->Rotate({0, static_cast<float>(Random::Range(-20, -1)), 0});
  } else if (r == 3) {
    t->Rotate({0, static_cast<float>(Random::Range(1, 20)), 0});
  } else if (r == 4 && strandsEnabled) {
    // Only with the surface sensor pointing straight up, under a ceiling.
    if (Vector3::Distance(Vector3::up(), surfaceSensor->transform()->forward()) <= 0.2f) StartStrand();
  }
}

void CrawlingCreature::StartStrand() {
  if (!strandPrefab) {
    engine::Debug::LogWarning(kNoStrandPrefabLine);
    return;
  }
  engine::Transform* t = transform();
  strandAnchor = t->position();
  strand = engine::Object::Instantiate(strandPrefab.get(), strandAnchor, engine::Quaternion::identity());
  strand->SetName(kStrandName);
  strand->transform()->SetPosition((t->position() + strandAnchor) * 0.5f);
  strand->transform()->SetLocalScale({kStrandThickness, 0.01f, kStrandThickness});
  hanging = true;
  grounded = false;
  Play(kHangClip);
  t->Rotate({180, 0, 0});  // turning over to hang
  // Stored after the flip, since Hang sets this rotation every frame and would otherwise turn the
  // body back over.
  hangRotation = t->rotation();
}

void CrawlingCreature::FixedUpdate() {
  if (!grounded) return;
  // The force follows the body's own axes, so it points into a wall or ceiling as well as a floor.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->AddRelativeForce({0, kPressForce, 0});
}

void CrawlingCreature::DrawRay(const engine::Ref<engine::GameObject>& sensor, float share) const {
  if (!sensor) return;
  engine::Transform* t = sensor->transform();
  engine::Gizmos::DrawLine(t->position(), t->position() + t->forward() * (scale * share));
}

void CrawlingCreature::OnDrawGizmos() {
  DrawRay(frontSensor, kFrontRay);
  DrawRay(edgeSensor, kEdgeRay);
  DrawRay(stepSensor, kStepRay);
  DrawRay(surfaceSensor, kSurfaceRay);
  Vector3 at = transform()->position();
  engine::Gizmos::DrawLine(at, at + Vector3::up() * (scale * kHeightMarker));
}

// Start draws speed and scale anew, so values set in these two fields beforehand do not last.
LANTERN_REGISTER(CrawlingCreature) {
  LANTERN_FIELD(model);
  LANTERN_FIELD(frontSensor);
  LANTERN_FIELD(stepSensor);
  LANTERN_FIELD(surfaceSensor);
  LANTERN_FIELD(edgeSensor);
  LANTERN_FIELD(maxSpeed);
  LANTERN_FIELD(minSpeed);
  LANTERN_FIELD(maxScale);
  LANTERN_FIELD(minScale);
  LANTERN_FIELD(strandsEnabled);
  LANTERN_FIELD(strandPrefab);
  LANTERN_FIELD(actionRange);
  LANTERN_FIELD(grounded);
  LANTERN_FIELD(speed);
  LANTERN_FIELD(scale);
  LANTERN_FIELD(hanging);
  LANTERN_FIELD(strandAnchor);
  LANTERN_FIELD(strand);
  LANTERN_FIELD(referenceHeight);
  LANTERN_FIELD(stillFrames);
  LANTERN_FIELD(hangRotation);
}

}  // namespace creatures
