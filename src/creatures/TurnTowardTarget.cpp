/*
 * Looks the player up by tag on waking, at start and again in every update, then rotates the
 * object part of the way to him. Because of the repeated lookup, a target assigned from elsewhere
 * lasts only until the next one.
 */
#include "creatures/TurnTowardTarget.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace creatures {

LANTERN_REGISTER(TurnTowardTarget) {
  LANTERN_FIELD(turnSpeed);
  LANTERN_FIELD(own);
  LANTERN_FIELD(target);
}

void TurnTowardTarget::FindTarget() {
  engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag);
  target = player != nullptr ? player->transform() : nullptr;
}

void TurnTowardTarget::Awake() {
  own = transform();
  FindTarget();
}

// The player may have arrived since the object woke.
void TurnTowardTarget::Start() { FindTarget(); }

void TurnTowardTarget::Update() {
  FindTarget();
  if (!target || !own) {
    engine::Debug::LogWarning(kNoPlayerWarning);
    return;
  }
  // The factor is frame time times speed: 1/1200 s at 600 gives 0.5, half the remaining turn. The
  // direction keeps its height difference, so the object also tilts.
  own->SetRotation(engine::Quaternion::Slerp(own->rotation(),
                                             engine::Quaternion::LookRotation(target->position() - own->position()),
                                             engine::Time::deltaTime() * turnSpeed));
}

}  // namespace creatures
