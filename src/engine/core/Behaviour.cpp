#include "engine/core/MonoBehaviour.h"

#include "engine/core/CoroutineRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine {

LANTERN_REGISTER(MonoBehaviour) {}

void LogMessageException(const Object* target, std::string_view message, const std::exception& e) {
  std::string where = target ? target->ToString() : std::string("(destroyed object)");
  Debug::LogException(fmt::format("{}: {} [in {}.{}]", detail::DemangledName(typeid(e)), e.what(), where, message));
}

void LogMessageException(const Object* target, std::string_view message) {
  std::string where = target ? target->ToString() : std::string("(destroyed object)");
  Debug::LogException(fmt::format("unknown exception [in {}.{}]", where, message));
}

void MonoBehaviour::LifecycleAwake() { SafeCall(this, "Awake", [this] { Awake(); }); }
void MonoBehaviour::LifecycleEnable() { SafeCall(this, "OnEnable", [this] { OnEnable(); }); }
void MonoBehaviour::LifecycleDisable() { SafeCall(this, "OnDisable", [this] { OnDisable(); }); }
void MonoBehaviour::LifecycleDestroy() {
  InvokeQueue::Cancel(this, {});
  SafeCall(this, "OnDestroy", [this] { OnDestroy(); });
}

CoroutineHandle MonoBehaviour::StartCoroutine(Coroutine routine, std::string name) {
  if (!gameObject()->activeInHierarchy()) {
    Debug::LogError(fmt::format("Coroutine couldn't be started because the the game object '{}' is inactive!",
                                gameObject()->name()));
    return {};
  }
  return CoroutineRunner::Start(this, std::move(routine), std::move(name));
}

CoroutineHandle MonoBehaviour::StartCoroutine(std::string_view method, const Value& argument) {
  const MethodInfo* m = GetType().FindMethod(method);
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

void MonoBehaviour::StopCoroutine(std::string_view method) { CoroutineRunner::Stop(this, method); }
void MonoBehaviour::StopCoroutine(CoroutineHandle routine) { CoroutineRunner::Stop(routine); }
void MonoBehaviour::StopAllCoroutines() { CoroutineRunner::StopAllOf(this); }

void MonoBehaviour::Invoke(std::string_view method, float delay) { InvokeQueue::Add(this, std::string(method), delay, -1); }
void MonoBehaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  if (repeatRate <= 0.00001f && repeatRate != 0.0f) {
    Debug::LogError("Invoke repeat rate has to be larger than 0.00001F");
    return;
  }
  InvokeQueue::Add(this, std::string(method), delay, repeatRate);
}
void MonoBehaviour::CancelInvoke() { InvokeQueue::Cancel(this, {}); }
void MonoBehaviour::CancelInvoke(std::string_view method) { InvokeQueue::Cancel(this, method); }
bool MonoBehaviour::IsInvoking() const { return InvokeQueue::IsInvoking(this, {}); }
bool MonoBehaviour::IsInvoking(std::string_view method) const { return InvokeQueue::IsInvoking(this, method); }

void MonoBehaviour::print(std::string_view text) { Debug::Log(text); }

}  // namespace engine
