/*
 * Connects a script's virtual messages to the services that run it. The lifecycle hooks wrap each
 * override in SafeCall, so a throwing override is logged and the caller goes on. Requests for
 * coroutines and delayed calls are checked here, then handed to CoroutineRunner and InvokeQueue
 * with the behaviour as owner. Starting work first checks that the behaviour is not destroyed,
 * while stopping, cancelling and querying go straight through.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/CoroutineRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflection/ShownTypeName.h"

#include <fmt/format.h>

namespace engine {

LANTERN_REGISTER(Behaviour) {}

void LogMessageException(const Object* target, std::string_view message, const std::exception& e) {
  std::string where = target ? target->ToString() : std::string("(destroyed object)");
  Debug::LogException(fmt::format("{}: {} [in {}.{}]", ShownExceptionName(e), e.what(), where, message));
}

// For a thrown value that is not a std::exception, which offers neither a type name nor a text to
// print.
void LogMessageException(const Object* target, std::string_view message) {
  std::string where = target ? target->ToString() : std::string("(destroyed object)");
  Debug::LogException(fmt::format("unknown exception [in {}.{}]", where, message));
}

void Behaviour::LifecycleAwake() {
  // Counted before Awake runs, so code inside Awake already sees this behaviour in wakeCount(),
  // and a throwing Awake still counts.
  ++wake_count_;
  SafeCall(this, "Awake", [this] { Awake(); });
}
void Behaviour::LifecycleEnable() { SafeCall(this, "OnEnable", [this] { OnEnable(); }); }
void Behaviour::LifecycleDisable() { SafeCall(this, "OnDisable", [this] { OnDisable(); }); }
void Behaviour::LifecycleDestroy() {
  InvokeQueue::Cancel(this, {});
  SafeCall(this, "OnDestroy", [this] { OnDestroy(); });
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine, std::string name) {
  ThrowIfDestroyed();
  if (!gameObject()->activeInHierarchy()) {
    Debug::LogError(fmt::format("Coroutine couldn't be started because the the game object '{}' is inactive!",
                                gameObject()->name()));
    return {};
  }
  return CoroutineRunner::Start(this, std::move(routine), std::move(name));
}

CoroutineHandle Behaviour::StartCoroutine(std::string_view method, const Value& argument) {
  ThrowIfDestroyed();
  const MethodInfo* m = GetType().FindMethod(method);
  // A missing method, another result type and two or more parameters all end in the same error
  // line and a null handle.
  if (m == nullptr || m->result->id != typeid(Coroutine) || m->parameters.size() > 1) {
    Debug::LogError(fmt::format("Coroutine '{}' couldn't be started!", method));
    return {};
  }
  if (!gameObject()->activeInHierarchy()) {
    Debug::LogError(fmt::format("Coroutine couldn't be started because the the game object '{}' is inactive!",
                                gameObject()->name()));
    return {};
  }
  Value made;
  try {
    // A method written as a coroutine runs none of its body here, so errors of the body do not
    // reach this catch; the runner logs them when it resumes the routine.
    if (m->parameters.empty())
      made = m->Invoke(this, {});
    else
      made = m->Invoke(this, {&argument, 1});
  } catch (const std::exception& e) {
    LogMessageException(this, method, e);
    return {};
  }
  // The method only built the coroutine frame; take it out of the value that carried it.
  auto* routine = made.TryAs<std::shared_ptr<Coroutine>>();
  if (routine == nullptr || !*routine) return {};
  return CoroutineRunner::Start(this, std::move(**routine), std::string(method));
}

void Behaviour::StopCoroutine(std::string_view method) { CoroutineRunner::Stop(this, method); }
void Behaviour::StopCoroutine(CoroutineHandle routine) { CoroutineRunner::Stop(routine); }
void Behaviour::StopAllCoroutines() { CoroutineRunner::StopAllOf(this); }

void Behaviour::Invoke(std::string_view method, float delay) {
  ThrowIfDestroyed();
  InvokeQueue::Add(this, std::string(method), delay, -1);
}
void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  ThrowIfDestroyed();
  // Exactly 0 is let through, while a negative rate or a tiny one such as 0.000005 is refused and
  // nothing is queued.
  if (repeatRate <= 0.00001f && repeatRate != 0.0f) {
    Debug::LogError("Invoke repeat rate has to be larger than 0.00001F");
    return;
  }
  InvokeQueue::Add(this, std::string(method), delay, repeatRate);
}
void Behaviour::CancelInvoke() { InvokeQueue::Cancel(this, {}); }
void Behaviour::CancelInvoke(std::string_view method) { InvokeQueue::Cancel(this, method); }
bool Behaviour::IsInvoking() const { return InvokeQueue::IsInvoking(this, {}); }
bool Behaviour::IsInvoking(std::string_view method) const { return InvokeQueue::IsInvoking(this, method); }

void Behaviour::SetFrameMessages(uint32_t messages) {
  // Masking comes before the narrowing to 8 bits, and OnGUI is put back whatever was asked:
  // kMsgUpdate | kMsgTriggerEnter (1 | 16) is stored as 1 | 8 = 9.
  frame_messages_ = static_cast<uint8_t>((messages & kFrameMessages) | kMsgOnGUI);
  World::RefreshWalks(this);
}

void Behaviour::print(std::string_view text) { Debug::Log(text); }

}  // namespace engine
