#include "engine/input/PointerMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct State {
  Ref<GameObject> hovered;
  Ref<GameObject> pressed;  // the object the left button went down on, until it comes up
};
State& S() {
  static State s;
  return s;
}

constexpr int kLeftButton = 0;

GameObject* ObjectUnderPointer(const Camera& camera) {
  RaycastHit hit;
  if (!Physics::Raycast(camera.ScreenPointToRay(Input::mousePosition()), hit)) return nullptr;
  Collider* collider = hit.collider();
  return collider != nullptr ? collider->gameObject() : nullptr;
}

void Send(GameObject* target, const char* message) {
  if (target != nullptr) target->SendMessage(message, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void PointerMessages::Tick() {
  Camera* camera = Camera::main();
  if (camera == nullptr) return;
  State& s = S();
  GameObject* under = ObjectUnderPointer(*camera);

  if (under != s.hovered.get()) {
    Send(s.hovered.get(), kExit);
    s.hovered = under;
    Send(under, kEnter);
  }
  Send(under, kOver);

  if (Input::GetMouseButtonDown(kLeftButton)) {
    s.pressed = under;
    Send(under, kDown);
  } else if (Input::GetMouseButton(kLeftButton)) {
    Send(s.pressed.get(), kDrag);
  }
  if (Input::GetMouseButtonUp(kLeftButton)) {
    GameObject* pressed = s.pressed.get();
    s.pressed = nullptr;
    Send(pressed, kUp);
    if (pressed != nullptr && pressed == under) Send(pressed, kUpAsButton);
  }
}

LANTERN_STATIC_RESET(PointerMessages) { S() = State{}; }

}  // namespace engine
