/*
 * Turns steps reported by the camera into footstep sounds. While enabled, the detector is
 * subscribed to the camera's step callback; each step reads the ground from the player's event
 * hub, picks a surface type and plays one of its clips on an audio source of its own. The terrain
 * lookup stands apart and needs no detector instance. The cache of surface identifiers is shared
 * by all detectors and refilled on demand. The end of the file converts surface types to and from
 * JSON.
 */
#include "player/SurfaceDetector.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/physics/TerrainData.h"
#include "engine/scene/FileForm.h"

#include <algorithm>
#include <string>
#include <utility>

namespace player {
namespace {

// Truncated toward zero. Clamped first (NaN to 0): a body on the terrain's far edge, or beyond it
// on the terrain's collider, reads the nearest cell instead of a block outside the alphamap.
int MapCell(float cell, int count) {
  // Written as a negation because NaN fails every comparison. The clamp has to come before the
  // cast, since converting a float that does not fit an int is undefined. With 512 cells, 512.0
  // gives 511.
  if (!(cell >= 0)) return 0;
  const float last = static_cast<float>(count - 1);
  return static_cast<int>(cell > last ? last : cell);
}

}  // namespace

int SurfaceDetector::GetTerrainTextureIndex(engine::Terrain* terrain, float x, float /*y*/, float z) {
  if (terrain == nullptr) return 0;
  const engine::TerrainData* data = terrain->terrainData();
  if (data == nullptr || data->alphamapWidth() <= 0 || data->alphamapHeight() <= 0 || data->alphamapLayers() == 0) {
    return 0;
  }
  const engine::Vector3 origin = terrain->transform()->position();
  const engine::Vector3 size = data->size();
  // Also rejects a NaN size, and keeps the divisions below from dividing by zero.
  if (!(size.x > 0) || !(size.z > 0)) return 0;
  // Scales the offset from the terrain's corner to alphamap cells: with origin -100, size 200 and
  // width 512, x = 50 gives 150 / 200 * 512 = cell 384.
  const int mapX = MapCell((x - origin.x) / size.x * static_cast<float>(data->alphamapWidth()), data->alphamapWidth());
  const int mapZ = MapCell((z - origin.z) / size.z * static_cast<float>(data->alphamapHeight()), data->alphamapHeight());
  const engine::Alphamaps block = data->GetAlphamaps(mapX, mapZ, 1, 1);
  int best = 0;
  // Weights 0.2, 0.4, 0.4 give layer 1, because a later layer must be strictly heavier to win.
  for (int layer = 1; layer < block.layers; ++layer) {
    if (block(0, 0, layer) > block(0, 0, best)) best = layer;
  }
  return best;
}

namespace {

// The first of the type under the player's root (the root included), active ones only.
template <typename T>
T* FindUnderRoot(const engine::Component& self) {
  return self.transform()->root()->GetComponentInChildren<T>(false);
}

struct ObjectCache {
  std::vector<engine::Ref<SurfaceIdentifier>> objects;
  // Starts true so that the first request searches the scene.
  bool needsRefresh = true;
};

ObjectCache& Cache() {
  static ObjectCache cache;
  return cache;
}

}  // namespace

void SurfaceDetector::Awake() {
  PlayerHub();
  Camera();
  Motor();
  // Adds a source of its own, so the clip and pitch changes in PlaySound do not disturb another
  // source on the object.
  audio_ = gameObject()->AddComponent<engine::AudioSource>();
}

void SurfaceDetector::Start() {
  FirstPersonCamera* camera = Camera();
  // Subscribes only when nothing is bound, so a handler that OnEnable has already added is not
  // added twice.
  if (camera != nullptr && camera->StepCallback.IsEmpty()) camera->StepCallback = StepHandler();
}

void SurfaceDetector::OnEnable() {
  if (FirstPersonCamera* camera = Camera()) camera->StepCallback += StepHandler();
}

void SurfaceDetector::OnDisable() {
  if (FirstPersonCamera* camera = Camera()) camera->StepCallback -= StepHandler();
}

// Builds the delegate from the same object, method and name each time, so that the removal in
// OnDisable can match what OnEnable added.
engine::Delegate<void()> SurfaceDetector::StepHandler() {
  return engine::Delegate<void()>::Bind<&SurfaceDetector::OnStep>(this, "OnStep");
}

framework::FirstPersonEventHub* SurfaceDetector::PlayerHub() {
  if (!hub_) hub_ = FindUnderRoot<framework::FirstPersonEventHub>(*this);
  return hub_.get();
}

FirstPersonCamera* SurfaceDetector::Camera() {
  if (!camera_) camera_ = FindUnderRoot<FirstPersonCamera>(*this);
  return camera_.get();
}

PlayerMotor* SurfaceDetector::Motor() {
  if (!motor_) motor_ = FindUnderRoot<PlayerMotor>(*this);
  return motor_.get();
}

void SurfaceDetector::OnStep() {
  framework::FirstPersonEventHub* hub = PlayerHub();
  PlayerMotor* motor = Motor();
  if (hub == nullptr || motor == nullptr) return;
  // A dead or airborne player makes no footsteps, even if the camera still reports a step.
  if (hub->Dead->IsRunning() || !motor->Grounded()) return;
  // The casts give null for a missing object or one of another type, so each hub value may be
  // absent on its own.
  auto* texture = dynamic_cast<engine::Texture*>(hub->GroundTexture->Get().AsObject());
  auto* surface = dynamic_cast<SurfaceIdentifier*>(hub->GroundSurface->Get().AsObject());
  if (texture == nullptr && surface == nullptr) return;
  // An identifier outranks the texture. If its index is bad the step stays silent and does not
  // fall back to the texture.
  if (surface != nullptr) {
    if (CheckIndex(surface->index)) PlaySound(SurfaceTypes[static_cast<size_t>(surface->index)]);
    return;
  }
  // A texture listed in two types plays both.
  for (const SurfaceType& type : SurfaceTypes) {
    const bool listed = std::any_of(type.Textures.begin(), type.Textures.end(),
                                    [&](const engine::Ref<engine::Texture>& t) { return t.get() == texture; });
    if (listed) PlaySound(type);
  }
}

bool SurfaceDetector::CheckIndex(int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < SurfaceTypes.size()) return true;
  // Bad indices are remembered per detector; otherwise walking over such ground would log a
  // warning at every step.
  if (std::find(warned_indices_.begin(), warned_indices_.end(), index) == warned_indices_.end()) {
    warned_indices_.push_back(index);
    engine::Debug::LogWarning(kBadIndexLead + ToString() + kBadIndexMiddle + std::to_string(index) + " (it has " +
                                  std::to_string(SurfaceTypes.size()) + ")" + kBadIndexTail,
                              this);
  }
  return false;
}

