/*
 * Remembers the hovered and pressed objects between frames and turns changes in them into
 * messages. Tick casts one ray, settles hover first, then press or drag, then release, and uses
 * that one hit throughout. Messages go through Send, which skips a target that is no longer alive.
 */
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
  Ref<GameObject> pressed;  // the object the pointer went down on, until it comes up
};
State& S() {
  static State s;
  return s;
}

GameObject* ObjectUnderPointer(const Camera& camera) {
  RaycastHit hit;
  if (!Physics::Raycast(camera.ScreenPointToRay(Input::pointerPosition()), hit)) return nullptr;
  Collider* collider = hit.collider();
  return collider != nullptr ? collider->gameObject() : nullptr;
}

// A receiver may destroy the object at once: it hears nothing more, in this frame or after.
void Send(GameObject* target, const char* message) {
  if (Object::IsAlive(target)) target->SendMessage(message, SendMessageOptions::DontRequireReceiver);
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

  if (Input::GetPointerButtonDown()) {
    // A press over nothing stores null, so a later drag or release has no object to reach, even if
    // the pointer has moved onto one.
    s.pressed = under;
    Send(under, kDown);
  } else if (Input::GetPointerButton()) {
    Send(s.pressed.get(), kDrag);
  }
  if (Input::GetPointerButtonUp()) {
    GameObject* pressed = s.pressed.get();
    // Forgotten before the messages go out; the local pointer still names the target for both.
    s.pressed = nullptr;
    Send(pressed, kUp);
    if (pressed != nullptr && pressed == under) Send(pressed, kUpAsButton);
  }
}

LANTERN_STATIC_RESET(PointerMessages) { S() = State{}; }

}  // namespace engine
