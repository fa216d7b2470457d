/*
 * Runs a button's click calls and converts their scene-bound part to and from JSON. Press checks
 * the button's state and invokes the event, which finds each bound method by name on its target
 * and then runs the code listeners. Reading, writing and remapping deal with the persistent calls
 * alone, so listeners are not stored in files.
 */
#include "engine/ui/Button.h"

#include "engine/core/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/FileForm.h"

#include <fmt/core.h>

namespace engine {

LANTERN_REGISTER(Button) {
  t.Field("interactable", &Button::interactable_);
  t.Field("onClick", &Button::on_click_);
}

void ButtonClickedEvent::Invoke() const {
  for (const PersistentCall& call : persistentCalls) {
    Object* target = call.target.get();
    if (target == nullptr) continue;
    const MethodInfo* m = target->GetType().FindMethod(call.method);
    // The name is looked up again at each click, and a failed lookup skips just this call; later
    // calls and the listeners still run.
    if (m == nullptr || !m->parameters.empty()) {
      Debug::LogError(fmt::format("{} has no method {} without parameters", target->ToString(), call.method));
      continue;
    }
    m->Invoke(target, {});
  }
  listeners_.Invoke();
}

namespace {

// In files: a list of {"target": {"ref": "path"}, "method": "Name"}.
bool ReadClickedEvent(const nlohmann::json& j, ButtonClickedEvent& out, ValueReadContext* ctx, std::string& error) {
  if (!j.is_array()) return error = "expected a list of calls", false;
  // Calls gather in a local list, so an error in any entry leaves the calls already in out
  // untouched.
  std::vector<PersistentCall> calls;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& c = j[i];
    if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
      error = fmt::format("call {}: expected {{\"target\": ..., \"method\": \"Name\"}}", i);
      return false;
    }
    PersistentCall call;
    if (!ReadFileForm(c["target"], call.target, ctx, error)) {
      // Puts the position, counted from 0, before the inner message: a bad target in the second
      // entry gives "call 1: ...".
      error = fmt::format("call {}: {}", i, error);
      return false;
    }
    call.method = c["method"].get<std::string>();
    calls.push_back(std::move(call));
  }
  out.persistentCalls = std::move(calls);
  return true;
}

nlohmann::json WriteClickedEvent(const ButtonClickedEvent& e, ValueWriteContext* ctx) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& c : e.persistentCalls) a.push_back({{"target", WriteFileForm(c.target, ctx)}, {"method", c.method}});
  return a;
}

}  // namespace

LANTERN_FILE_FORM(ButtonClickedEvent, ReadClickedEvent, WriteClickedEvent);

void ValueTraits<ButtonClickedEvent>::Remap(ButtonClickedEvent& e, const ObjectRemap& map) {
  // An empty or dead target is left as it is, so map receives live objects only.
  for (auto& c : e.persistentCalls)
    if (Object* o = c.target.get()) c.target = map(o);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !interactable_) return;
  SafeCall(this, "onClick", [this] { on_click_.Invoke(); });
}

}  // namespace engine