void SurfaceDetector::PlaySound(const SurfaceType& type) {
  const std::vector<engine::Ref<engine::AudioClip>>& clips = type.Clips;
  if (clips.empty()) return;
  engine::AudioClip* clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].get();
  if (clip == nullptr) return;
  // Avoids repeating the last clip. Clips are compared by identity, so with the list A, A, B and A
  // played last, B is the only candidate.
  if (clip == last_clip_.get() && clips.size() > 1) {
    // Drawn among the clips that differ from the last: a list of one clip many times over would
    // never give another, and then the one there is plays again.
    std::vector<engine::AudioClip*> others;
    for (const engine::Ref<engine::AudioClip>& c : clips)
      if (c.get() != clip) others.push_back(c.get());
    if (!others.empty()) {
      clip = others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
      // An empty entry can be drawn here as well; the step is then silent and the last clip stays
      // as it was.
      if (clip == nullptr) return;
    }
  }
  // Set before the source is checked, so without a source the current clip changes while the last
  // clip, set after playing, does not.
  current_clip_ = clip;
  if (!audio_) return;
  // The time scale carries slow motion into the sound: a range of 1 to 1.5 at time scale 0.5 plays
  // at 0.5 to 0.75.
  audio_->SetPitch(engine::Random::Range(type.PitchRange.x, type.PitchRange.y) * engine::Time::timeScale());
  audio_->SetClip(clip);
  audio_->Play();
  last_clip_ = clip;
}

// Returns the shared list itself, so a later refresh changes what a held reference shows. Objects
// created after the search are absent until a refresh is requested.
const std::vector<engine::Ref<SurfaceIdentifier>>& SurfaceDetector::CachedObjects() {
  ObjectCache& cache = Cache();
  if (cache.needsRefresh) {
    cache.needsRefresh = false;
    cache.objects.clear();
    for (SurfaceIdentifier* found : engine::Object::FindObjectsOfType<SurfaceIdentifier>())
      cache.objects.emplace_back(found);
  }
  return cache.objects;
}

bool SurfaceDetector::NeedsRefresh() { return Cache().needsRefresh; }
void SurfaceDetector::SetNeedsRefresh(bool value) { Cache().needsRefresh = value; }

// Drops the held references and makes a new search due, as at start-up.
LANTERN_STATIC_RESET(SurfaceDetector) { Cache() = ObjectCache{}; }

LANTERN_REGISTER(SurfaceDetector) {
  LANTERN_FIELD(SurfaceTypes);
  LANTERN_CALLABLE(OnStep);
}

}  // namespace player

namespace {

// Scene files write a surface type as {"PitchRange": [1, 1.5], "Flag1": true, "Flag2": true,
// "Flag3": true, "Name": "Gravel", "Clips": [...], "Textures": [...]}; missing keys keep defaults.
bool ReadSurfaceType(const nlohmann::json& j, player::SurfaceDetector::SurfaceType& out, engine::ValueReadContext* ctx,
                     std::string& error) {
  if (!j.is_object()) return error = "expected {\"Name\": ..., \"Clips\": [...], \"Textures\": [...], ...}", false;
  // Filled on the side and moved out only at the end, so a failed read leaves the caller's value
  // untouched.
  player::SurfaceDetector::SurfaceType type;
  auto read = [&](const char* key, auto& field) {
    // A missing key counts as success and keeps the default. On failure the key is put before the
    // message, so the error tells which field was wrong.
    if (!j.contains(key) || engine::ReadFileForm(j[key], field, ctx, error)) return true;
    error = std::string(key) + ": " + error;
    return false;
  };
  if (!read("PitchRange", type.PitchRange) || !read("Flag1", type.Flag1) || !read("Flag2", type.Flag2) ||
      !read("Flag3", type.Flag3) || !read("Name", type.Name) || !read("Clips", type.Clips) ||
      !read("Textures", type.Textures))
    return false;
  out = std::move(type);
  return true;
}

// Writes every key, defaults included, under the names that ReadSurfaceType looks up; a key
// renamed in only one of the two would silently read back as its default.
nlohmann::json WriteSurfaceType(const player::SurfaceDetector::SurfaceType& v, engine::ValueWriteContext* ctx) {
  using engine::WriteFileForm;
  return {{"PitchRange", WriteFileForm(v.PitchRange, ctx)},
          {"Flag1", v.Flag1},
          {"Flag2", v.Flag2},
          {"Flag3", v.Flag3},
          {"Name", v.Name},
          {"Clips", WriteFileForm(v.Clips, ctx)},
          {"Textures", WriteFileForm(v.Textures, ctx)}};
}

}  // namespace

LANTERN_FILE_FORM(player::SurfaceDetector::SurfaceType, ReadSurfaceType, WriteSurfaceType);
