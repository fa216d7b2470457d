/*
 * Stores callbacks by kind, target handle and name, and finds the one a send should call. Register
 * puts a callback under its name or, when another type holds that name, under a suffixed one; the
 * channel repeats the same suffixes when sending, so both sides must build names alike. Calling is
 * left to the channel, and FindReceiver only looks up. The tables are static, built on first use
 * and shared by all channels.
 */
#include "framework/TargetEventCore.h"

#include "engine/core/SwitchableComponent.h"
#include "engine/core/CallStack.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace framework {
namespace {

constexpr const char* kClassName = "TargetEventCore";

// A function-local static exists from the first call, so a registration made while other statics
// initialise finds a valid slot. The pointer lets Clear drop everything and Tables build it
// afresh.
std::unique_ptr<std::vector<TargetEventCore::KindTable>>& TablesSlot() {
  static std::unique_ptr<std::vector<TargetEventCore::KindTable>> tables;
  return tables;
}

// One counter serves all kinds. Clear alone leaves it running, which does no harm because only the
// relative order within a table is used.
uint64_t& NextOrder() {
  static uint64_t order = 0;
  return order;
}

TargetEventCore::KindTable& TableOf(TargetEventKind kind) {
  return TargetEventCore::Tables()[static_cast<size_t>(kind)];
}

// Matches the exact name. Names under one target stay unique within a kind because Register adds
// one only when this search finds nothing.
TargetEventCore::NameTable::iterator FindName(TargetEventCore::NameTable& names, std::string_view name) {
  return std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.first == name; });
}

// Game objects must be active by their own flag, behaviours enabled on such an object; the
// parents' state does not count, and other objects are not tested.
bool PassesActivityTest(const engine::Object* current, TargetEventOptions options) {
  if (HasOption(options, TargetEventOptions::IncludeInactive)) return true;
  if (auto* gameObject = dynamic_cast<const engine::GameObject*>(current)) return gameObject->activeSelf();
  if (auto* behaviour = dynamic_cast<const engine::SwitchableComponent*>(current))
    return behaviour->enabled() && behaviour->gameObject()->activeSelf();
  return true;
}

// "<Start>b__0" -> "Start": the method a compiler-generated one was written in.
std::string DisplayMethodName(std::string_view method) {
  if (!method.starts_with('<')) return std::string(method);
  // For "<Start>b__0" close is 6, so five characters from index 1 give "Start". Without a '>'
  // everything after the '<' is kept.
  const size_t close = method.find('>');
  const std::string_view inner = method.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  return std::string(inner) + TargetEventCore::kDumpGeneratedMarker;
}

}  // namespace

// Nothing in the game clears the tables; tests start from empty ones.
LANTERN_STATIC_RESET(TargetEventCore) {
  TargetEventCore::Clear();
  NextOrder() = 0;
}

std::vector<TargetEventCore::KindTable>& TargetEventCore::Tables() {
  auto& tables = TablesSlot();
  if (!tables) {
    tables = std::make_unique<std::vector<KindTable>>();
    tables->reserve(kCapacityHint);
    // All the tables are made at once, so the vector does not grow later and references from
    // TableOf hold until Clear.
    for (int kind = 0; kind < kKindCount; ++kind) {
      tables->emplace_back();
      tables->back().reserve(kCapacityHint);
    }
  }
  return *tables;
}

void TargetEventCore::Clear() { TablesSlot().reset(); }

