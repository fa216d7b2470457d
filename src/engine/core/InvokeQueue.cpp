/*
 * Keeps delayed and repeating calls of Behaviour methods, by name, in one static list, and makes
 * the due ones when Run is given the time. Each entry holds the target's handle beside its
 * pointer, and Run checks the handle before it follows the pointer. Cancelling only sets a flag;
 * Run erases flagged entries after its walk, so a called method may cancel calls without shifting
 * the indices.
 */
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <cassert>

namespace engine {
namespace {

struct Pending {
  ObjectHandle target;
  Behaviour* behaviour;
  std::string method;
  float due;
  float rate;  // <= 0: once
  bool cancelled = false;
};

std::vector<Pending>& Q() {
  static std::vector<Pending> q;
  return q;
}

}  // namespace

void InvokeQueue::Add(Behaviour* target, std::string method, float delay, float rate) {
  Q().push_back({target->handle(), target, std::move(method), Time::time() + std::max(0.0f, delay), rate});
}

void InvokeQueue::Cancel(const Behaviour* target, std::string_view method) {
  for (auto& p : Q())
    if (p.behaviour == target && (method.empty() || p.method == method)) p.cancelled = true;
}

bool InvokeQueue::IsInvoking(const Behaviour* target, std::string_view method) {
  for (auto& p : Q())
    if (!p.cancelled && p.behaviour == target && Object::IsAlive(p.target) && (method.empty() || p.method == method))
      return true;
  return false;
}

void InvokeQueue::Run(float time) {
  auto& q = Q();
  // Calls added by a method that runs here land past n and wait for the next Run, even with no
  // delay. Entries are reached by index because such an add may move the vector's storage.
  size_t n = q.size();
  for (size_t i = 0; i < n; ++i) {
    if (q[i].cancelled || q[i].due > time) continue;
    if (!Object::IsAlive(q[i].target)) {
      q[i].cancelled = true;
      continue;
    }
    Behaviour* b = q[i].behaviour;
    assert(Object::Resolve(q[i].target) == static_cast<const Object*>(b) && "a call's target is its handle's object");
    std::string method = q[i].method;
    // Settled before the call, so a one-shot no longer counts in IsInvoking while its method runs.
    // A repeat moves on one rate per Run: due 1.0 at rate 0.5, run at 3.0, makes one call and
    // becomes due at 1.5.
    if (q[i].rate > 0)
      q[i].due += q[i].rate;
    else
      q[i].cancelled = true;
    const MethodInfo* m = b->GetType().FindMethod(method);
    if (m == nullptr || !m->parameters.empty()) {
      Debug::LogError(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", b->GetType().Name(), method));
      q[i].cancelled = true;
      continue;
    }
    SafeCall(b, method, [&] { m->Invoke(b, {}); });
  }
  std::erase_if(q, [](const Pending& p) { return p.cancelled; });
}

void InvokeQueue::Reset() { Q().clear(); }

LANTERN_STATIC_RESET(InvokeQueue) { InvokeQueue::Reset(); }

}  // namespace engine
