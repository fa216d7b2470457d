#include "engine/input/PointerMessages.h"

#include "engine/core/Application.h"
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

// After input is read (order -100), so the pointer's position and buttons are this frame's.
[[maybe_unused]] static const bool kPointerHook =
    (Application::AddHook(FramePhase::BeginFrame, &PointerMessages::Tick, 100), true);

LANTERN_STATIC_RESET(PointerMessages) { S() = State{}; }

}  // namespace engine