void TargetEventCore::Register(const engine::Object* target, std::string_view name,
                               std::unique_ptr<StoredTargetCallback> callback, TargetEventKind kind) {
  engine::CallScope scope(kClassName, "Register");
  // The first failed test supplies the reason. The null test has to stand before the prefix test,
  // which calls a method on the callback.
  const char* reason = nullptr;
  if (!engine::Object::IsAlive(target))
    reason = kNullTargetReason;
  else if (name.empty())
    reason = kEmptyNameReason;
  else if (callback == nullptr || callback->IsEmpty())
    reason = kNullCallbackReason;
  else if (callback->MethodName().starts_with(kReservedMethodPrefix))
    reason = kReservedNameReason;
  if (reason != nullptr) {
    engine::Debug::LogWarning(std::string(kRegisterRefused) + FrameworkUtility::DescribeCaller(2, false) + reason);
    return;
  }

  KindTable& table = TableOf(kind);
  auto [it, added] = table.try_emplace(target->handle());
  // Only a new entry takes a number; a target whose entry was erased gets a later one when it
  // registers again.
  if (added) it->second.order = NextOrder()++;
  NameTable& names = it->second.names;
  std::string current(name);
  // Kinds count arguments, not their types, so types can collide. If "Hit" holds a callback taking
  // an int and "Hit_" one taking a float, one taking a bool is stored as "Hit__", while a second
  // one taking a float joins the chain at "Hit_".
  for (;;) {
    auto slot = FindName(names, current);
    if (slot == names.end()) {
      names.emplace_back(std::move(current), std::move(callback));
      return;
    }
    // The same callback registered twice is therefore called twice.
    if (slot->second->type() == callback->type()) {
      slot->second->Append(*callback);
      return;
    }
    current += kNameSuffix;
  }
}

void TargetEventCore::Unregister(const engine::Object* target, std::string_view name,
                                 const StoredTargetCallback* callback) {
  // A name without a callback, or the reverse, does nothing. The channel wraps an empty delegate
  // as null, so unregistering one by name leaves that name's chain whole.
  if (name.empty() != (callback == nullptr)) return;
  // The caller's kind is not passed, so every table is tried; Remove ignores a callback of another
  // type, which protects an equal name in another kind.
  for (int kind = 0; kind < kKindCount; ++kind)
    UnregisterFromKind(target, static_cast<TargetEventKind>(kind), name, callback);
}

void TargetEventCore::UnregisterFromKind(const engine::Object* target, TargetEventKind kind, std::string_view name,
                                         const StoredTargetCallback* callback) {
  // A destroyed target is still found by its handle: the tables do not follow lifetimes.
  if (target == nullptr) return;
  KindTable& table = TableOf(kind);
  auto it = table.find(target->handle());
  if (it == table.end() || it->second.names.empty()) return;
  NameTable& names = it->second.names;
  if (name.empty() && callback == nullptr) {
    table.erase(it);
    return;
  }
  // Only the exact name: a callback that registration moved under a suffixed name stays.
  auto slot = FindName(names, name);
  if (slot == names.end()) return;
  if (callback != nullptr) slot->second->Remove(*callback);
  // Emptied names go first, then an emptied target, so the name is free again for a callback of
  // any type.
  if (slot->second->IsEmpty()) names.erase(slot);
  if (names.empty()) table.erase(it);
}

void TargetEventCore::UnregisterTarget(const engine::Component* component) {
  for (int kind = 0; kind < kKindCount; ++kind) UnregisterTargetFromKind(static_cast<TargetEventKind>(kind), component);
}

// Needs a live component, since it must reach the transform: call it before the component is
// destroyed. Everything under the component's own handle goes, even callbacks bound to other
// objects, but the transform is shared, so there only members bound to this component are taken
// out.
void TargetEventCore::UnregisterTargetFromKind(TargetEventKind kind, const engine::Component* component) {
  if (!engine::Object::IsAlive(component)) return;
  KindTable& table = TableOf(kind);
  table.erase(component->handle());
  const engine::Transform* transform = component->transform();
  if (transform == nullptr) return;
  auto it = table.find(transform->handle());
  if (it == table.end()) return;
  // The transform's entry stays, even with no name left in it.
  NameTable& names = it->second.names;
  // Erasing returns the slot that moved into the gap; stepping past it as well would skip a name.
  for (auto slot = names.begin(); slot != names.end();) {
    slot->second->RemoveBoundTo(component->handle());
    slot = slot->second->IsEmpty() ? names.erase(slot) : slot + 1;
  }
}

