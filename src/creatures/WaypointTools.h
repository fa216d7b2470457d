#pragma once
// The editor tools that lay out a roaming creature's waypoint loop, and the markers that show it:
// waypoints are numbered children of a container object named by the creature, each placed one
// unit ahead of the one before. `editorWaypoints` only counts them (its length is one more than
// the number added). The tools act only with the waypoint move mode, except the rename.

#include "creatures/RoamingMovement.h"
#include "engine/core/Debug.h"
#include "engine/render/Gizmos.h"

#include <string>

namespace creatures::roaming {

inline const engine::Vector3 kOneAhead{0, 0, 1};

template <class C>
std::string WaypointName(int number) {
  return std::string(C::kWaypointPrefix) + std::to_string(number);
}

template <class C>
void AddWaypoint(C& c) {
  if (c.moveMode != kWaypoints) {
    engine::Debug::LogWarning(C::kAddWaypointOutsideModeWarning);
    return;
  }
  c.previousContainerName = c.waypointContainerName;
  engine::GameObject* container = engine::GameObject::Find(c.waypointContainerName);
  if (container == nullptr) container = engine::GameObject::Create(c.waypointContainerName);
  int count = static_cast<int>(c.editorWaypoints.size());
  engine::GameObject* point = engine::GameObject::Create(WaypointName<C>(count - 1));
  engine::Vector3 at = count == 1        ? c.transform()->TransformPoint(kOneAhead)
                       : c.lastWaypoint ? c.lastWaypoint->transform()->TransformPoint(kOneAhead)
                                        : c.lastWaypointPosition;
  point->transform()->SetPosition(at);
  point->transform()->SetParent(container->transform());
  c.lastWaypoint = point;
  c.lastWaypointPosition = at;
  c.editorWaypoints.assign(count + 1, nullptr);
}

template <class C>
void RemoveLastWaypoint(C& c) {
  if (c.moveMode != kWaypoints) return;
  engine::GameObject* container = engine::GameObject::Find(c.waypointContainerName);
  int count = static_cast<int>(c.editorWaypoints.size());
  engine::Transform* last = container ? container->transform()->Find(WaypointName<C>(count - 2)) : nullptr;
  if (last == nullptr) return;
  engine::Object::DestroyImmediate(last->gameObject());
  c.lastWaypoint = nullptr;
  c.editorWaypoints.assign(count - 1, nullptr);
}

template <class C>
void ClearWaypoints(C& c) {
  if (c.moveMode != kWaypoints) return;
  if (engine::GameObject* container = engine::GameObject::Find(c.waypointContainerName))
    engine::Object::DestroyImmediate(container);
  c.editorWaypoints.assign(1, nullptr);
}

template <class C>
void ToggleWaypointMarkers(C& c) {
  if (c.moveMode == kWaypoints) c.showWaypointGizmos = !c.showWaypointGizmos;
}

template <class C>
void RenameWaypointContainer(C& c) {
  if (engine::GameObject* container = engine::GameObject::Find(c.previousContainerName))
    container->SetName(c.waypointContainerName);
}

// The roam point the creature walks to (in the colour the previous markers left), then, in its
// own colour made opaque, the waypoint loop: an icon at each waypoint and a line on to the next,
// the last back to the first.
template <class C>
void DrawMarkers(C& c) {
  using engine::Gizmos;
  if (!c.needsRoamPoint) Gizmos::DrawCube(c.roamPoint, engine::Vector3::one());
  c.gizmoColour.a = 1;
  Gizmos::SetColor(c.gizmoColour);
  if (!c.showWaypointGizmos || c.moveMode != kWaypoints) return;
  engine::GameObject* container = engine::GameObject::Find(c.waypointContainerName);
  if (container == nullptr) return;
  const auto& points = container->transform()->children();
  for (size_t i = 0; i < points.size(); ++i) {
    Gizmos::DrawIcon(points[i]->position(), C::kWaypointIcon, true);
    Gizmos::DrawLine(points[i]->position(), points[(i + 1) % points.size()]->position());
  }
}

// The perception sphere, for the selected creature.
template <class C>
void DrawSelectedMarkers(const C& c) {
  engine::Gizmos::SetColor(engine::Color::red());
  engine::Gizmos::DrawWireSphere(c.transform()->TransformPoint(c.nav.perceptionOffset), c.nav.perceptionRadius);
}

}  // namespace creatures::roaming
