/*
 * Casts a ray through the screen centre each frame, takes a tagged item on E and turns the two
 * show flags into the active state of the held objects. Update changes the flags first and applies
 * them last, so a pick-up or key press takes effect in the same frame. OnGUI draws from the hint
 * flag that Update left behind.
 */
#include "effects/demo/LookPickupTester.h"

#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace effects {

LANTERN_REGISTER(LookPickupTester) {
  LANTERN_FIELD(itemA);
  LANTERN_FIELD(itemB);
  LANTERN_FIELD(hasItemA);
  LANTERN_FIELD(hasItemB);
  LANTERN_FIELD(showHint);
  LANTERN_FIELD(showA);
  LANTERN_FIELD(showB);
}

engine::GameObject* LookPickupTester::Sighted(const char* tag) const {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return nullptr;
  const engine::Vector3 centre(static_cast<float>(engine::Screen::width() / 2),
                               static_cast<float>(engine::Screen::height() / 2), 0);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(centre), hit, kReach)) return nullptr;
  engine::Collider* collider = hit.collider();
  // Only the one reported hit is tested: an untagged object there gives null, and the ray is not
  // followed past it.
  if (collider == nullptr || !collider->gameObject()->CompareTag(tag)) return nullptr;
  return collider->gameObject();
}

void LookPickupTester::Update() {
  // Computed before the pick-up, so the hint still shows in the frame the item is taken.
  showHint = Sighted(kItemTagA) != nullptr || Sighted(kItemTagB) != nullptr;
  const bool take = engine::Input::GetKeyDown(engine::KeyCode::E);
  if (engine::GameObject* a = Sighted(kItemTagA); a != nullptr && take) {
    showA = true;
    showB = false;
    hasItemA = 1;
    Destroy(a);
  }
  if (engine::GameObject* b = Sighted(kItemTagB); b != nullptr && take) {
    showA = false;
    showB = true;
    hasItemB = 1;
    Destroy(b);
  }
  // The key of the form already shown hides it again, so both flags can end up false with neither
  // form shown.
  if (engine::Input::GetKeyDown(kKeyA) && hasItemA == 1) {
    showB = false;
    showA = !showA;
  }
  if (engine::Input::GetKeyDown(kKeyB) && hasItemB == 1) {
    showA = false;
    showB = !showB;
  }
  // A held form that is missing is skipped; the other still shows.
  auto show = [](const engine::Ref<engine::GameObject>& item, bool on) {
    if (engine::GameObject* g = item.get()) g->SetActive(on);
  };
  // If both flags arrive here true, A wins, because showB is cleared before its own test below.
  if (showA) {
    showB = false;
    show(itemA, true);
    show(itemB, false);
  } else {
    show(itemA, false);
  }
  if (showB) {
    showA = false;
    show(itemB, true);
    show(itemA, false);
  } else {
    show(itemB, false);
  }
}

void LookPickupTester::OnGUI() {
  if (!showHint) return;
  const float w = static_cast<float>(engine::Screen::width() / 2);
  engine::GUI::Box(engine::Rect(w - 300, 100, 500, 100), kBoxText);
  engine::GUI::Label(engine::Rect(w - 300, 150, 500, 100), kLabelText);
}

}  // namespace effects
