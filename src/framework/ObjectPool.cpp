/*
 * Recycles game objects through two lists per template name, one of idle instances and one of
 * those in use. Enabling the component connects Spawn and Despawn to the global channels, and
 * disabling it disconnects them. Spawn moves an instance from idle to in use, growing the pool or
 * taking back the oldest when none is idle, and Despawn moves it back. Instances carry their
 * template's exact name, which is how a returned object finds its lists. The end of the code
 * reads, writes and remaps preload entries for scene files and copies.
 */
#include "framework/ObjectPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/scene/FileForm.h"
#include "framework/FrameworkUtility.h"
#include "framework/TimerScheduler.h"

#include <fmt/core.h>

#include <algorithm>

namespace framework {
namespace {
engine::Ref<ObjectPool> instance;
}  // namespace

LANTERN_REGISTER(ObjectPool) {
  LANTERN_FIELD(PoolSize);
  LANTERN_FIELD(PoolUnknownObjects);
  LANTERN_FIELD(IgnoredPrefabs);
  LANTERN_FIELD(PreloadedPrefabs);
}

LANTERN_STATIC_RESET(ObjectPool) { instance = nullptr; }

ObjectPool* ObjectPool::Instance() { return instance.get(); }

void ObjectPool::Awake() {
  instance = this;
  // Set before Start preloads, because AddObjects parents each copy to it.
  PoolTransform = transform();
}

// An entry without a prefab adds nothing. An amount of 0 still creates the name's empty lists, and
// as a preloaded name may not grow, Spawn then returns null for it.
void ObjectPool::Start() {
  for (const PreloadEntry& entry : PreloadedPrefabs)
    AddObjects(entry.Prefab.get(), entry.Amount, engine::Vector3::zero(), engine::Quaternion::identity());
}

// Registering and unregistering both build their callback here, so the two always name the same
// object and method.
ObjectPool::SpawnChannel::Callback ObjectPool::SpawnCallback() {
  return SpawnChannel::Callback::Bind<&ObjectPool::Spawn>(this, "Spawn");
}

ObjectPool::DespawnChannel::Callback ObjectPool::DespawnCallback() {
  return DespawnChannel::Callback::Bind<&ObjectPool::Despawn>(this, "Despawn");
}

void ObjectPool::OnEnable() {
  SpawnChannel::Register(kSpawnEvent, SpawnCallback());
  DespawnChannel::Register(kDespawnEvent, DespawnCallback());
}

void ObjectPool::OnDisable() {
  SpawnChannel::Unregister(kSpawnEvent, SpawnCallback());
  DespawnChannel::Unregister(kDespawnEvent, DespawnCallback());
}

bool ObjectPool::IsIgnored(const engine::Object* object) const {
  const std::string& name = object->name();
  for (const auto& ignored : IgnoredPrefabs) {
    if (!ignored) continue;
    // The suffixed form matches copies that the engine made of an ignored template, so Despawn
    // destroys them instead of pooling them.
    if (name == ignored->name() || name == ignored->name() + kIgnoreSuffix) return true;
  }
  return false;
}

// Compares names, not objects, so a different template with the same name counts as preloaded too.
bool ObjectPool::IsPreloaded(const std::string& name) const {
  return std::any_of(PreloadedPrefabs.begin(), PreloadedPrefabs.end(),
                     [&](const PreloadEntry& e) { return e.Prefab && e.Prefab->name() == name; });
}

void ObjectPool::AddObjects(engine::Object* original, int count, const engine::Vector3& position,
                            const engine::Quaternion& rotation) {
  auto* prefab = dynamic_cast<engine::GameObject*>(original);
  // A null, destroyed or non-GameObject original leaves the maps without an entry for it.
  if (!engine::Object::IsAlive(prefab)) return;
  const std::string name = prefab->name();
  // Both lists are created together, so finding a name in one map is enough to know it is in the
  // other.
  if (!AvailableObjects.contains(name)) {
    AvailableObjects[name];
    UsedObjects[name];
  }
  for (int i = 0; i < count; ++i) {
    auto* copy = engine::Object::Instantiate(prefab, position, rotation);
    copy->SetName(name);  // names are the key: no engine suffix
    copy->transform()->SetParent(PoolTransform.get());
    FrameworkUtility::SetActive(copy, false);
    AvailableObjects[name].push_back(copy);
  }
}

engine::Object* ObjectPool::Spawn(engine::Object* original, engine::Vector3 position, engine::Quaternion rotation) {
  if (!engine::Object::IsAlive(original)) return nullptr;
  // Tested before the type check, so an object of another type with an ignored name is still
  // copied.
  if (IsIgnored(original)) return engine::Object::Instantiate(original, &position, &rotation);
  if (dynamic_cast<engine::GameObject*>(original) == nullptr) return nullptr;
  const std::string name = original->name();
  // The first request for a name makes one instance whatever PoolSize says, then starts over. An
  // override of AddObjects must also create the name's lists, or this recursion would not end.
  if (!AvailableObjects.contains(name)) {
    AddObjects(original, 1, position, rotation);
    return Spawn(original, position, rotation);
  }
  // References into the maps stay valid while other names are added.
  auto& available = AvailableObjects[name];
  auto& used = UsedObjects[name];
  const bool preloaded = IsPreloaded(name);
  // Each pass returns, drops a dead reference, or makes the oldest used instance available for the
  // next pass, so the loop ends.
  for (;;) {
    // Grows by one only when nothing is idle: with PoolSize 25, 24 in use allows one more and 25
    // does not. The max keeps a negative size from turning into a huge unsigned limit.
    if (!preloaded && available.size() + used.size() < static_cast<size_t>(std::max(PoolSize, 0)) && available.empty())
      AddObjects(original, 1, position, rotation);
    if (!available.empty()) {
      engine::Ref<engine::GameObject> instance = available.front();
      available.erase(available.begin());
      if (!instance) continue;  // destroyed by other code meanwhile
      // The instance is placed and listed as in use before activation, so whatever activation sets
      // off finds both done.
      instance->transform()->SetPosition(position);
      instance->transform()->SetRotation(rotation);
      used.push_back(instance);
      FrameworkUtility::SetActive(instance.get(), true);
      return instance.get();
    }
    // A pool that may not grow and holds nothing would wait for ever.
    if (used.empty()) {
      engine::Debug::LogWarning(fmt::format(fmt::runtime(kNothingToHandOutWarning), name));
      return nullptr;
    }
    // Full: the oldest instance in use is taken back and handed out again at once.
    engine::Ref<engine::GameObject> oldest = used.front();
    used.erase(used.begin());
    if (!oldest) continue;
    // The idle list is empty here, so the next pass picks this very instance. It is switched off
    // and on again rather than just moved.
    available.push_back(oldest);
    FrameworkUtility::SetActive(oldest.get(), false);
  }
}

void ObjectPool::Despawn(engine::Object* object, float delay) {
  if (!engine::Object::IsAlive(object)) return;
  if (IsIgnored(object)) {
    engine::Object::Destroy(object, delay);
    return;
  }
  const std::string name = object->name();
  const bool known = AvailableObjects.contains(name);
  if (!known && !PoolUnknownObjects) {
    engine::Object::Destroy(object, delay);
    return;
  }
  // A delayed request changes no list yet. When the timer fires, Despawn runs again with delay 0
  // and repeats every check, so an object destroyed in the meantime is skipped.
  if (delay != 0) {
    TimerScheduler::ScheduleWithArgument(delay, TimerObjectCallback::Bind<&ObjectPool::DespawnLater>(this, "Despawn"),
                                         engine::Value(engine::Ref<engine::Object>(object)));
    return;
  }
  if (!known) {
    // A fresh inactive copy starts the name's pool; the object itself is left as it is.
    AddObjects(object, 1, engine::Vector3::zero(), engine::Quaternion::identity());
    return;
  }
  auto& used = UsedObjects[name];
  // Matched by identity, as all instances of a template share a name. A second despawn of the same
  // object finds nothing here, so it cannot enter the idle list twice.
  auto at = std::find_if(used.begin(), used.end(), [object](const auto& r) { return r.get() == object; });
  if (at == used.end()) return;  // not handed out by the pool: left untouched
  // Copied first, because erasing invalidates the iterator.
  engine::Ref<engine::GameObject> instance = *at;
  used.erase(at);
  // Spawn does not set a parent, so a caller may have moved the instance elsewhere; this brings it
  // back under the pool.
  instance->transform()->SetParent(PoolTransform.get());
  // Added at the back while Spawn takes from the front, so the instance idle longest is reused
  // first.
  AvailableObjects[name].push_back(instance);
  FrameworkUtility::SetActive(instance.get(), false);
}

void ObjectPool::DespawnLater(engine::Value object) { Despawn(object.AsObject(), 0); }

}  // namespace framework

