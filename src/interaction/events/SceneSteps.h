#pragma once
// The step words of the levels' scene scripts, one function each. A step fetches exactly what it
// names and nothing more: an empty field, an object without the component the step needs or an
// empty clip throws the engine's null-reference error, which ends the entry or coroutine at that
// step with an error line. Steps already done stay done; no step guards against it.

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "interaction/Required.h"

namespace interaction::steps {

using ObjectField = engine::Ref<engine::GameObject>;
using ComponentField = engine::Ref<engine::Component>;
using SoundField = engine::Ref<engine::AudioClip>;
using ClipField = engine::Ref<engine::AnimationClip>;

// The object a field stands for: an object field is that object, a component field its object.
inline engine::GameObject& ObjectOf(const ObjectField& x) { return *x; }
inline engine::GameObject& ObjectOf(const ComponentField& x) { return *x->gameObject(); }

void Show(const ObjectField& x);
void Hide(const ObjectField& x);
void ShowRecursively(const ObjectField& x);
void HideRecursively(const ObjectField& x);

template <typename Field>
void Camera(const Field& x, bool on);
template <typename Field>
void Collider(const Field& x, bool on);
void AnimatorOn(const ObjectField& x);

// The component of the script's fixed type on X: enabled on or off.
template <typename B, typename Field>
void SwitchBehaviour(const Field& x, bool on) {
  Required(ObjectOf(x).template GetComponent<B>()).SetEnabled(on);
}
template <typename B, typename Field>
B& BehaviourOf(const Field& x) {
  return Required(ObjectOf(x).template GetComponent<B>());
}

// Plays C once over whatever the source plays, after making it the source's clip.
template <typename Field>
void Sound(const Field& x, const SoundField& c, float volume = 1.0f);
// Makes C the source's clip and plays it from the start, replacing what it played.
template <typename Field>
void PlayClip(const Field& x, const SoundField& c);
// The legacy animation of X plays A (the other clips of its layer stop).
void Animate(const ObjectField& x, const ClipField& a);

// The length is read when the wait starts.
engine::WaitForSeconds WaitLength(const ClipField& a);

// Writes the level-flow fader's statics and returns: a following wait waits for the fade.
void FadeOut(float speed);
void FadeIn(float speed);

void DestroySelf(const engine::Component& self);
void Destroy(const engine::Ref<engine::Object>& x);
// A copy of P at the world position of T, unrotated; the copy is not kept.
void Copy(const engine::Ref<engine::Object>& p, const engine::Ref<engine::Transform>& t);

}  // namespace interaction::steps

#include "engine/reflection/Type.h"
#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

// Every scene script's first entry: its own name, and the use message that reaches it.
inline constexpr const char* kFirstEntry = "Play";

template <auto Entry, typename C>
void RegisterFirstEntry(engine::TypeBuilder<C>& t) {
  t.template Method<Entry>(kFirstEntry);
  t.template Method<Entry>(InteractionVocabulary::kUse);
}

}  // namespace interaction
