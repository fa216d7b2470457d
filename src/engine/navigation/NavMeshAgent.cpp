#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/physics/Shape.h"

#include <DetourPathCorridor.h>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine {

LANTERN_REGISTER(NavMeshAgent) {
  t.Field("speed", &NavMeshAgent::speed_);
  t.Field("angularSpeed", &NavMeshAgent::angular_speed_);
  t.Field("acceleration", &NavMeshAgent::acceleration_);
  t.Field("stoppingDistance", &NavMeshAgent::stopping_distance_);
  t.Field("height", &NavMeshAgent::height_);
  t.Field("updateRotation", &NavMeshAgent::update_rotation_);
}

namespace {

// Corners looked ahead while steering: the next one, and whether the end or a link follows it.
constexpr int kSteerCorners = 4;
// An agent aims this far inside its stopping distance, so that it halts within it, not a rounding
// error outside.
constexpr float kHaltInside = 1e-3f;
// Within this across of a link's start (or one step's length, when that is more) the crossing begins.
constexpr float kLinkReach = 0.1f;
// A transform that a script put farther than the agent's radius from where the surface lets it go
// has been moved there, not walked: the agent goes on from the nearest point of the mesh.
constexpr float kWalkedMoveSlack = 1e-3f;

std::vector<NavMeshAgent*>& Enabled() {
  static std::vector<NavMeshAgent*> agents;
  return agents;
}

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
// Distances along the path are taken across: a step in the mesh's sampled heights is no way to go.
float FlatDistance(const Vector3& a, const Vector3& b) { return Vector3::Distance(Flat(a), Flat(b)); }

}  // namespace

LANTERN_STATIC_RESET(NavMeshAgent) { Enabled().clear(); }

struct NavMeshAgent::Runtime {
  Runtime() { corridor.init(NavMeshData::kMaxPathPolygons); }

  std::shared_ptr<NavMeshData> mesh;  // the mesh the agent stands on; null while off every mesh
  dtPathCorridor corridor;
  dtQueryFilter filter = NavMeshData::Filter(NavMesh::kAllAreas);
  Vector3 velocity;
  Vector3 placed;  // where the agent last put its transform
  bool has_path = false;
  bool stopped = false;
  bool warned = false;
  bool on_link = false;
  OffMeshLinkData link;
  float link_time = 0;

  void Leave() {
    mesh.reset();
    has_path = stopped = on_link = false;
    link = {};
    velocity = Vector3::zero();
  }

  // The corridor's straightened path from its position to its target, measured along the way.
  float PathLength() const {
    float corners[NavMeshData::kMaxCorners * 3];
    int count = 0;
    dtStatus status = mesh->query()->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                                      corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                                      NavMeshData::kMaxCorners);
    if (dtStatusFailed(status)) return 0;
    float length = 0;
    for (int i = 1; i < count; ++i) length += FlatDistance(FromDt(corners + 3 * (i - 1)), FromDt(corners + 3 * i));
    return length;
  }
};

NavMeshAgent::NavMeshAgent() : run_(std::make_unique<Runtime>()) {}

NavMeshAgent::~NavMeshAgent() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void NavMeshAgent::OnEnable() {
  Enabled().push_back(this);
  Place(true);
}

void NavMeshAgent::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  run_->Leave();
}

