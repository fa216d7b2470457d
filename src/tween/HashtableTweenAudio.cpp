// Audio tweens and one-shot sounds: a source's volume and pitch eased together towards given
// levels, or from given levels back to the present ones; and a clip played once after the
// delay, by a tween that lasts exactly as long as the sound, so that its completion message
// marks the sound's end.

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "tween/HashtableTween.h"
#include "tween/TweenArgs.h"

namespace tween {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Hashtable;
using engine::Vector2;

namespace {

Hashtable LevelsTable(float volume, float pitch, float time) {
  return HashtableTween::PairsToTable(TweenKeys::kVolume, volume, TweenKeys::kPitch, pitch, TweenKeys::kTime, time);
}

void EnlistLevels(GameObject* target, Hashtable args) {
  if (!args.ContainsKey(TweenKeys::kEase)) args.Set(TweenKeys::kEase, TweenEaseKind::Linear);
  HashtableTween::EnlistAs(target, args, TweenKinds::kAudio, TweenModes::kTo);
}

}  // namespace

AudioSource* HashtableTween::SoundSourceOf(GameObject& object, const Hashtable& args) {
  if (const engine::Value* given = args.Find(TweenKeys::kSoundSource)) return TweenArgs::ObjectIn<AudioSource>(*given);
  return object.GetComponent<AudioSource>();
}

void HashtableTween::AudioLevelsTowards(GameObject* target, float volume, float pitch, float time) {
  AudioLevelsTowards(target, LevelsTable(volume, pitch, time));
}

// Whether there is a source is found when the tween begins.
void HashtableTween::AudioLevelsTowards(GameObject* target, Hashtable args) { EnlistLevels(target, NormalizeArgs(args)); }

void HashtableTween::AudioLevelsFrom(GameObject* target, float volume, float pitch, float time) {
  AudioLevelsFrom(target, LevelsTable(volume, pitch, time));
}

// The jump happens at the call; the tween then returns to the levels the source had.
void HashtableTween::AudioLevelsFrom(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  GameObject& object = *engine::Ref<GameObject>(target);
  AudioSource* source = SoundSourceOf(object, args);
  if (source == nullptr) {
    engine::Debug::LogError(fmt::format(kFromNoSourceFormat, object.ToString()));
    return;
  }
  const float volume = source->volume();
  const float pitch = source->pitch();
  if (args.ContainsKey(TweenKeys::kVolume)) source->SetVolume(args.Get<float>(TweenKeys::kVolume));
  if (args.ContainsKey(TweenKeys::kPitch)) source->SetPitch(args.Get<float>(TweenKeys::kPitch));
  args.Set(TweenKeys::kVolume, volume);
  args.Set(TweenKeys::kPitch, pitch);
  EnlistLevels(target, args);
}

void HashtableTween::PlaySoundOnce(GameObject* target, AudioClip* clip, float delay) {
  PlaySoundOnce(target, PairsToTable(TweenKeys::kSoundClip, clip, TweenKeys::kDelay, delay));
}

// A one-shot has no mode and takes no ease.
void HashtableTween::PlaySoundOnce(GameObject* target, Hashtable args) {
  args = NormalizeArgs(args);
  args.Set(TweenKeys::kKind, TweenKinds::kOneShot);
  Enlist(target, args);
}

// Levels: x the volume, y the pitch; start, end and the levels of the last step.
void HashtableTween::PrepareAudioLevels() {
  AudioSource* source = SoundSourceOf(*gameObject(), args);
  if (source == nullptr) {
    engine::Debug::LogError(fmt::format(kBeginNoSourceFormat, ToString()));
    Retire();
    return;
  }
  audioSource = source;
  const Vector2 start(source->volume(), source->pitch());
  Vector2 end = start;
  if (args.ContainsKey(TweenKeys::kVolume)) end.x = args.Get<float>(TweenKeys::kVolume);
  if (args.ContainsKey(TweenKeys::kPitch)) end.y = args.Get<float>(TweenKeys::kPitch);
  vector2Values = {start, end, start};
}

void HashtableTween::ApplyAudioLevels() {
  const Vector2& start = vector2Values[0];
  const Vector2& end = vector2Values[1];
  Vector2& current = vector2Values[2];
  current = percentage == 1.0f ? end : Vector2(Ease(start.x, end.x, percentage), Ease(start.y, end.y, percentage));
  audioSource->SetVolume(current.x);
  audioSource->SetPitch(current.y);
}

// Refused before the object is touched: without a clip there is no length to last, and at pitch
// 0 a sound never ends. A clip played backwards (a negative pitch) lasts as long as forwards.
void HashtableTween::PrepareSoundOnce() {
  GameObject& object = *gameObject();
  const engine::Value* given = args.Find(TweenKeys::kSoundClip);
  AudioClip* clip = given != nullptr ? TweenArgs::ObjectIn<AudioClip>(*given) : nullptr;
  if (clip == nullptr) {
    engine::Debug::LogError(fmt::format(kOneShotNoClipFormat, ToString()));
    Retire();
    return;
  }
  AudioSource* source = SoundSourceOf(object, args);
  if (source == nullptr) source = object.GetComponent<AudioSource>();
  const float pitch = args.ContainsKey(TweenKeys::kPitch) ? args.Get<float>(TweenKeys::kPitch)
                      : source != nullptr                 ? source->pitch()
                                                          : 1.0f;
  if (pitch == 0) {
    engine::Debug::LogError(fmt::format(kOneShotNoPitchFormat, ToString()));
    Retire();
    return;
  }
  if (source == nullptr) {
    source = object.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
  }
  source->SetClip(clip);
  if (args.ContainsKey(TweenKeys::kPitch)) source->SetPitch(pitch);
  if (args.ContainsKey(TweenKeys::kVolume)) source->SetVolume(args.Get<float>(TweenKeys::kVolume));
  audioSource = source;
  duration = clip->length() / engine::Mathf::Abs(source->pitch());
}

// The tween only counts the sound's length.
void HashtableTween::ApplySoundOnce() {}

}  // namespace tween
