// Argument tables and the registry: building a table from pairs, cleaning it, enlisting it.

#include "engine/classlib/Guid.h"
#include "engine/classlib/TextCase.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "tween/HashtableTween.h"

namespace tween {

using engine::Hashtable;
using engine::Value;

LANTERN_STATIC_RESET(HashtableTween) {
  HashtableTween::registry.Clear();
  HashtableTween::fadeOverlay = nullptr;
  TweenDefaults = {};
}

Hashtable HashtableTween::PairsToTable(std::span<const Value> values) {
  if (values.size() % 2 != 0) {
    engine::Debug::LogError(fmt::format(kOddPairsFormat, values.size()));
    return nullptr;
  }
  Hashtable table;
  for (size_t i = 0; i + 1 < values.size(); i += 2) {
    const auto* key = values[i].TryAs<std::string>();
    if (key == nullptr) {
      engine::Debug::LogError(fmt::format(kPairKeyFormat, i));
      return nullptr;
    }
    // A key given twice keeps its first place and takes the later value.
    table.Set(*key, values[i + 1]);
  }
  return table;
}

Hashtable HashtableTween::NormalizeArgs(Hashtable args) {
  // Replacing a value in place leaves the walk valid.
  for (const Hashtable::Entry& e : args) {
    if (const int* i = e.value.TryAs<int>())
      args.Set(e.key, static_cast<float>(*i));
    else if (const double* d = e.value.TryAs<double>())
      args.Set(e.key, static_cast<float>(*d));
  }
  Hashtable clean;
  // Two keys that are one once lower-cased: the later value wins.
  for (const Hashtable::Entry& e : args) clean.Set(engine::ToLowerInvariant(e.key), e.value);
  return clean;
}

bool HashtableTween::IsClean(const Hashtable& args) {
  for (const Hashtable::Entry& e : args) {
    if (e.value.Is<int>() || e.value.Is<double>()) return false;
    for (char c : e.key)
      if (engine::ToLowerInvariant(c) != c) return false;
  }
  return true;
}

void HashtableTween::Enlist(engine::GameObject* target, Hashtable args) {
  // Throws for a missing or destroyed target before anything is listed.
  engine::GameObject& object = *engine::Ref<engine::GameObject>(target);
  if (!args.ContainsKey(TweenKeys::kId)) args.Set(TweenKeys::kId, NewTweenId());
  if (!args.ContainsKey(TweenKeys::kTarget)) args.Set(TweenKeys::kTarget, target);
  registry.Enlist(args);

  // The new component takes its table while it is made, so that it wakes with it even when its
  // object is inactive and wakes later.
  struct Handing {
    explicit Handing(const Hashtable& table) { enlisting_ = table; }
    ~Handing() { enlisting_ = nullptr; }
  } handing(args);
  object.AddComponent<HashtableTween>();
}

void HashtableTween::EnlistAs(engine::GameObject* target, Hashtable args, std::string_view kind, std::string_view mode) {
  args.Set(TweenKeys::kKind, kind);
  args.Set(TweenKeys::kMode, mode);
  Enlist(target, args);
}

std::string HashtableTween::NewTweenId() { return engine::Guid::NewGuid().ToString(); }

}  // namespace tween
