/*
 * Projects a point above the object onto the screen and draws the switcher's current level centred
 * over it.
 */
#include "lod/demo/LodLevelLabel.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/render/Camera.h"

#include <string>

namespace lod {

void LodLevelLabel::OnGUI() {
  const ScreenSizeLodSwitcher* shown = switcher.get();
  const engine::Camera* camera = engine::Camera::main();
  if (shown == nullptr || camera == nullptr) return;
  const engine::Vector3 p = camera->WorldToScreenPoint(transform()->position() + engine::Vector3(0, heightOffset, 0));
  // A point behind the camera would still yield screen coordinates; the negated test also rejects
  // a NaN depth.
  if (!(p.z > 0)) return;
  engine::GUIStyle style = engine::GUI::skin()->label();
  style.normal().SetTextColor(engine::Color::black());
  style.SetAlignment(engine::TextAnchor::LowerCenter);
  // Screen y runs up but GUI y runs down: at height 600, p.y 400 gives top 180 and bottom 200,
  // exactly at the point.
  engine::GUI::Label(engine::Rect(p.x - 50, static_cast<float>(engine::Screen::height()) - p.y - 20, 100, 20),
                     kLevelText + std::to_string(shown->CurrentLevel()), style);
}

LANTERN_REGISTER(LodLevelLabel) {
  LANTERN_FIELD(switcher);
  LANTERN_FIELD(heightOffset);
}

}  // namespace lod
