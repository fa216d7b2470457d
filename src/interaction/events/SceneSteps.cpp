/*
 * Carries out the scene scripts' step words on the engine's objects. Steps that need a component
 * go through ObjectOf, so the same body serves an object field and a component field, then fetch
 * that component anew on each call. Nothing is kept between calls, and a step works at once,
 * except that WaitLength builds a wait for the caller's coroutine to await.
 */
#include "interaction/events/SceneSteps.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "progress/levels/SceneTransitionFader.h"

namespace interaction::steps {

void Show(const ObjectField& x) { x->SetActive(true); }
void Hide(const ObjectField& x) { x->SetActive(false); }
void ShowRecursively(const ObjectField& x) { x->SetActiveRecursively(true); }
void HideRecursively(const ObjectField& x) { x->SetActiveRecursively(false); }

// Only the component is switched; the object stays active and its other components go on.
template <typename Field>
void Camera(const Field& x, bool on) {
  Required(ObjectOf(x).template GetComponent<engine::Camera>()).SetEnabled(on);
}
// The template bodies are in this file alone, so each field type needs its instantiation here; a
// script using another type would compile but not link.
template void Camera(const ObjectField&, bool);
template void Camera(const ComponentField&, bool);

template <typename Field>
void Collider(const Field& x, bool on) {
  Required(ObjectOf(x).template GetComponent<engine::Collider>()).SetEnabled(on);
}
template void Collider(const ObjectField&, bool);
template void Collider(const ComponentField&, bool);

void AnimatorOn(const ObjectField& x) { Required(x->GetComponent<engine::Animator>()).SetEnabled(true); }

template <typename Field>
void Sound(const Field& x, const SoundField& c, float volume) {
  engine::AudioSource& source = Required(ObjectOf(x).template GetComponent<engine::AudioSource>());
  // Dereferenced before the source is touched, so an empty clip throws with the source's own clip
  // unchanged.
  engine::AudioClip& clip = *c;
  source.SetClip(&clip);
  source.PlayOneShot(&clip, volume);
}
template void Sound(const ObjectField&, const SoundField&, float);
template void Sound(const ComponentField&, const SoundField&, float);

template <typename Field>
void PlayClip(const Field& x, const SoundField& c) {
  engine::AudioSource& source = Required(ObjectOf(x).template GetComponent<engine::AudioSource>());
  source.SetClip(&*c);
  source.Play();
}
template void PlayClip(const ObjectField&, const SoundField&);
template void PlayClip(const ComponentField&, const SoundField&);

void Animate(const ObjectField& x, const ClipField& a) {
  engine::Animation& animation = Required(x->GetComponent<engine::Animation>());
  animation.SetClip(&*a);
  animation.Play();
}

engine::WaitForSeconds WaitLength(const ClipField& a) { return engine::WaitForSeconds(a->length()); }

void FadeOut(float speed) { progress::SceneTransitionFader::StartFadeOut(speed); }
void FadeIn(float speed) { progress::SceneTransitionFader::StartFadeIn(speed); }

void DestroySelf(const engine::Component& self) { engine::Object::Destroy(self.gameObject()); }
// Dereferencing makes an empty field throw here instead of handing Destroy a null.
void Destroy(const engine::Ref<engine::Object>& x) { engine::Object::Destroy(&*x); }

void Copy(const engine::Ref<engine::Object>& p, const engine::Ref<engine::Transform>& t) {
  // Reading T comes first, so an empty T ends the step before anything is copied. P is passed on
  // with get(), without the dereference that the other steps use.
  const engine::Vector3 position = t->position();
  const engine::Quaternion rotation = engine::Quaternion::identity();
  engine::Object::Instantiate(p.get(), &position, &rotation);
}

}  // namespace interaction::steps
