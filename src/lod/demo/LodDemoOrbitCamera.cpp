/*
 * Flies the camera by easing it towards a goal: input, Focus and the home button change
 * targetPosition, input and the button change yaw and pitch, and Update brings the transform after
 * them a little each frame. Beside this it tracks homeObject, the whole demonstration object, and
 * focusObject, which is that object or a part of it. UpdateStats counts the focus's triangles and
 * submeshes on a timer, and OnGUI prints the stored totals.
 */
#include "lod/demo/LodDemoOrbitCamera.h"

#include "lod/switcher/ScreenSizeLodSwitcher.h"
#include "lod/tools/LodToolExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

#include <string>

namespace lod {

using engine::Vector3;

// Null when there is no main camera or it lacks this component, so callers must check.
LodDemoOrbitCamera* LodDemoOrbitCamera::OnMainCamera() {
  engine::Camera* camera = engine::Camera::main();
  return camera != nullptr ? camera->GetComponent<LodDemoOrbitCamera>() : nullptr;
}

void LodDemoOrbitCamera::Start() {
  startPosition = targetPosition = transform()->position();
  // The timer is given the method by name, so renaming UpdateStats means changing this string too.
  InvokeRepeating("UpdateStats", kFirstStatsDelay, kStatsInterval);
}

void LodDemoOrbitCamera::SetTarget(engine::GameObject* object) {
  engine::GameObject* focus = focusObject.get();
  // When a part is in focus, the part of the same name in the new object is looked up to take
  // over; otherwise the new object itself does. homeObject is changed last because this test needs
  // the old one.
  if (focus != nullptr && focus != homeObject.get())
    focusObject = object != nullptr ? LodToolExtensions::FindDescendantObject(*object, focus->name()) : nullptr;
  else
    focusObject = object;
  homeObject = object;
}

void LodDemoOrbitCamera::Focus(engine::GameObject* object) {
  if (object == nullptr) {
    targetPosition = startPosition;
  } else {
    focusObject = object;
    const engine::Bounds box = LodToolExtensions::RendererBounds(object);
    // Backs away from the box centre along the current view by the length of the extents plus 0.5:
    // extents of (2, 3, 6) have length 7, so the goal lies 7.5 away.
    targetPosition = box.center + transform()->rotation() * Vector3(0, 0, -(box.extents.magnitude() + 0.5f));
  }
  UpdateStats();
}

void LodDemoOrbitCamera::UpdateStats() {
  triangleTotal = subMeshTotal = 0;
  shownLevel = -1;
  engine::GameObject* focus = focusObject.get();
  if (focus == nullptr) return;
  for (engine::Mesh* mesh : LodToolExtensions::CollectMeshes(*focus, false)) {
    if (mesh == nullptr) continue;
    triangleTotal += LodToolExtensions::TriangleCount(*mesh);
    subMeshTotal += mesh->subMeshCount();
  }
  // A level is looked up only for a focused part; for the whole object shownLevel stays -1 and
  // OnGUI leaves the level out.
  if (focus != homeObject.get())
    if (auto* switcher = focus->GetComponentInChildren<ScreenSizeLodSwitcher>()) shownLevel = switcher->CurrentLevel();
}

void LodDemoOrbitCamera::Update() {
  engine::Transform* eye = transform();
  const float dt = engine::Time::deltaTime();
  // Each frame covers a share of the remaining distance, 6 percent at a frame time of 0.02, so the
  // camera slows as it nears the goal.
  eye->SetPosition(Vector3::Lerp(eye->position(), targetPosition, dt * 3));
  const float m = engine::Input::GetAxis(kForwardAxis) * moveSpeed;
  const float s = engine::Input::GetAxis(kSideAxis) * moveSpeed * 0.8f;
  if (m != 0 || s != 0 || engine::Input::GetMouseButton(0)) {
    yaw += engine::Input::GetAxis(kYawAxis) * yawSpeed;
    pitch = engine::Mathf::Clamp(pitch + engine::Input::GetAxis(kPitchAxis) * pitchSpeed, minPitch, maxPitch);
  }
  eye->SetRotation(engine::Quaternion::Slerp(eye->rotation(), engine::Quaternion::Euler(-pitch, yaw, 0),
                                             turnSmoothing * dt));
  targetPosition += eye->rotation() * Vector3(0, 0, m + engine::Input::GetAxis(kZoomAxis) * zoomSpeed);
  targetPosition += eye->rotation() * Vector3(s, 0, 0);
  // Applied after both moves so that neither can leave the goal lower.
  if (targetPosition.y < kLowestTarget) targetPosition.y = kLowestTarget;
}

void LodDemoOrbitCamera::OnGUI() {
  engine::GUI::skin()->label().normal().SetTextColor(engine::Color::black());
  engine::GameObject* focus = focusObject.get();
  std::string text = focus == nullptr || focus == homeObject.get() ? kWholeObjectText : focus->name();
  text += kSubMeshesText + std::to_string(subMeshTotal) + kTrianglesText + std::to_string(triangleTotal) + kStatsEnd;
  if (shownLevel >= 0) text += kLevelText + std::to_string(shownLevel) + kLevelEnd;
  engine::GUI::Label(engine::Rect(2, 2, 200, 100), text);
  const float width = static_cast<float>(engine::Screen::width()),
              height = static_cast<float>(engine::Screen::height());
  if (engine::GUI::Button(engine::Rect(width - 97, height - 27, 95, 25), kHomeCaption)) {
    // Only the goals are reset here; Update eases the camera back, and the totals change at the
    // next UpdateStats.
    targetPosition = startPosition;
    focusObject = homeObject;
    yaw = pitch = 0;
  }
}

LANTERN_REGISTER(LodDemoOrbitCamera) {
  LANTERN_FIELD(moveSpeed);
  LANTERN_FIELD(zoomSpeed);
  LANTERN_FIELD(yawSpeed);
  LANTERN_FIELD(pitchSpeed);
  LANTERN_FIELD(minPitch);
  LANTERN_FIELD(maxPitch);
  LANTERN_FIELD(turnSmoothing);
  LANTERN_FIELD(startPosition);
  LANTERN_FIELD(targetPosition);
  LANTERN_FIELD(homeObject);
  LANTERN_FIELD(focusObject);
  LANTERN_FIELD(triangleTotal);
  LANTERN_FIELD(subMeshTotal);
  LANTERN_FIELD(shownLevel);
  LANTERN_FIELD(yaw);
  LANTERN_FIELD(pitch);
  LANTERN_CALLABLE(SetTarget);
  LANTERN_CALLABLE(Focus);
  LANTERN_CALLABLE(UpdateStats);
}

}  // namespace lod
