/*
 * Calls a UI callback held in one of two forms: a delegate, or a target object with a method name.
 * A non-empty delegate takes precedence in validity, lookup, execution and comparison, and the
 * name form is used only without one. The list helpers rely on operator== to find entries, and the
 * file functions read and write the name form.
 */
#include "engine/ui/EventDelegate.h"

#include "engine/core/Debug.h"
#include "engine/reflection/Type.h"
#include "engine/scene/FileForm.h"

#include <fmt/core.h>

namespace engine {

bool EventDelegate::isValid() const {
  // For a delegate, validity rests on the target of its first call alone.
  if (!callback_.IsEmpty()) return callback_.At(0).TargetAlive();
  return target_.get() != nullptr && !method_.empty();
}

Object* EventDelegate::target() const { return callback_.IsEmpty() ? target_.get() : callback_.TargetObject(); }

std::string EventDelegate::methodName() const {
  return callback_.IsEmpty() ? method_ : std::string(callback_.MethodName());
}

bool EventDelegate::Execute() const {
  if (!isValid()) return false;
  if (!callback_.IsEmpty()) {
    callback_.Invoke();
    return true;
  }
  Object* t = target_.get();
  // A name-bound entry can pass isValid and still fail here, because isValid checks only that the
  // name is not empty.
  const MethodInfo* m = t->GetType().FindMethod(method_);
  if (m == nullptr || !m->parameters.empty()) {
    Debug::LogError(fmt::format("{} has no method {} without parameters", t->ToString(), method_));
    return false;
  }
  m->Invoke(t, {});
  return true;
}

// The oneShot flag takes no part, so entries that differ only in it count as equal. Once either
// side holds a delegate, targets and names are not compared.
bool operator==(const EventDelegate& a, const EventDelegate& b) {
  if (!a.callback_.IsEmpty() || !b.callback_.IsEmpty()) return a.callback_ == b.callback_;
  return a.target_ == b.target_ && a.method_ == b.method_;
}

void EventDelegate::Execute(std::vector<EventDelegate>& list) {
  for (size_t i = 0; i < list.size();) {
    // A copy: the call may change the list.
    EventDelegate entry = list[i];
    entry.Execute();
    // The call may have shortened or reordered the list, so the entry is erased only if an equal
    // one still stands at i. After an erase i stays put: with a one-shot A before B, A leaves slot
    // 0 and B runs from slot 0 next.
    if (entry.oneShot && i < list.size() && list[i] == entry)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

EventDelegate& EventDelegate::Add(std::vector<EventDelegate>& list, const EventDelegate& entry, bool oneShot) {
  // An equal entry already in the list keeps its own oneShot; the argument is ignored.
  for (EventDelegate& e : list)
    if (e == entry) return e;
  list.push_back(entry);
  list.back().oneShot = oneShot;
  // This reference points into the vector, so a later insertion or removal can invalidate it.
  return list.back();
}

bool EventDelegate::Remove(std::vector<EventDelegate>& list, const EventDelegate& entry) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == entry) {
      list.erase(it);
      return true;
    }
  return false;
}

void EventDelegate::Set(std::vector<EventDelegate>& list, const Callback& callback) {
  list.clear();
  list.emplace_back(callback);
}

bool EventDelegate::IsValid(const std::vector<EventDelegate>& list) {
  for (const auto& e : list)
    if (e.isValid()) return true;
  return false;
}

namespace {

// In files: {"target": {"ref": "path"}, "method": "Name", "oneShot": false}.
bool ReadEventDelegate(const nlohmann::json& j, EventDelegate& out, ValueReadContext* ctx, std::string& error) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
    return error = "expected {\"target\": ..., \"method\": \"Name\"}", false;
  Ref<Object> target;
  if (!ReadFileForm(j["target"], target, ctx, error)) return false;
  // Assigning a fresh entry also resets oneShot to false, which is what a file without that key
  // gets.
  out = EventDelegate(target.get(), j["method"].get<std::string>());
  if (j.contains("oneShot")) {
    if (!j["oneShot"].is_boolean()) return error = "oneShot: expected true or false", false;
    out.oneShot = j["oneShot"].get<bool>();
  }
  return true;
}

nlohmann::json WriteEventDelegate(const EventDelegate& d, ValueWriteContext* ctx) {
  // The accessors cover both forms, so a delegate is written as the target and method name it
  // reports.
  return {{"target", WriteFileForm(Ref<Object>(d.target()), ctx)}, {"method", d.methodName()}, {"oneShot", d.oneShot}};
}

}  // namespace

LANTERN_FILE_FORM(EventDelegate, ReadEventDelegate, WriteEventDelegate);

void ValueTraits<EventDelegate>::Remap(EventDelegate& d, const ObjectRemap& map) {
  if (Object* o = d.target_.get()) d.target_ = map(o);
}

}  // namespace engine