namespace {

// Scene files write a preload entry as {"Prefab": reference, "Amount": count}.
bool ReadPreloadEntry(const nlohmann::json& j, framework::PreloadEntry& out, engine::ValueReadContext* ctx,
                      std::string& error) {
  // The comma expression stores the message and then returns false.
  if (!j.is_object()) return error = "expected {\"Prefab\": ..., \"Amount\": ...}", false;
  // Read into a local entry, so a failure leaves the output untouched. A missing key keeps its
  // default: no prefab, or an amount of 15.
  framework::PreloadEntry entry;
  if (j.contains("Prefab") && !engine::ReadFileForm(j["Prefab"], entry.Prefab, ctx, error))
    return error = "Prefab: " + error, false;
  if (j.contains("Amount") && !engine::ReadFileForm(j["Amount"], entry.Amount, ctx, error))
    return error = "Amount: " + error, false;
  out = entry;
  return true;
}

nlohmann::json WritePreloadEntry(const framework::PreloadEntry& v, engine::ValueWriteContext* ctx) {
  return {{"Prefab", engine::WriteFileForm(v.Prefab, ctx)}, {"Amount", v.Amount}};
}

}  // namespace

LANTERN_FILE_FORM(framework::PreloadEntry, ReadPreloadEntry, WritePreloadEntry);

void engine::ValueTraits<framework::PreloadEntry>::Remap(framework::PreloadEntry& entry, const ObjectRemap& map) {
  // An empty reference is left alone. The map works on plain objects, so its answer is cast back,
  // giving null if it is not a game object.
  if (Object* o = entry.Prefab.get()) entry.Prefab = dynamic_cast<GameObject*>(map(o));
}
