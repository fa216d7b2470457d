#pragma once
// What a roaming creature shows and sounds for each activity: one row per activity names the
// clip role (and the role it falls back on), the looping sound (and its fallback), what happens
// first to a sound that belongs to another activity and what happens without any sound. The roar
// of a chase plays once until the creature next loses the player.
//
// A looping sound is never restarted while the source plays, while a hit reaction runs or while
// the jump sound of a link has played: a sound hushed by switching its loop off plays out first,
// and the next presentation of the activity takes over.

#include "creatures/RoamingParts.h"

namespace creatures::roaming {

enum class Activity { Chase, RoamWalk, Flee, Idle, IdleStart, AfterFlee };
enum class ClipRole { None, Run, Roam, Idle, Flee, AfterFlee };
// `Other`, as a hushed role only: whatever the source plays but the sound the row loops.
enum class SoundRole { None, Chase, Roam, Idle, Flee, AfterFlee, Other };
enum class Hush { Nothing, LoopOff, Stop };

struct PresentationRow {
  Activity activity;
  ClipRole clip;
  ClipRole clipElse;      // when the first role has no clip
  bool clipNeedsFooting;  // no clip on an off-mesh link or while a hit clip plays
  SoundRole sound;
  SoundRole soundElse;    // when the first role has no sound
  SoundRole hushed;       // a source playing this sound is hushed first...
  Hush hushedBy;          // ...so
  Hush withoutSound;      // with neither sound (nor a roar, where `roarCounts`)
  bool roarCounts;
  bool roars;              // the chase's roar
  bool quietWhileFleeing;  // no sound step at all while fleeing
};

inline constexpr PresentationRow kPresentations[] = {
    // activity           clip                 else            footing  sound              else              hushed           by             without        roar?  roars  quiet
    {Activity::Chase,     ClipRole::Run,       ClipRole::None, true,    SoundRole::Chase,  SoundRole::None,  SoundRole::Roam,  Hush::LoopOff, Hush::LoopOff, true,  true,  true},
    {Activity::RoamWalk,  ClipRole::Roam,      ClipRole::None, false,   SoundRole::Roam,   SoundRole::None,  SoundRole::Chase, Hush::Stop,    Hush::Stop,    false, false, false},
    {Activity::Flee,      ClipRole::Flee,      ClipRole::Run,  true,    SoundRole::Flee,   SoundRole::Chase, SoundRole::Roam,  Hush::LoopOff, Hush::LoopOff, true,  false, false},
    {Activity::Idle,      ClipRole::Idle,      ClipRole::None, false,   SoundRole::Idle,   SoundRole::None,  SoundRole::Other, Hush::Stop,    Hush::Stop,    false, false, false},
    {Activity::IdleStart, ClipRole::Idle,      ClipRole::None, false,   SoundRole::Idle,   SoundRole::None,  SoundRole::None,  Hush::Nothing, Hush::LoopOff, false, false, false},
    {Activity::AfterFlee, ClipRole::AfterFlee, ClipRole::Idle, false,   SoundRole::AfterFlee, SoundRole::Idle, SoundRole::Other, Hush::Stop,  Hush::Stop,    false, false, false},
};
// Idle and after-flee are presented once, when the player leaves or the flight ends: no later
// presentation would take over from a sound merely let play out, so whatever else plays stops.

inline const PresentationRow& RowOf(Activity activity) {
  for (const PresentationRow& row : kPresentations)
    if (row.activity == activity) return row;
  return kPresentations[0];
}

template <class C>
bool HasClip(const C& c, ClipRole role) {
  switch (role) {
    case ClipRole::Run: return !c.clips.runClips.empty();
    case ClipRole::Roam: return !c.clips.roamClips.empty();
    case ClipRole::Idle: return !c.clips.idleClips.empty();
    case ClipRole::Flee: return static_cast<bool>(c.clips.fleeClip);
    case ClipRole::AfterFlee: return static_cast<bool>(c.clips.afterFleeClip);
    case ClipRole::None: break;
  }
  return false;
}

// Cross-fades the role's clip with the role's fade; the drawn run and roam clips are kept.
template <class C>
void PlayClipRole(C& c, ClipRole role) {
  engine::Animation* a = ModelAnimation(c);
  switch (role) {
    case ClipRole::Run:
      if (int i = CrossFadeRandom(a, c.clips.runClips, c.animSettings.runFade); i >= 0) c.runClipIndex = i;
      break;
    case ClipRole::Roam:
      if (int i = CrossFadeRandom(a, c.clips.roamClips, c.animSettings.roamFade); i >= 0) c.roamClipIndex = i;
      break;
    case ClipRole::Idle: CrossFadeRandom(a, c.clips.idleClips, c.animSettings.idleFade); break;
    case ClipRole::Flee: CrossFade(a, c.clips.fleeClip, c.animSettings.fleeFade); break;
    case ClipRole::AfterFlee: CrossFade(a, c.clips.afterFleeClip, c.animSettings.afterFleeFade); break;
    case ClipRole::None: break;
  }
}

template <class C>
const SoundRef* SoundOf(const C& c, SoundRole role) {
  switch (role) {
    case SoundRole::Chase: return &c.sounds.chaseSound;
    case SoundRole::Roam: return &c.sounds.roamSound;
    case SoundRole::Idle: return &c.sounds.idleSound;
    case SoundRole::Flee: return &c.sounds.fleeSound;
    case SoundRole::AfterFlee: return &c.sounds.afterFleeSound;
    case SoundRole::None:
    case SoundRole::Other: break;
  }
  return nullptr;
}

template <class C>
float VolumeOf(const C& c, SoundRole role) {
  switch (role) {
    case SoundRole::Chase: return c.audioSettings.chaseVolume;
    case SoundRole::Roam: return c.audioSettings.roamVolume;
    case SoundRole::Idle: return c.audioSettings.idleVolume;
    case SoundRole::Flee: return c.audioSettings.fleeVolume;
    case SoundRole::AfterFlee: return c.audioSettings.afterFleeVolume;
    case SoundRole::None:
    case SoundRole::Other: break;
  }
  return 0;
}

template <class C>
bool HasSound(const C& c, SoundRole role) {
  const SoundRef* sound = SoundOf(c, role);
  return sound != nullptr && *sound;
}

// Whether the source plays what a row hushes before it loops `own` (None when it has no sound).
template <class C>
bool PlaysHushed(const C& c, const engine::AudioSource* source, SoundRole hushed, SoundRole own) {
  if (hushed == SoundRole::Other)
    return source->isPlaying() && (own == SoundRole::None || source->clip() != SoundOf(c, own)->get());
  return hushed != SoundRole::None && PlaysSound(source, *SoundOf(c, hushed));
}

inline void Quieten(engine::AudioSource* source, Hush how) {
  if (how == Hush::LoopOff) source->SetLoop(false);
  if (how == Hush::Stop) source->Stop();
}

template <class C>
void LoopSound(C& c, engine::AudioSource* source, SoundRole role) {
  if (source->isPlaying() || c.hitReacting || c.linkJumpSoundPlayed) return;
  source->SetClip(SoundOf(c, role)->get());
  source->SetVolume(VolumeOf(c, role));
  source->SetLoop(true);
  source->Play();
}

template <class C>
void Present(C& c, Activity activity) {
  const PresentationRow& row = RowOf(activity);
  if (!row.clipNeedsFooting || (!OnLink(c) && !HitClipPlays(c)))
    PlayClipRole(c, HasClip(c, row.clip) ? row.clip : row.clipElse);

  if (row.quietWhileFleeing && c.fleeing) return;
  engine::AudioSource* source = Source(c);
  if (source == nullptr) return;
  SoundRole sound = HasSound(c, row.sound) ? row.sound : HasSound(c, row.soundElse) ? row.soundElse : SoundRole::None;
  if (PlaysHushed(c, source, row.hushed, sound)) Quieten(source, row.hushedBy);
  if (sound != SoundRole::None)
    LoopSound(c, source, sound);
  else if (!(row.roarCounts && c.sounds.roarSound))
    Quieten(source, row.withoutSound);
  if (row.roars && c.roarReady && c.sounds.roarSound && !c.hitReacting) {
    PlayOneShot(source, c.sounds.roarSound, c.audioSettings.roarVolume);
    c.roarReady = false;
  }
}

// The end of start-up: the creature stands, idle.
template <class C>
void PresentIdleStart(C& c) {
  c.standing = true;
  Present(c, Activity::IdleStart);
}

}  // namespace creatures::roaming
