#pragma once
// Pins a group of on-screen controls to one of nine points of the screen as the touch UI camera
// sees it (a centre, four corners, four edge middles), so the layout follows the screen's aspect.
// The touch UI root repositions every anchor under it when it refreshes; in the editor, while not
// playing, anchors ask the root to refresh every frame so they follow edits.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace touch_hud {

class TouchUiRoot;

class UiScreenAnchor : public engine::Behaviour {
  LANTERN_OBJECT(UiScreenAnchor, engine::Behaviour)

  // The point of the screen, by number:
  //   0 centre, 1 top left, 2 top, 3 top right, 4 right, 5 bottom right, 6 bottom, 7 bottom left,
  //   8 left; any other number is the bottom left.
  static constexpr int kCentre = 0;
  static constexpr int kTopLeft = 1;
  static constexpr int kTop = 2;
  static constexpr int kTopRight = 3;
  static constexpr int kRight = 4;
  static constexpr int kBottomRight = 5;
  static constexpr int kBottom = 6;
  static constexpr int kBottomLeft = 7;
  static constexpr int kLeft = 8;
  // The touch UI camera shows this many world units of height.
  static constexpr float kViewHeight = 2.0f;
  static constexpr int kPositionDecimals = 3;

  // Set in the scene, else the root on the root transform's object.
  engine::Ref<TouchUiRoot> root;
  int anchor = kCentre;

  void Awake() override;
  virtual void Init();
  virtual void Reposition();
  // The per-frame message; only while not playing.
  virtual void EditorRefresh();
  void Update() override { EditorRefresh(); }

 protected:
  engine::Ref<engine::Transform> cachedTransform;
};

}  // namespace touch_hud