bool NavMeshAgent::Place(bool warn) {
  Runtime& r = *run_;
  r.Leave();
  const std::shared_ptr<NavMeshData>& mesh = NavMeshData::Current();
  Vector3 at;
  dtPolyRef ref = mesh ? mesh->Nearest(transform()->position(), r.filter, at) : 0;
  if (ref == 0) {
    if (warn && !r.warned) Debug::LogWarning(fmt::format(kNotOnMeshFormat, ToString()));
    r.warned = r.warned || warn;
    return false;
  }
  r.mesh = mesh;
  DtPoint p(at);
  r.corridor.reset(ref, p.v);
  transform()->SetPosition(at);
  r.placed = at;
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  Runtime& r = *run_;
  if (!isActiveAndEnabled()) return false;
  if (!r.mesh || r.mesh != NavMeshData::Current()) {
    if (!Place(false)) return false;
  }
  dtNavMeshQuery* query = r.mesh->query();
  Vector3 end;
  dtPolyRef end_ref = r.mesh->Nearest(target, r.filter, end);
  if (end_ref == 0) return false;
  DtPoint e(end);
  // A target that moves within the polygon the path ends in (a chased player, most frames) only
  // moves the end of the path.
  if (r.has_path && end_ref == r.corridor.getLastPoly()) {
    r.corridor.moveTargetPosition(e.v, query, &r.filter);
    return true;
  }
  dtPolyRef polys[NavMeshData::kMaxPathPolygons];
  int count = 0;
  if (dtStatusFailed(query->findPath(r.corridor.getFirstPoly(), end_ref, r.corridor.getPos(), e.v, &r.filter, polys,
                                     &count, NavMeshData::kMaxPathPolygons)) ||
      count == 0)
    return false;
  if (polys[count - 1] != end_ref) {
    float closest[3];
    if (dtStatusFailed(query->closestPointOnPoly(polys[count - 1], e.v, closest, nullptr))) return false;
    e = DtPoint(FromDt(closest));
  }
  r.corridor.setCorridor(e.v, polys, count);
  r.has_path = true;
  return true;
}

void NavMeshAgent::Stop() {
  run_->stopped = true;
  run_->velocity = Vector3::zero();
}

void NavMeshAgent::Resume() { run_->stopped = false; }

float NavMeshAgent::remainingDistance() const {
  const Runtime& r = *run_;
  if (!r.mesh || !r.has_path) return 0;
  float length = r.PathLength();
  // The corridor already stands at the link's far end.
  if (r.on_link) length += FlatDistance(r.placed, r.link.endPos);
  return length;
}

bool NavMeshAgent::hasPath() const { return run_->mesh && run_->has_path; }
bool NavMeshAgent::isOnOffMeshLink() const { return run_->on_link; }
OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const { return run_->on_link ? run_->link : OffMeshLinkData{}; }
Vector3 NavMeshAgent::velocity() const { return run_->velocity; }

void NavMeshAgent::MoveAll(float deltaTime) {
  if (deltaTime <= 0) return;
  // Moving runs no script, so the list cannot change underneath.
  for (NavMeshAgent* agent : Enabled())
    if (agent->IsAlive() && agent->isActiveAndEnabled()) SafeCall(agent, "NavMeshAgent", [&] { agent->Move(deltaTime); });
}

void NavMeshAgent::Move(float dt) {
  Runtime& r = *run_;
  if (!r.mesh || r.mesh != NavMeshData::Current()) {
    if (!Place(false)) return;
  }
  if (r.on_link) {
    CrossLink(dt);
  } else {
    FollowTransform();
    Steer(dt);
  }
}

void NavMeshAgent::PutAt(const Vector3& at, float dt) {
  Runtime& r = *run_;
  r.velocity = (at - r.placed) / dt;
  transform()->SetPosition(at);
  r.placed = at;
}

void NavMeshAgent::Turn(float dt) {
  Vector3 heading = Flat(run_->velocity);
  if (!update_rotation_ || heading.sqrMagnitude() < 1e-6f) return;
  Transform* t = transform();
  t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading), angular_speed_ * dt));
}

void NavMeshAgent::CrossLink(float dt) {
  // Straight across at the agent's speed; a speed of 0 holds it on the link.
  Runtime& r = *run_;
  float length = Vector3::Distance(r.link.startPos, r.link.endPos);
  r.link_time += dt;
  float k = length <= 0 ? 1.0f : speed_ > 0 ? Mathf::Clamp01(r.link_time * speed_ / length) : 0.0f;
  PutAt(Vector3::LerpUnclamped(r.link.startPos, r.link.endPos, k), dt);
  Turn(dt);
  if (k >= 1) {
    // The corridor already stands at the link's far end.
    r.on_link = false;
    r.link = {};
  }
}

