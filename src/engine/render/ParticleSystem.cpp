/*
 * Models a particle system as a few timestamps compared with the scaled clock. Begin records the
 * start, Stop records when emission ceased, and the queries derive playing and alive from these
 * without any per-frame update. A one-shot that runs out keeps playing_ set, so isPlaying() also
 * checks the time.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>
#include "engine/scene/FileForm.h"

namespace engine {

LANTERN_REGISTER(ParticleSystem) {
  t.Field("emission", &ParticleSystem::emission_);
  t.Field("playOnAwake", &ParticleSystem::play_on_awake_);
  t.Field("loop", &ParticleSystem::loop_);
  t.Field("duration", &ParticleSystem::duration_);
  t.Field("startLifetime", &ParticleSystem::start_lifetime_);
}

namespace {

bool ReadEmission(const nlohmann::json& j, ParticleSystem::EmissionModule& out, ValueReadContext*, std::string& error) {
  // The size check rejects objects with further keys, so a misspelt or unsupported setting gives
  // an error.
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
    // Testing isPlaying() instead of playing_ lets a finished one-shot start again, while a
    // running system keeps its start time.
    if (s.gameObject()->activeInHierarchy() && !s.isPlaying()) s.Begin();
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (!s.playing_) return;
    // A late Stop must not prolong the last particles: with start 0 and duration 5, stopping at 8
    // records 5.
    s.stopped_at_ = std::min(Time::time(), s.EmissionEnd());
    s.playing_ = false;
  });
}

void ParticleSystem::Begin() {
  playing_ = ever_played_ = true;
  play_start_ = Time::time();
}

float ParticleSystem::EmissionEnd() const {
  if (loop_) return std::numeric_limits<float>::infinity();
  return play_start_ + duration_;
}

bool ParticleSystem::isPlaying() const { return playing_ && Time::time() < EmissionEnd(); }

void ParticleSystem::SetLoop(bool loop) {
  if (loop_ && !loop && playing_ && duration_ > 0) {
    // Moves the start to the current cycle, else a long-running loop would end at once. Start 2,
    // duration 5 and time 14 give 2 whole cycles, so the start becomes 12 and emission ends at 17.
    const float cycles = std::floor((Time::time() - play_start_) / duration_);
    play_start_ += cycles * duration_;
  }
  loop_ = loop;
}

bool ParticleSystem::SelfAlive() const {
  if (!ever_played_) return false;
  // For a playing loop this is infinity, so it stays alive until stopped.
  const float last_emission = playing_ ? EmissionEnd() : stopped_at_;
  return Time::time() < last_emission + start_lifetime_;
}

bool ParticleSystem::IsAlive(bool withChildren) {
  bool alive = false;
  ForEach(withChildren, [&](ParticleSystem& s) { alive = alive || s.SelfAlive(); });
  return alive;
}

void ParticleSystem::LifecycleEnable() {
  if (play_on_awake_) Begin();
}

void ParticleSystem::LifecycleDisable() { Stop(false); }

}  // namespace engine
