#pragma once
// The base of every game script. The engine calls its messages (Awake, OnEnable, Start, Update,
// FixedUpdate, LateUpdate, OnGUI, OnDisable, OnDestroy, trigger and collision messages, and
// OnRenderImage on a camera's object) and runs
// its coroutines and delayed calls. An exception thrown by a message ends that message only: the
// engine logs it and the frame goes on.

#include "engine/core/SwitchableComponent.h"
#include "engine/core/CallStack.h"
#include "engine/core/Coroutine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Collider;
class Collision;
class ControllerColliderHit;
class RenderTexture;

// The per-frame and physics messages a class overrides, so the engine calls only those.
enum MessageBit : uint32_t {
  kMsgUpdate = 1u << 0,
  kMsgFixedUpdate = 1u << 1,
  kMsgLateUpdate = 1u << 2,
  kMsgOnGUI = 1u << 3,
  kMsgTriggerEnter = 1u << 4,
  kMsgTriggerStay = 1u << 5,
  kMsgTriggerExit = 1u << 6,
  kMsgCollisionEnter = 1u << 7,
  kMsgCollisionStay = 1u << 8,
  kMsgCollisionExit = 1u << 9,
  kMsgControllerColliderHit = 1u << 10,
  kMsgOnRenderImage = 1u << 11,
};

class Behaviour : public SwitchableComponent {
  LANTERN_OBJECT(Behaviour, SwitchableComponent)

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnLevelWasLoaded(int /*level*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
  // After the camera on this object rendered: `source` holds its image; write the result into
  // `destination` (Graphics::Blit).
  virtual void OnRenderImage(RenderTexture* /*source*/, RenderTexture* /*destination*/) {}
  // The editor's marker passes (engine/render/Gizmos.h); never called in play.
  virtual void OnDrawGizmos() {}
  virtual void OnDrawGizmosSelected() {}

  // Runs the coroutine at once up to its first wait. A coroutine started from a routine has no
  // name unless given one, so StopCoroutine(name) does not reach it. Starting one, or a delayed
  // call, on a destroyed behaviour throws MissingReferenceException; stopping or cancelling passes.
  CoroutineHandle StartCoroutine(Coroutine routine, std::string name = "");
  // A registered method returning Coroutine, with no parameter or one that accepts `argument`.
  CoroutineHandle StartCoroutine(std::string_view method, const Value& argument = {});
  // Stops every coroutine of this behaviour started under that name, also from inside one of them.
  void StopCoroutine(std::string_view method);
  void StopCoroutine(CoroutineHandle routine);
  void StopAllCoroutines();

  // Delayed calls of a registered method by name, in scaled time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  static void print(std::string_view text);

  bool useGUILayout = true;

  // Counts behaviours woken so far, so that a message found to have no receiver can tell that one
  // may have joined since. Never reset: no count may repeat a moment that has passed.
  static uint64_t wakeCount() { return wake_count_; }

  // The per-frame messages (kMsgUpdate, kMsgFixedUpdate, kMsgLateUpdate) that this behaviour has
  // work for: the frame's walks pass over it for the others without a look at it, and it keeps its
  // place in every walk. All of them unless it says fewer. A behaviour may leave a message out
  // only while its override would return at once, so that no call that does anything is lost.
  void SetFrameMessages(uint32_t messages);

  template <typename C>
  static constexpr uint32_t MessageMaskOf() {
    uint32_t m = 0;
    if (!std::is_same_v<decltype(&C::Update), void (Behaviour::*)()>) m |= kMsgUpdate;
    if (!std::is_same_v<decltype(&C::FixedUpdate), void (Behaviour::*)()>) m |= kMsgFixedUpdate;
    if (!std::is_same_v<decltype(&C::LateUpdate), void (Behaviour::*)()>) m |= kMsgLateUpdate;
    if (!std::is_same_v<decltype(&C::OnGUI), void (Behaviour::*)()>) m |= kMsgOnGUI;
    if (!std::is_same_v<decltype(&C::OnTriggerEnter), void (Behaviour::*)(Collider*)>) m |= kMsgTriggerEnter;
    if (!std::is_same_v<decltype(&C::OnTriggerStay), void (Behaviour::*)(Collider*)>) m |= kMsgTriggerStay;
    if (!std::is_same_v<decltype(&C::OnTriggerExit), void (Behaviour::*)(Collider*)>) m |= kMsgTriggerExit;
    using CollisionMsg = void (Behaviour::*)(const Collision&);
    if (!std::is_same_v<decltype(&C::OnCollisionEnter), CollisionMsg>) m |= kMsgCollisionEnter;
    if (!std::is_same_v<decltype(&C::OnCollisionStay), CollisionMsg>) m |= kMsgCollisionStay;
    if (!std::is_same_v<decltype(&C::OnCollisionExit), CollisionMsg>) m |= kMsgCollisionExit;
    if (!std::is_same_v<decltype(&C::OnControllerColliderHit), void (Behaviour::*)(const ControllerColliderHit&)>)
      m |= kMsgControllerColliderHit;
    if (!std::is_same_v<decltype(&C::OnRenderImage), void (Behaviour::*)(RenderTexture*, RenderTexture*)>)
      m |= kMsgOnRenderImage;
    return m;
  }

 protected:
  void LifecycleAwake() override;
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  friend class World;
  static constexpr uint8_t kFrameMessages = kMsgUpdate | kMsgFixedUpdate | kMsgLateUpdate;
  bool started_ = false;
  // Those of kFrameMessages it is called with, and OnGUI, which it never leaves out.
  uint8_t frame_messages_ = kFrameMessages | kMsgOnGUI;
  static inline uint64_t wake_count_ = 0;
};

// Runs one engine message with the platform's containment: an exception becomes one error line
// naming the object and the message, and the caller goes on.
template <typename F>
void SafeCall(const Object* target, std::string_view message, F&& f);
void LogMessageException(const Object* target, std::string_view message, const std::exception& e);
void LogMessageException(const Object* target, std::string_view message);

// The same for a caller that holds the target's class name already (the frame's walks keep it
// beside the behaviour), so that the call does not ask the target for it.
template <typename F>
void SafeCall(const Object* target, CallFrame frame, F&& f);

namespace detail {
template <typename F>
void RunContained(const Object* target, std::string_view message, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogMessageException(target, message, e);
  } catch (...) {
    LogMessageException(target, message);
  }
}
}  // namespace detail

template <typename F>
void SafeCall(const Object* target, std::string_view message, F&& f) {
  CallScope frame(target, message);
  detail::RunContained(target, message, f);
}

template <typename F>
void SafeCall(const Object* target, CallFrame frame, F&& f) {
  CallScope scope(frame.className, frame.method);
  detail::RunContained(target, frame.method, f);
}

}  // namespace engine
