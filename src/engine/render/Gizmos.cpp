/*
 * Collects the gizmo calls that behaviours make during a marker pass, in one static Pass shared by
 * the whole program. RunMarkerPass empties the list, opens the pass and calls each active
 * behaviour; their Draw functions build a GizmoCall and hand it to Record, which adds the current
 * colour, matrix and owner. LastPass then returns the list.
 */
#include "engine/render/Gizmos.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LineRecord.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

struct Pass {
  std::vector<GizmoCall> calls;
  bool running = false;
  Ref<Behaviour> owner;
};
Pass& P() {
  static Pass pass;
  return pass;
}

}  // namespace

void Gizmos::Record(GizmoCall call) {
  Pass& p = P();
  // Outside a pass there is no marker view to draw into.
  if (!p.running) return;
  call.color = color_;
  call.matrix = matrix_;
  call.owner = p.owner;
  p.calls.push_back(std::move(call));
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  // The line record takes world points, so the matrix is applied here; the GizmoCall below keeps
  // the points as given beside their matrix. This comes before Record's check, so a line drawn
  // outside a pass is still noted.
  LineRecord::Add(DrawnLine{LineSource::Gizmo, matrix_.MultiplyPoint3x4(from), matrix_.MultiplyPoint3x4(to), color_, 0});
  GizmoCall call;
  call.kind = GizmoKind::Line;
  call.from = from;
  call.to = to;
  Record(std::move(call));
}

void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
  GizmoCall call;
  call.kind = GizmoKind::Cube;
  call.from = center;
  call.size = size;
  Record(std::move(call));
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  GizmoCall call;
  call.kind = GizmoKind::WireSphere;
  call.from = center;
  call.radius = radius;
  Record(std::move(call));
}

void Gizmos::DrawIcon(const Vector3& center, const std::string& name, bool allowScaling) {
  GizmoCall call;
  call.kind = GizmoKind::Icon;
  call.from = center;
  call.icon = name;
  call.allowScaling = allowScaling;
  Record(std::move(call));
}

void Gizmos::RunMarkerPass(const std::vector<GameObject*>& selected) {
  Pass& p = P();
  p.calls.clear();
  p.running = true;
  World::ForEachActiveBehaviour([&](Behaviour* b) {
    // Set before both callbacks, since Record copies it into each call they make.
    p.owner = b;
    SafeCall(b, "OnDrawGizmos", [b] { b->OnDrawGizmos(); });
    if (std::find(selected.begin(), selected.end(), b->gameObject()) != selected.end())
      SafeCall(b, "OnDrawGizmosSelected", [b] { b->OnDrawGizmosSelected(); });
  });
  p.owner = nullptr;
  p.running = false;
}

// This is the live list: the next RunMarkerPass or Reset empties it, so copy it to compare two
// passes.
const std::vector<GizmoCall>& Gizmos::LastPass() { return P().calls; }

void Gizmos::Reset() {
  color_ = Color::white();
  matrix_ = Matrix4x4::identity();
  P() = Pass{};
}

LANTERN_STATIC_RESET(Gizmos) { Gizmos::Reset(); }

}  // namespace engine