// An upward search covers the whole line of ancestors for one name before the channel tries the
// suffixed one, so an ancestor's "Hit" is found before the target's own "Hit_". A disabled
// behaviour's own entry is passed over, yet an upward search still goes on to its transform.
StoredTargetCallback* TargetEventCore::FindReceiver(const engine::Object* target, std::string_view name, bool upwards,
                                                    TargetEventKind kind, TargetEventOptions options) {
  if (!engine::Object::IsAlive(target) || name.empty()) return nullptr;
  KindTable& table = TableOf(kind);
  const engine::Object* current = target;
  for (;;) {
    // An object that fails the test counts as holding nothing. Above the starting object the walk
    // meets only transforms, so in effect the test applies to the starting object alone.
    if (PassesActivityTest(current, options)) {
      auto it = table.find(current->handle());
      if (it != table.end()) {
        auto slot = FindName(it->second.names, name);
        if (slot != it->second.names.end()) return slot->second.get();
      }
    }
    if (!upwards) return nullptr;
    auto* component = dynamic_cast<const engine::Component*>(current);
    if (component == nullptr) return nullptr;  // a game object searches only itself
    current = FrameworkUtility::GetParent(component);
    if (current == nullptr) return nullptr;
  }
}

// The name is the last one tried: "Hit" when nothing was stored under it, "Hit_" when "Hit" held
// only a callback of another type.
void TargetEventCore::ReportMissingReceiver(std::string_view name, TargetEventOptions options) {
  engine::CallScope scope(kClassName, "ReportMissingReceiver");
  if (!HasOption(options, TargetEventOptions::LogMissingReceiver)) return;
  engine::Debug::LogError(std::string(kMissingLead) + FrameworkUtility::DescribeCaller(2, false) + kMissingMiddle +
                          std::string(name) + kMissingTail);
}

// Merges the kinds into one block per target. Targets come in the order they are first met, so
// those in the table for no arguments precede those found only in later tables.
std::string TargetEventCore::Dump() {
  struct Gathered {
    engine::ObjectHandle target;
    std::string entries;
  };
  std::vector<Gathered> targets;
  for (KindTable& table : Tables()) {
    // Targets of one table in the order they got their tables.
    std::vector<std::pair<engine::ObjectHandle, const TargetEntry*>> ordered;
    // The map's own order is unspecified, hence the sort; the pointers stay valid because nothing
    // here changes the table.
    for (const auto& [handle, entry] : table) ordered.emplace_back(handle, &entry);
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    for (const auto& [handle, entry] : ordered) {
      // A named copy: not every compiler lets a lambda capture a structured binding.
      const engine::ObjectHandle target = handle;
      auto gathered = std::find_if(targets.begin(), targets.end(), [&](const Gathered& g) { return g.target == target; });
      if (gathered == targets.end()) {
        targets.push_back({handle, {}});
        // The push may have moved the vector's storage, so the iterator has to be taken again.
        gathered = targets.end() - 1;
      }
      for (const auto& [name, stored] : entry->names) {
        const std::vector<std::string> parameters = stored->ParameterTypeNames();
        std::string parameterList;
        // The channel's limit of three arguments keeps p within the three parameter names.
        for (size_t p = 0; p < parameters.size(); ++p) {
          if (p > 0) parameterList += ", ";
          parameterList += parameters[p] + " " + kDumpParameterNames[p];
        }
        // A chain of two under "Hit" gives two lines, both with the chain marker and the same
        // parameter list, each with its own method name.
        for (size_t i = 0; i < stored->Count(); ++i) {
          std::string& out = gathered->entries;
          out += kDumpEntryLead + name;
          if (stored->Count() > 1) out += kDumpChainMarker;
          out += kDumpNameSeparator + stored->ReturnTypeName() + " " + DisplayMethodName(stored->MethodNameAt(i));
          out += "(" + parameterList + ")\n";
        }
      }
    }
  }
  std::string text;
  for (const Gathered& g : targets) {
    // A handle that no longer resolves still prints its entries, so registrations left behind by
    // destroyed targets show up.
    const engine::Object* object = engine::Object::Resolve(g.target);
    text += (object != nullptr ? object->ToString() : std::string(kDumpMissingTarget)) + "\n";
    text += g.entries;
  }
  return text;
}

}  // namespace framework
