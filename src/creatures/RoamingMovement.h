#pragma once
// How a roaming creature moves on its own: across off-mesh links with a timed jump clip, turning
// toward whoever hurt it, levelling before an attack, its three move modes while the player is in
// its trigger sphere but unseen (stand, random points, a closed waypoint loop), the pause at each
// point reached, and its flight at low health.

#include "creatures/RoamingPresentation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"

#include <cmath>
#include <iterator>

namespace creatures::roaming {

enum MoveMode { kStand = 0, kRandomPoints = 1, kWaypoints = 2 };

// Paths of roam and flee points keep to walkable ground: no links.
inline constexpr int kWalkableAreaMask = 1 << engine::NavMesh::kWalkableArea;
// A creature whose flee points all lie out of reach gives up after this many draws.
inline constexpr int kMaxFleeDraws = 16;
// Turning after a hit ends within this many degrees of the target.
inline constexpr float kTurnDoneDegrees = 20;

inline const char* const kWaitAtPointRoutine = "WaitAtPointRoutine";

// On a link the agent crosses at the link speed, the jump clip spans the crossing, and the jump
// sound plays once per link on a quietened source.
template <class C>
void CrossLinks(C& c) {
  if (!OnLink(c)) {
    c.linkJumpSoundPlayed = false;
    return;
  }
  c.agent->SetSpeed(c.nav.linkSpeed);
  engine::Animation* animation = ModelAnimation(c);
  if (c.clips.jumpClip && animation != nullptr) {
    engine::OffMeshLinkData link = c.agent->currentOffMeshLinkData();
    float crossing = engine::Vector3::Distance(link.startPos, link.endPos) / c.agent->speed();
    engine::AnimationState* state = (*animation)[c.clips.jumpClip->name()];
    // A link without length, or an agent without speed, gives no time to span.
    if (state != nullptr && crossing > 0 && std::isfinite(crossing)) state->SetSpeed(state->length() / crossing);
    if (!Plays(animation, c.clips.jumpClip)) CrossFade(animation, c.clips.jumpClip, c.animSettings.jumpFade);
  }
  if (c.sounds.jumpSound && !c.linkJumpSoundPlayed) {
    c.linkJumpSoundPlayed = true;
    if (engine::AudioSource* source = Source(c)) {
      source->Stop();
      PlayOneShot(source, c.sounds.jumpSound, c.audioSettings.jumpVolume);
    }
  }
}

// One frame's turn toward the point; true once the creature faces it within `doneDegrees`.
template <class C>
bool TurnToward(C& c, const engine::Vector3& point, float doneDegrees = kTurnDoneDegrees) {
  engine::Transform* t = c.transform();
  engine::Vector3 direction = point - t->position();
  t->SetRotation(engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::LookRotation(direction),
                                           engine::Time::deltaTime() * c.nav.turnSpeed));
  return engine::Vector3::Angle(direction, t->forward()) < doneDegrees;
}

// Before every attack: the agent stops and the creature drops its pitch and roll.
template <class C>
void Level(C& c) {
  if (c.agent) c.agent->Stop();
  engine::Quaternion q = c.transform()->rotation();
  c.transform()->SetRotation(engine::Quaternion(0, q.y, 0, q.w));
}

// The roaming turning creature's move modes differ a little (and the passive creature stands as
// it does): it stands still even on a link and keeps a hit or ranged clip going when it stands,
// it stops standing when it seeks a roam point, and it leaves its agent as it is when it sets off
// to a waypoint.
template <class C>
constexpr bool kTurningMoves = requires { C::kTurningMoves; };

template <class C>
bool RangedClipPlays(const C& c) {
  if constexpr (requires { c.clips.rangedClip; })
    return Plays(ModelAnimation(c), c.clips.rangedClip);
  else
    return false;
}

// Mode 0: stops and idles, once until something else moves it.
template <class C>
void Stand(C& c) {
  if (c.standing) return;
  c.standing = true;
  if (c.agent && (kTurningMoves<C> || !OnLink(c))) c.agent->Stop();
  if constexpr (kTurningMoves<C>)
    if (HitClipPlays(c) || RangedClipPlays(c)) {
      PlayOnce(Source(c), c.sounds.idleSound, c.audioSettings.idleVolume);
      return;
    }
  CrossFadeRandom(ModelAnimation(c), c.clips.idleClips, c.animSettings.idleFade);
  PlayOnce(Source(c), c.sounds.idleSound, c.audioSettings.idleVolume);
}

// A point drawn in the square of half-width roamRadius around the creature (x before z), taken
// as the destination only when a walkable path reaches it; without one `needsRoamPoint` stays set
// and the answer is false.
template <class C>
bool SetOffToRoamPoint(C& c) {
  c.needsRoamPoint = false;
  float x = engine::Random::Range(-1.0f, 1.0f) * c.nav.roamRadius;
  float z = engine::Random::Range(-1.0f, 1.0f) * c.nav.roamRadius;
  engine::Vector3 from = c.transform()->position();
  engine::Vector3 point = from + engine::Vector3(x, 0, z);
  c.roamPath = engine::NavMeshPath();
  if (!engine::NavMesh::CalculatePath(from, point, kWalkableAreaMask, c.roamPath)) {
    c.needsRoamPoint = true;
    return false;
  }
  c.roamPoint = point;
  c.agent->SetDestination(point);
  c.agent->Resume();
  return true;
}

