#pragma once
// The small steps every roaming creature is made of: its model's clips, its own sound source and
// its agent. The routines of the roaming family (presentation, movement, perception, start-up,
// waypoint tools) are templates over the creature class: they read the fields the roaming
// creature declares, under the same names, so a class of the family with record variants of its
// own shares them instead of copying them.
//
// The follower keeps one clip per role (`hitClip`, `deathClip`) where the others keep lists; the
// hit and death steps read whichever the class has (`OnceRole`).

#include "creatures/CreatureRecords.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"

namespace creatures::roaming {

template <class C>
engine::Animation* ModelAnimation(const C& c) {
  return c.model ? c.model->template GetComponent<engine::Animation>() : nullptr;
}

template <class C>
engine::AudioSource* Source(const C& c) {
  return c.template GetComponent<engine::AudioSource>();
}

inline bool Plays(engine::Animation* animation, const ClipRef& clip) {
  return animation != nullptr && clip && animation->IsPlaying(clip->name());
}

// The clip at `index` of a role plays. An empty role, or an index outside it, plays nothing.
inline bool PlaysAt(engine::Animation* animation, const ClipList& clips, int index) {
  return index >= 0 && index < static_cast<int>(clips.size()) && Plays(animation, clips[index]);
}

// Every cross-fade of the family stops all other clips.
inline void CrossFade(engine::Animation* animation, const ClipRef& clip, float fade) {
  if (animation != nullptr && clip) animation->CrossFade(clip->name(), fade, engine::PlayMode::StopAll);
}

// Cross-fades a clip of the role drawn at random and answers its index; an empty role draws
// nothing and answers -1.
inline int CrossFadeRandom(engine::Animation* animation, const ClipList& clips, float fade) {
  if (clips.empty()) return -1;
  int index = engine::Random::Range(0, static_cast<int>(clips.size()));
  CrossFade(animation, clips[index], fade);
  return index;
}

template <class C>
constexpr bool kSingleClips = requires(const C& c) { c.clips.hitClip; };

// The two roles that the follower keeps as one clip each and the other classes as lists, with the
// index of the clip last drawn from each.
enum class OnceRole { Hit, Death };

template <class C>
const auto& RoleClips(const C& c, OnceRole role) {
  if constexpr (kSingleClips<C>)
    return role == OnceRole::Hit ? c.clips.hitClip : c.clips.deathClip;
  else
    return role == OnceRole::Hit ? c.clips.hitClips : c.clips.deathClips;
}

template <class C>
auto& DrawnIndex(C& c, OnceRole role) {
  return role == OnceRole::Hit ? c.hitClipIndex : c.deathClipIndex;
}

// An empty role, or none set, plays nothing.
template <class C>
bool RoleClipPlays(const C& c, OnceRole role) {
  if constexpr (kSingleClips<C>)
    return Plays(ModelAnimation(c), RoleClips(c, role));
  else
    return PlaysAt(ModelAnimation(c), RoleClips(c, role), DrawnIndex(c, role));
}

template <class C>
bool HitClipPlays(const C& c) {
  return RoleClipPlays(c, OnceRole::Hit);
}

template <class C>
bool DeathClipPlays(const C& c) {
  return RoleClipPlays(c, OnceRole::Death);
}

template <class C>
bool AttackClipPlays(const C& c) {
  return PlaysAt(ModelAnimation(c), c.clips.attackClips, c.attackClipIndex);
}

template <class C>
bool OnLink(const C& c) {
  return c.agent && c.agent->isOnOffMeshLink();
}

// The source plays that sound as its own clip.
inline bool PlaysSound(const engine::AudioSource* source, const SoundRef& sound) {
  return source != nullptr && sound && source->isPlaying() && source->clip() == sound.get();
}

inline void PlayOneShot(engine::AudioSource* source, const SoundRef& sound, float volume) {
  if (source != nullptr && sound) source->PlayOneShot(sound.get(), volume);
}

// The sound becomes the source's clip at the volume, once (loop off), and plays unless the source
// already plays; without a sound the source's loop is switched off.
inline void PlayOnce(engine::AudioSource* source, const SoundRef& sound, float volume) {
  if (source == nullptr) return;
  if (!sound) {
    source->SetLoop(false);
    return;
  }
  source->SetClip(sound.get());
  source->SetVolume(volume);
  source->SetLoop(false);
  if (!source->isPlaying()) source->Play();
}

// The sound becomes the source's clip at the volume, looping, and plays unless the source already
// plays; without a sound the source stops.
inline void PlayLooped(engine::AudioSource* source, const SoundRef& sound, float volume) {
  if (source == nullptr) return;
  if (!sound) {
    source->Stop();
    return;
  }
  source->SetClip(sound.get());
  source->SetVolume(volume);
  source->SetLoop(true);
  if (!source->isPlaying()) source->Play();
}

// As PlayLooped, but without a sound the source's loop is only switched off.
inline void StartLooping(engine::AudioSource* source, const SoundRef& sound, float volume) {
  if (sound)
    PlayLooped(source, sound, volume);
  else if (source != nullptr)
    source->SetLoop(false);
}

// A live muzzle effect without a particle system goes at once; one with particles is left to play
// out and be cleaned up.
// Classes without shots have no muzzle effect to drop.
template <class C>
void DropPlainMuzzleEffect(C& c) {
  if constexpr (requires { c.muzzleEffect; })
    if (c.muzzleEffect && c.muzzleEffect->template GetComponent<engine::ParticleSystem>() == nullptr)
      engine::Object::Destroy(c.muzzleEffect.get());
}

}  // namespace creatures::roaming
