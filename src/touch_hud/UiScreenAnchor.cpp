/*
 * Computes the rectangle the UI camera shows from the root's resolution and moves this object to
 * one of its nine points. Reposition does the whole placement; EditorRefresh only asks the root to
 * refresh.
 */
#include "touch_hud/UiScreenAnchor.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "touch_hud/TouchUiRoot.h"

namespace touch_hud {

LANTERN_REGISTER(UiScreenAnchor) {
  LANTERN_FIELD(root);
  LANTERN_FIELD(anchor);
}

namespace {

// Where on the view box each anchor sits, per axis: 0 the minimum, 1 the centre, 2 the maximum.
struct AnchorPoint {
  int x;
  int y;
};
// Indexed by the anchor number, so the order of rows must match the constants in the header.
constexpr AnchorPoint kAnchorPoints[] = {
    {1, 1},  // centre
    {0, 2},  // top left
    {1, 2},  // top
    {2, 2},  // top right
    {2, 1},  // right
    {2, 0},  // bottom right
    {1, 0},  // bottom
    {0, 0},  // bottom left
    {0, 1},  // left
};

float Pick(int which, float min, float centre, float max) { return which == 0 ? min : which == 1 ? centre : max; }

}  // namespace

void UiScreenAnchor::Awake() { Init(); }

// Also run by Reposition, so placement does not depend on Awake having run. A root that is already
// set is kept.
void UiScreenAnchor::Init() {
  cachedTransform = transform();
  if (!root) root = transform()->root()->gameObject()->GetComponent<TouchUiRoot>();
}

void UiScreenAnchor::Reposition() {
  Init();
  if (!root || !root->uiCamera) return;
  const float aspect = root->currentResolution.x / root->currentResolution.y;
  // The height is fixed and the width follows the aspect: 1920 by 1080 gives about 3.556 by 2, so
  // the right edge lies 1.778 from the camera's x.
  const engine::Bounds view(root->uiCamera->transform()->position(), engine::Vector3(kViewHeight * aspect, kViewHeight, 0));
  // The range check keeps an unknown number from reading outside the table.
  const bool known = anchor >= 0 && anchor < static_cast<int>(std::size(kAnchorPoints));
  const AnchorPoint point = known ? kAnchorPoints[anchor] : AnchorPoint{0, 0};
  const engine::Vector3 min = view.min(), max = view.max();
  const float x = Pick(point.x, min.x, view.center.x, max.x);
  const float y = Pick(point.y, min.y, view.center.y, max.y);
  cachedTransform->SetPosition(engine::Vector3(x, y, 0));
  cachedTransform->SetLocalScale(engine::Vector3(1, 1, 1));
  cachedTransform->SetPosition(TouchUiRoot::RoundToDecimals(kPositionDecimals, cachedTransform->position()));
}

void UiScreenAnchor::EditorRefresh() {
  if (!engine::Application::isPlaying() && root) root->Refresh();
}

}  // namespace touch_hud