// Mode 1: a point drawn in the square of half-width roamRadius around the creature, taken only
// when a walkable path reaches it; otherwise the next call draws again.
template <class C>
void SeekRoamPoint(C& c) {
  if (!c.needsRoamPoint || HitClipPlays(c) || !c.agent) return;
  if constexpr (kTurningMoves<C>) c.standing = false;
  c.agent->SetSpeed(c.nav.walkSpeed);
  if (!SetOffToRoamPoint(c)) return;
  Present(c, Activity::RoamWalk);
}

// Mode 2: off to the current waypoint once the last one has been reached and paused at.
template <class C>
void WalkToWaypoint(C& c) {
  if (!c.waypointReached || HitClipPlays(c) || !c.agent) return;
  // A loop without waypoints, or with one removed since start, has nowhere to go.
  if (c.waypointIndex < 0 || c.waypointIndex >= static_cast<int>(c.waypoints.size()) || !c.waypoints[c.waypointIndex])
    return;
  c.agent->SetSpeed(c.nav.walkSpeed);
  c.waypointReached = false;
  c.agent->SetDestination(c.waypoints[c.waypointIndex]->position());
  if constexpr (!kTurningMoves<C>) c.agent->Resume();
  Present(c, Activity::RoamWalk);
}

template <class C>
void RunMoveMode(C& c) {
  switch (c.moveMode) {
    case kStand: Stand(c); break;
    case kRandomPoints: SeekRoamPoint(c); break;
    case kWaypoints: WalkToWaypoint(c); break;
    default: break;
  }
}

// The pause at a reached roam point or waypoint. The creature starts one each frame until the
// first ends; each picks its own idle clip, and the first to finish stops them all, so the pause
// lasts waitTime from the first arrival frame.
//
// A class without waypoints (the passive creature) only roams, never shoots, and gets up from its
// pause.
template <class C>
engine::Coroutine WaitAtPoint(C& c) {
  constexpr bool kWalksWaypoints = requires { c.waypoints; };
  c.standing = true;
  engine::Animation* animation = ModelAnimation(c);
  if (!HitClipPlays(c) && !RangedClipPlays(c)) CrossFadeRandom(animation, c.clips.idleClips, c.animSettings.idleFade);
  if (c.nav.waitTime > 0) PlayOnce(Source(c), c.sounds.idleSound, c.audioSettings.idleVolume);
  co_await engine::WaitForSeconds(c.nav.waitTime);
  if (c.nav.waitTime > 0)
    if (engine::AudioSource* source = Source(c)) source->Stop();
  if constexpr (!kWalksWaypoints) c.standing = false;
  c.needsRoamPoint = true;
  if constexpr (kWalksWaypoints) {
    if (!c.waypointReached) {
      c.waypointIndex = c.waypointIndex + 1 >= static_cast<int>(c.waypoints.size()) ? 0 : c.waypointIndex + 1;
      c.waypointReached = true;
    }
  }
  c.StopCoroutine(kWaitAtPointRoutine);
}

// Local offsets of flee points by draw, D being the flee distance; draw 7 keeps the last point.
// Straight ahead is never drawn.
inline constexpr engine::Vector3 kFleeOffsets[] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 1},
                                                    {1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}};

// Draws flee points into roamPoint until a walkable path reaches one; false after kMaxFleeDraws
// draws without one.
template <class C>
bool FindFleePoint(C& c) {
  engine::Transform* t = c.transform();
  for (int draw = 0; draw < kMaxFleeDraws; ++draw) {
    int r = engine::Random::Range(0, 8);
    if (r < static_cast<int>(std::size(kFleeOffsets))) c.roamPoint = t->TransformPoint(kFleeOffsets[r] * c.nav.fleeDistance);
    c.roamPath = engine::NavMeshPath();
    if (engine::NavMesh::CalculatePath(t->position(), c.roamPoint, kWalkableAreaMask, c.roamPath)) return true;
  }
  return false;
}

// The flight at low health: to a flee point at run speed; with none in reach the creature settles
// where it stands.
template <class C>
void Flee(C& c) {
  c.standing = false;
  if (!c.agent) return;
  if (!FindFleePoint(c)) {
    c.agent->Stop();
    Present(c, Activity::AfterFlee);
    return;
  }
  if (!OnLink(c)) c.agent->SetSpeed(c.nav.runSpeed);
  c.agent->SetDestination(c.roamPoint);
  c.agent->Resume();
  c.fleeMoving = true;
  Present(c, Activity::Flee);
}

}  // namespace creatures::roaming
