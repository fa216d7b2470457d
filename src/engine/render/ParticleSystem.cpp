#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FileForm.h"

namespace engine {

LANTERN_REGISTER(ParticleSystem) {
  t.Field("emission", &ParticleSystem::emission_);
  t.Field("playOnAwake", &ParticleSystem::play_on_awake_);
}

namespace {

bool ReadEmission(const nlohmann::json& j, ParticleSystem::EmissionModule& out, ValueReadContext*, std::string& error) {
  if (!j.is_object() || j.size() != 1 || !j.contains("enabled") || !j["enabled"].is_boolean())
    return error = "expected {\"enabled\": true or false}", false;
  out.SetEnabled(j["enabled"].get<bool>());
  return true;
}

nlohmann::json WriteEmission(const ParticleSystem::EmissionModule& m, ValueWriteContext*) {
  return {{"enabled", m.enabled()}};
}

}  // namespace

LANTERN_FILE_FORM(ParticleSystem::EmissionModule, ReadEmission, WriteEmission);

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(true)) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (s.gameObject()->activeInHierarchy()) s.playing_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::LifecycleEnable() {
  if (play_on_awake_) playing_ = true;
}

void ParticleSystem::LifecycleDisable() { playing_ = false; }

}  // namespace engine
