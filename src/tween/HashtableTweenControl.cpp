// Control of running tweens from outside: pausing, resuming, stopping and counting the tweens of
// an object (and of every object below it), of a kind, of a name, or of every object that the
// registry names. Nothing changes a tween's table.

#include "engine/classlib/TextCase.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "tween/HashtableTween.h"

#include <algorithm>

namespace tween {

using engine::GameObject;
using engine::Transform;

bool HashtableTween::KindMatches(std::string_view kind, std::string_view mode, std::string_view text) {
  if (text.size() > kind.size() + mode.size()) return false;
  const size_t inKind = std::min(text.size(), kind.size());
  return engine::EqualsIgnoreCase(kind.substr(0, inKind), text.substr(0, inKind)) &&
         engine::EqualsIgnoreCase(mode.substr(0, text.size() - inKind), text.substr(inKind));
}

bool HashtableTween::TweenMatch::Matches(const HashtableTween& tween) const {
  switch (by) {
    case By::Kind:
      return KindMatches(tween.kind, tween.mode, text);
    case By::Name:
      // A component that found no table of its own (and removes itself) has no name either.
      return !tween.args.IsNull() && tween.args.ContainsKey(TweenKeys::kName) && tween.tweenName == text;
    default:
      return true;
  }
}

bool HashtableTween::CheckObject(const char* operation, GameObject* target) {
  if (engine::Ref<GameObject>(target)) return true;
  engine::Debug::LogWarning(fmt::format(kControlNoObjectFormat, operation));
  return false;
}

bool HashtableTween::CheckText(const char* operation, const TweenText& text) {
  if (!text.IsNull()) return true;
  engine::Debug::LogWarning(fmt::format(kControlNoTextFormat, operation));
  return false;
}

// Only a wait before beginning is cut short: the configured delay stays for the cycles to come,
// and a wait before a repeated cycle runs on.
void HashtableTween::PauseTween() {
  if (waitingToBegin) {
    remainingWait -= engine::Time::time() - delayStart;
    StopCoroutine(kWaitRoutine);
    waitingToBegin = false;
    resumeAfterWait = true;
  }
  paused = true;
  SetEnabled(false);
}

void HashtableTween::ControlTree(TweenAction action, GameObject& object, TweenMatch match, bool children) {
  for (HashtableTween* tween : object.GetComponents<HashtableTween>()) {
    if (!match.Matches(*tween)) continue;
    switch (action) {
      case TweenAction::Pause:
        tween->PauseTween();
        break;
      case TweenAction::Resume:
        // Enabling runs the enable message, which takes up a cut wait.
        tween->SetEnabled(true);
        break;
      case TweenAction::Stop:
        tween->Retire();
        break;
    }
  }
  if (!children) return;
  // A copy: nothing here reparents, but the list is the transform's own.
  const std::vector<Transform*> below = object.transform()->children();
  for (Transform* child : below) ControlTree(action, *child->gameObject(), match, true);
}

void HashtableTween::ControlObjects(const char* operation, TweenAction action, GameObject* target, TweenMatch match,
                                    bool children) {
  if (CheckObject(operation, target)) ControlTree(action, *target, match, children);
}

// Collected before anything is done, since stopping removes tables while the walk goes on. Held
// by reference: an object destroyed meanwhile (by a message a stop sends) reads as gone.
std::vector<engine::Ref<GameObject>> HashtableTween::RegistryTargets() {
  std::vector<engine::Ref<GameObject>> targets;
  targets.reserve(static_cast<size_t>(registry.Count()));
  for (const engine::Hashtable& table : registry) {
    // A table whose object died with it (at a scene change, say) is passed over.
    if (auto* object = engine::ObjectCast<GameObject>(table[TweenKeys::kTarget].AsObject())) targets.emplace_back(object);
  }
  return targets;
}

void HashtableTween::ControlRegistry(TweenAction action, TweenMatch match) {
  for (const engine::Ref<GameObject>& object : RegistryTargets())
    if (object) ControlTree(action, *object, match, false);
}

void HashtableTween::Pause(GameObject* target) { ControlObjects(kPause, TweenAction::Pause, target, {}, false); }
void HashtableTween::Pause(GameObject* target, TweenText kind) { Pause(target, kind, false); }
void HashtableTween::Pause(GameObject* target, TweenText kind, bool children) {
  if (CheckText(kPause, kind)) ControlObjects(kPause, TweenAction::Pause, target, {TweenMatch::By::Kind, kind.view()}, children);
}
void HashtableTween::Pause() { ControlRegistry(TweenAction::Pause, {}); }
void HashtableTween::Pause(TweenText kind) {
  if (CheckText(kPause, kind)) ControlRegistry(TweenAction::Pause, {TweenMatch::By::Kind, kind.view()});
}

void HashtableTween::Resume(GameObject* target) { ControlObjects(kResume, TweenAction::Resume, target, {}, false); }
void HashtableTween::Resume(GameObject* target, TweenText kind) { Resume(target, kind, false); }
void HashtableTween::Resume(GameObject* target, TweenText kind, bool children) {
  if (CheckText(kResume, kind))
    ControlObjects(kResume, TweenAction::Resume, target, {TweenMatch::By::Kind, kind.view()}, children);
}
void HashtableTween::Resume() { ControlRegistry(TweenAction::Resume, {}); }
void HashtableTween::Resume(TweenText kind) {
  if (CheckText(kResume, kind)) ControlRegistry(TweenAction::Resume, {TweenMatch::By::Kind, kind.view()});
}

void HashtableTween::Stop() {
  ControlRegistry(TweenAction::Stop, {});
  registry.Clear();
}
void HashtableTween::Stop(GameObject* target) { ControlObjects(kStop, TweenAction::Stop, target, {}, false); }
void HashtableTween::Stop(TweenText kind) {
  if (CheckText(kStop, kind)) ControlRegistry(TweenAction::Stop, {TweenMatch::By::Kind, kind.view()});
}
void HashtableTween::Stop(GameObject* target, TweenText kind) { Stop(target, kind, false); }
void HashtableTween::Stop(GameObject* target, TweenText kind, bool children) {
  if (CheckText(kStop, kind)) ControlObjects(kStop, TweenAction::Stop, target, {TweenMatch::By::Kind, kind.view()}, children);
}

void HashtableTween::StopNamed(TweenText name) {
  if (CheckText(kStopNamed, name)) ControlRegistry(TweenAction::Stop, {TweenMatch::By::Name, name.view()});
}
void HashtableTween::StopNamed(GameObject* target, TweenText name) { StopNamed(target, name, false); }
void HashtableTween::StopNamed(GameObject* target, TweenText name, bool children) {
  if (CheckText(kStopNamed, name))
    ControlObjects(kStopNamed, TweenAction::Stop, target, {TweenMatch::By::Name, name.view()}, children);
}

int HashtableTween::Count() { return registry.Count(); }

// A table's own kind and mode, which a caller may have written as anything: only texts count.
int HashtableTween::Count(TweenText kind) {
  if (!CheckText(kCount, kind)) return 0;
  int count = 0;
  for (const engine::Hashtable& table : registry) {
    const auto* tableKind = table[TweenKeys::kKind].TryAs<std::string>();
    const auto* tableMode = table[TweenKeys::kMode].TryAs<std::string>();
    if (KindMatches(tableKind != nullptr ? *tableKind : std::string_view(),
                    tableMode != nullptr ? *tableMode : std::string_view(), kind.view()))
      ++count;
  }
  return count;
}

int HashtableTween::Count(GameObject* target) {
  if (!CheckObject(kCount, target)) return 0;
  return static_cast<int>(target->GetComponents<HashtableTween>().size());
}

int HashtableTween::Count(GameObject* target, TweenText kind) {
  if (!CheckText(kCount, kind) || !CheckObject(kCount, target)) return 0;
  const TweenMatch match{TweenMatch::By::Kind, kind.view()};
  const std::vector<HashtableTween*> tweens = target->GetComponents<HashtableTween>();
  return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [&match](const HashtableTween* t) {
    return match.Matches(*t);
  }));
}

}  // namespace tween
