/*
 * Gives scripts one static front for cursor locking, transform searches, spawning and destroying,
 * ids, type names and caller descriptions. The name searches lower the wanted text once and
 * compare it with each candidate's lowered name. Spawning and destroying ask on each call whether
 * the pool takes requests, and otherwise go straight to the engine. Handed-out ids live in one
 * shared set that lasts until it is cleared, reset or full. The functions at the end only forward
 * to other helper classes.
 */
#include "framework/FrameworkUtility.h"

#include "engine/core/Application.h"
#include "engine/core/CallStack.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/math/Random.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/ShownTypeName.h"
#include "framework/AudioUtility.h"
#include "framework/MathUtility.h"
#include "framework/ObjectPool.h"
#include "framework/Utility3D.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace framework {
namespace {

// A function-local static is built on first use, so the reset hook and the id functions reach the
// same set whatever the order of static initialisation.
std::unordered_set<int>& UsedIds() {
  static std::unordered_set<int> ids;
  return ids;
}

// The seven types that presets support, then twelve further basic types, by the platform's names.
const std::unordered_map<std::type_index, std::string>& TypeNames() {
  // Keys are exact C++ types: char, int8_t and uint8_t are distinct, so each keeps its own entry.
  static const std::unordered_map<std::type_index, std::string> names = {
      {typeid(float), "float"},
      {typeid(int32_t), "int"},
      {typeid(bool), "bool"},
      {typeid(std::string), "string"},
      {typeid(engine::Vector2), "Vector2"},
      {typeid(engine::Vector3), "Vector3"},
      {typeid(engine::Vector4), "Vector4"},
      {typeid(double), "double"},
      {typeid(int8_t), "sbyte"},
      {typeid(uint8_t), "byte"},
      {typeid(int16_t), "short"},
      {typeid(uint16_t), "ushort"},
      {typeid(uint32_t), "uint"},
      {typeid(int64_t), "long"},
      {typeid(uint64_t), "ulong"},
      {typeid(char), "char"},
      {typeid(long double), "decimal"},
      {typeid(void), "void"},
      {typeid(engine::Value), "object"},
  };
  return names;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char above 127 can become. Lowering goes byte by byte.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only the candidate is lowered here; the caller must pass the wanted text already lowered. In
// substring mode an empty text is found in every name.
bool NameMatches(const std::string& candidate, const std::string& lowered, bool substring) {
  std::string name = Lower(candidate);
  return substring ? name.find(lowered) != std::string::npos : name == lowered;
}

// A child is tested before its own subtree, and that subtree before the next sibling. With
// children A and Gun, where A also holds a Gun, the one under A is returned. The starting
// transform itself is never tested, and it must not be null.
engine::Transform* FindChild(const engine::Transform* t, const std::string& lowered, bool includeInactive,
                             bool substring) {
  for (engine::Transform* child : t->children()) {
    if (NameMatches(child->name(), lowered, substring) &&
        (includeInactive || child->gameObject()->activeInHierarchy()))
      return child;
    if (engine::Transform* found = FindChild(child, lowered, includeInactive, substring)) return found;
  }
  return nullptr;
}

bool PoolTakesRequests() {
  ObjectPool* pool = ObjectPool::Instance();
  return pool != nullptr && pool->enabled();
}

}  // namespace

LANTERN_STATIC_RESET(FrameworkUtility) { UsedIds().clear(); }

// Only the Locked mode counts; any other mode reads as false.
bool FrameworkUtility::CursorLockState() { return engine::Cursor::lockState() == engine::CursorLockMode::Locked; }

void FrameworkUtility::SetCursorLockState(bool locked) {
  engine::Cursor::SetVisible(!locked);
  engine::Cursor::SetLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

bool FrameworkUtility::IsDescendant(const engine::Transform* transform, const engine::Transform* ancestor) {
  for (;;) {
    // Checked on every pass, since the climb ends with a null transform above the root. The
    // ancestor test matters too: without it, a root's null parent would equal a null ancestor and
    // give true.
    if (transform == nullptr || ancestor == nullptr) return false;
    const engine::Transform* parent = transform->parent();
    // A transform that is its own parent would keep the loop running forever.
    if (parent == transform) return false;
    if (parent == ancestor) return true;
    transform = parent;
  }
}

engine::Transform* FrameworkUtility::GetParent(const engine::Component* component) {
  if (!engine::Object::IsAlive(component)) return nullptr;
  // The transform case comes first because it climbs one level, while any other component yields
  // the transform of its own object.
  if (auto* t = dynamic_cast<const engine::Transform*>(component)) return t->parent();
  return component->transform();
}

engine::Transform* FrameworkUtility::FindChildByName(const engine::Transform* transform, std::string_view name,
                                                     bool includeInactive, bool substring) {
  if (transform == nullptr) return nullptr;
  return FindChild(transform, Lower(name), includeInactive, substring);
}

// The climb starts at the parent, so the given transform can't match itself, and the nearest match
// wins.
engine::Transform* FrameworkUtility::GetParentByName(const engine::Transform* transform, std::string_view name,
                                                     bool includeInactive, bool substring) {
  if (transform == nullptr) return nullptr;
  const std::string lowered = Lower(name);
  // Each step tests the activity of the child whose parent it compares, not of the parent.
  for (const engine::Transform* child = transform; child->parent() != nullptr; child = child->parent()) {
    engine::Transform* parent = child->parent();
    if (NameMatches(parent->name(), lowered, substring) && (includeInactive || child->gameObject()->activeInHierarchy()))
      return parent;
  }
  return nullptr;
}

engine::Object* FrameworkUtility::Instantiate(engine::Object* original, const engine::Vector3& position,
                                              const engine::Quaternion& rotation) {
  if (PoolTakesRequests()) return ObjectPool::SpawnChannel::Send(ObjectPool::kSpawnEvent, original, position, rotation);
  return engine::Object::Instantiate(original, &position, &rotation);
}

engine::Object* FrameworkUtility::Instantiate(engine::Object* original) {
  // Places the new object at the world origin without rotation, not at the original's own pose.
  return Instantiate(original, engine::Vector3::zero(), engine::Quaternion::identity());
}

void FrameworkUtility::Destroy(engine::Object* object, float delay) {
  if (PoolTakesRequests()) {
    ObjectPool::DespawnChannel::Send(ObjectPool::kDespawnEvent, object, delay);
    // Without this return, an object handed to the pool would also be destroyed directly.
    return;
  }
  engine::Object::Destroy(object, delay);
}

int FrameworkUtility::UniqueID() {
  auto& used = UsedIds();
  for (;;) {
    int id = engine::Random::Range(0, kUniqueIdRange);
    // insert reports false for an id already handed out, and the loop then draws again.
    if (used.insert(id).second) return id;
    // Reached only after a repeated draw. A full set would make every draw a repeat and the loop
    // endless, so it is emptied; ids from the earlier round can then return.
    if (used.size() >= static_cast<size_t>(kUniqueIdRange)) {
      used.clear();
      engine::Debug::LogWarning(kUniqueIdsExhaustedWarning);
    }
  }
}

// Afterwards ids handed out earlier may be handed out again.
void FrameworkUtility::ClearUniqueIDs() { UsedIds().clear(); }

int FrameworkUtility::PositionToID(float x, float y, float z) {
  // Position (1, 2, 3) gives 10000 + 2000 + 300 = 12300. Ids aren't unique: (0, 1, 0) and (0, 0,
  // 10) both give 1000, and a position and its negation share one.
  return static_cast<int>(std::fabs(x * 10000.0f + y * 1000.0f + z * 100.0f));
}

std::string FrameworkUtility::GetTypeName(const engine::ValueType& type) {
  const auto& names = TypeNames();
  auto it = names.find(type.id);
  return it != names.end() ? it->second : engine::ShownFullTypeName(type.name);
}

std::string FrameworkUtility::DescribeCaller(int level, bool showOnlyLast) {
  // Must be pushed before the frames are read, because the level arithmetic counts this function
  // as frame 0.
  engine::CallScope self("FrameworkUtility", "DescribeCaller");  // frame 0
  const auto& frames = engine::CallStack::Frames();
  // Frames from the outermost down to frame level + 1; frame k counts k from the innermost.
  const long described = static_cast<long>(frames.size()) - (level + 1);
  std::string text;
  // With frames A.Run, B.Step, C.Report and this one, level 1 describes 4 - 2 = 2 frames: "A.Run
  // -> B.Step". The second bound matters only for a negative level, which would otherwise read
  // past the end; a level too high gives an empty text.
  for (long i = 0; i < described && i < static_cast<long>(frames.size()); ++i) {
    const engine::CallFrame& frame = frames[static_cast<size_t>(i)];
    std::string part = std::string(frame.className) + kClassMethodSeparator + std::string(frame.method);
    // A call within one class restarts the description: its caller's outer chain says little.
    if (i == 0 || frame.className == frames[static_cast<size_t>(i - 1)].className)
      text = std::move(part);
    else
      text += kCallerArrow + part;
  }
  if (showOnlyLast) {
    // A text without an arrow holds a single call and is kept whole.
    size_t arrow = text.rfind(kCallerArrow);
    if (arrow != std::string::npos) text = text.substr(arrow + std::string_view(kCallerArrow).size());
  }
  return text;
}

float FrameworkUtility::NaNSafeFloat(float value, float fallback) { return MathUtility::NaNSafeFloat(value, fallback); }
engine::Vector2 FrameworkUtility::NaNSafeVector2(const engine::Vector2& value, const engine::Vector2& fallback) {
  return MathUtility::NaNSafeVector2(value, fallback);
}
engine::Vector3 FrameworkUtility::NaNSafeVector3(const engine::Vector3& value, const engine::Vector3& fallback) {
  return MathUtility::NaNSafeVector3(value, fallback);
}
engine::Quaternion FrameworkUtility::NaNSafeQuaternion(const engine::Quaternion& value,
                                                       const engine::Quaternion& fallback) {
  return MathUtility::NaNSafeQuaternion(value, fallback);
}
engine::Vector3 FrameworkUtility::SnapToZero(const engine::Vector3& value, float epsilon) {
  return MathUtility::SnapToZero(value, epsilon);
}
float FrameworkUtility::SnapToZeroFloat(float value, float epsilon) { return MathUtility::SnapToZeroFloat(value, epsilon); }
float FrameworkUtility::ReduceDecimals(float value, float factor) { return MathUtility::ReduceDecimals(value, factor); }
engine::Vector3 FrameworkUtility::HorizontalVector(const engine::Vector3& v) { return Utility3D::HorizontalVector(v); }
void FrameworkUtility::PlayRandomSound(engine::AudioSource* source,
                                       const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                       const engine::Vector2& pitchRange) {
  AudioUtility::PlayRandomSound(source, clips, pitchRange);
}
void FrameworkUtility::PlayRandomSound(engine::AudioSource* source,
                                       const std::vector<engine::Ref<engine::AudioClip>>& clips) {
  AudioUtility::PlayRandomSound(source, clips);
}

}  // namespace framework