void NavMeshAgent::FollowTransform() {
  // What scripts did to the transform since the last step is taken up along the surface.
  Runtime& r = *run_;
  Transform* t = transform();
  Vector3 now = t->position();
  if (SameBits(now, r.placed)) return;
  DtPoint p(now);
  r.corridor.movePosition(p.v, r.mesh->query(), &r.filter);
  Vector3 got = FromDt(r.corridor.getPos());
  if (FlatDistance(got, now) > r.mesh->settings().agentRadius + kWalkedMoveSlack) {
    Vector3 at;
    if (dtPolyRef ref = r.mesh->Nearest(now, r.filter, at); ref != 0) {
      Vector3 target = FromDt(r.corridor.getTarget());
      bool had_path = r.has_path;
      DtPoint a(at);
      r.corridor.reset(ref, a.v);
      r.has_path = false;
      if (had_path) SetDestination(target);
      got = at;
    }
  }
  t->SetPosition(got);
  r.placed = got;
}

void NavMeshAgent::Steer(float dt) {
  Runtime& r = *run_;
  if (!r.has_path || r.stopped) {
    r.velocity = Vector3::zero();
    return;
  }
  dtNavMeshQuery* query = r.mesh->query();
  float corners[kSteerCorners * 3];
  unsigned char flags[kSteerCorners];
  dtPolyRef refs[kSteerCorners];
  // Corners within a centimetre are dropped: none left means the agent is there.
  int n = r.corridor.findCorners(corners, flags, refs, kSteerCorners, query, &r.filter);
  Vector3 pos = FromDt(r.corridor.getPos());
  if (n == 0) {
    r.velocity = Vector3::zero();
    return;
  }
  Vector3 next = FromDt(corners);

  if ((flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0 && n == 1 &&
      FlatDistance(pos, next) <= Mathf::Max(kLinkReach, speed_ * dt)) {
    float start[3], end[3];
    dtPolyRef link_ends[2];
    if (r.corridor.moveOverOffmeshConnection(refs[0], link_ends, start, end, query)) {
      r.on_link = true;
      r.link = {FromDt(start), FromDt(end)};
      r.link_time = 0;
      PutAt(r.link.startPos, dt);
      r.velocity = (r.link.endPos - r.link.startPos).normalized() * speed_;
      return;
    }
  }

  // How far the agent may still go before it halts, when the end is in sight.
  float left = Mathf::Infinity;
  if ((flags[n - 1] & DT_STRAIGHTPATH_END) != 0) {
    float to_end = FlatDistance(pos, next);
    for (int i = 1; i < n; ++i) to_end += FlatDistance(FromDt(corners + 3 * (i - 1)), FromDt(corners + 3 * i));
    left = to_end - stopping_distance_;
    if (left <= 0) {
      r.velocity = Vector3::zero();
      return;
    }
  }

  Vector3 heading = Flat(next - pos);
  float across = heading.magnitude();
  Vector3 direction = across > 1e-6f ? heading / across : Vector3::zero();
  // Braking at the agent's acceleration from this speed stops it just at its halting point.
  float wanted = Mathf::Min(speed_, Mathf::Sqrt(2 * acceleration_ * Mathf::Min(left, 1e6f)));
  Vector3 v = Vector3::MoveTowards(Flat(r.velocity), direction * wanted, acceleration_ * dt);
  Vector3 step = v * dt;
  if (step.magnitude() > left + kHaltInside) step = step.normalized() * (left + kHaltInside);

  DtPoint goal(pos + step);
  r.corridor.movePosition(goal.v, query, &r.filter);
  PutAt(FromDt(r.corridor.getPos()), dt);
  Turn(dt);
}

}  // namespace engine
