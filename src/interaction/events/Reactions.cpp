/*
 * Carries out scene changes as short lists of shows, hides, clips and sounds that run straight
 * through in one call. StagedUse alone spreads its work over time, by starting coroutines that
 * bring back its collider, raise its counter or hide its hint. That counter is static, so
 * StageAdvance changes how the next StagedUse::Play answers without holding a reference to it. The
 * registrations at the end list the fields, make Play the first entry and expose later entries and
 * coroutines by name; TagTeleport has no such entry and waits for its trigger.
 */
#include "interaction/events/Reactions.h"

#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"
#include "player/CharacterMotionAnimator.h"

namespace interaction {

using namespace steps;
using engine::WaitForSeconds;

namespace {
constexpr float kPropSoundVolume = 0.7f;
// Longer than the hint time, so the stage 1 hint is gone about two seconds before the collider
// returns.
constexpr float kStagedColliderTime = 6.0f;
constexpr float kStageOneHintTime = 4.0f;

// Shows the chosen option (1-based) and hides the others, in option order.
void ShowOnly(std::initializer_list<const ObjectField*> options, int chosen) {
  // Positions count from 1, so a choice of 0 matches none and hides the whole list. With three
  // options and chosen = 2 the calls pass false, true, false.
  int number = 1;
  for (const ObjectField* option : options) (*option)->SetActive(number++ == chosen);
}
}  // namespace

void AnimationClipPlayer::Play() { Animate(target, animationClip); }

void AnimationClipPlayerTriple::Play() {
  Animate(firstTarget, animationClip);
  Animate(secondTarget, animationClip);
  Animate(thirdTarget, animationClip);
}

void SoundShowHide::Play() { Hide(shown); }

void SoundShowHide::Reveal() {
  Sound(soundSource, sound);
  Show(shown);
}

void OneOfFourSelector::Play() { Choose(0); }

void OneOfFourSelector::Choose(int option) {
  if (option != 0) Sound(soundSource, sound);
  ShowOnly({&option1, &option2, &option3, &option4}, option);
}

void OneOfThreeSelector::Play() { Choose(0); }

// An option of 0 skips the sound and hides all three; 1 to 3 play it first and then leave one
// option shown.
void OneOfThreeSelector::Choose(int option) {
  if (option != 0) Sound(soundSource, sound);
  ShowOnly({&option1, &option2, &option3}, option);
}

void StagedUse::Start() { stage = 0; }

// The stage is read afresh at each use. A value above 2, as after StageAdvance plays at stage 2,
// falls to the default case and changes nothing.
void StagedUse::Play() {
  switch (stage) {
    case 0:
      Collider(usable, false);
      Collider(secondUsable, true);
      Show(objectC);
      Show(objectE);
      Show(objectF);
      Show(objectA);
      // Both coroutines start now: the stage becomes 1 after one second while the collider stays
      // off until the sixth, so a use through the returned collider already finds stage 1.
      StartCoroutine(kColliderBack);
      StartCoroutine(kAdvance);
      break;
    // Advance is not started here, so the stage stays at 1 and the hint repeats at each use until
    // StageAdvance raises it.
    case 1:
      Collider(usable, false);
      Show(stageOneHint);
      StartCoroutine(kColliderBack);
      StartCoroutine(kHideHint);
      break;
    case 2:
      // ColliderBack is deliberately absent from this case: starting it would make the object
      // usable again after its final response.
      Collider(usable, false);
      Show(objectI);
      Show(objectJ);
      Show(objectG);
      Show(objectH);
      Hide(objectB);
      Show(objectD);
      break;
    default: break;
  }
}

engine::Coroutine StagedUse::ColliderBack() {
  co_await WaitForSeconds(kStagedColliderTime);
  Collider(usable, true);
}

engine::Coroutine StagedUse::Advance() {
  co_await WaitForSeconds(1);
  // Adds to the value found after the wait. If StageAdvance plays within that second, it turns 0
  // into 1 and this line makes it 2, so the hint stage is passed over.
  stage += 1;
}

engine::Coroutine StagedUse::HideHint() {
  co_await WaitForSeconds(kStageOneHintTime);
  Hide(stageOneHint);
}

void StageAdvance::Play() {
  Show(shown);
  Hide(hiddenFirst);
  // Starts no response itself; the new stage shows at the next StagedUse::Play. Raised from 1 to
  // 2, it selects the final response.
  StagedUse::stage += 1;
  Hide(hiddenSecond);
}

void SoundGroupSwitch::Play() {
  Show(objectH);
  Sound(soundSource, sound);
  Hide(objectA);
  Hide(objectB);
  for (const ObjectField* shown : {&objectD, &objectE, &objectF, &objectG, &objectC, &objectI}) Show(*shown);
  Hide(objectJ);
}

// Sets a fixed state instead of toggling, so a second call ends with the same objects shown and
// hidden.
void FiveObjectSwitch::Play() {
  Show(fourth);
  Show(second);
  Show(third);
  Hide(fifth);
  Hide(first);
}

void ThreeObjectSwitch::Play() {
  Show(first);
  Hide(second);
  Hide(third);
}

void RevealAndDestroy::Play() {
  Show(shownObject);
  Destroy(destroyedObject);
}

// Hides objectC, which PlayThird brings back, and objectB, which no entry here shows again. No
// field records which entries have run, so their order is up to the callers.
void FourActionProp::Play() {
  Hide(objectA);
  Show(objectH);
  Hide(objectI);
  Sound(soundSource, firstSound, 1.0f);
  Animate(animated, actionClip);
  Hide(objectB);
  Hide(objectC);
}

void FourActionProp::PlaySecond() {
  Sound(soundSource, thirdSound, kPropSoundVolume);
  Show(objectD);
  // None of the four entries turns this collider on again.
  Collider(blockedUsable, false);
}

// The sound fields do not follow the order of the entries: this one and PlayFourth share
// secondSound, while PlaySecond uses thirdSound.
void FourActionProp::PlayThird() {
  Sound(soundSource, secondSound, kPropSoundVolume);
  Hide(objectB);
  Show(objectC);
  Show(objectE);
  Show(objectF);
  Show(objectG);
}

void FourActionProp::PlayFourth() { Sound(soundSource, secondSound, kPropSoundVolume); }

// The second actor only gets its clip; its motion animator is left as it was. Play leads here too,
// so both entries start the same scene.
void AnimatedBehaviourStart::BeginScene() {
  Show(shownObject);
  Animate(firstActor, firstClip);
  Animate(secondActor, secondClip);
  SwitchBehaviour<player::CharacterMotionAnimator>(firstActor, true);
  SwitchBehaviour<player::CharacterMotionAnimator>(shownObject, true);
}

void TagTeleport::OnTriggerEnter(engine::Collider* other) {
  // Leaving here keeps both the sound and the move from happening for other colliders.
  if (!Required(other).CompareTag(kTeleportTag)) return;
  PlayClip(soundSource, sound);
  // What moves is the object set in the field, which need not be the one whose collider entered.
  moved->transform()->SetPosition(destination->position());
}

LANTERN_REGISTER(AnimationClipPlayer) {
  LANTERN_FIELD(target);
  LANTERN_FIELD(animationClip);
  RegisterFirstEntry<&AnimationClipPlayer::Play>(t);
}

LANTERN_REGISTER(AnimationClipPlayerTriple) {
  LANTERN_FIELD(firstTarget);
  LANTERN_FIELD(secondTarget);
  LANTERN_FIELD(thirdTarget);
  LANTERN_FIELD(animationClip);
  RegisterFirstEntry<&AnimationClipPlayerTriple::Play>(t);
}

LANTERN_REGISTER(SoundShowHide) {
  LANTERN_FIELD(shown);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&SoundShowHide::Play>(t);
  LANTERN_CALLABLE(Reveal);
}

LANTERN_REGISTER(OneOfFourSelector) {
  LANTERN_FIELD(option1);
  LANTERN_FIELD(option2);
  LANTERN_FIELD(option3);
  LANTERN_FIELD(option4);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&OneOfFourSelector::Play>(t);
  LANTERN_CALLABLE(ChooseFirst);
  LANTERN_CALLABLE(ChooseSecond);
  LANTERN_CALLABLE(ChooseThird);
  LANTERN_CALLABLE(ChooseFourth);
}

LANTERN_REGISTER(OneOfThreeSelector) {
  LANTERN_FIELD(option1);
  LANTERN_FIELD(option2);
  LANTERN_FIELD(option3);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
  RegisterFirstEntry<&OneOfThreeSelector::Play>(t);
  LANTERN_CALLABLE(ChooseFirst);
  LANTERN_CALLABLE(ChooseSecond);
  LANTERN_CALLABLE(ChooseThird);
}

// The coroutines are started through kColliderBack, kAdvance and kHideHint, so renaming one means
// changing its constant and its entry here together.
LANTERN_REGISTER(StagedUse) {
  LANTERN_STATIC_FIELD(stage);
  LANTERN_FIELD(objectA);
  LANTERN_FIELD(objectB);
  LANTERN_FIELD(usable);
  LANTERN_FIELD(secondUsable);
  LANTERN_FIELD(objectC);
  LANTERN_FIELD(stageOneHint);
  LANTERN_FIELD(objectD);
  LANTERN_FIELD(objectE);
  LANTERN_FIELD(objectF);
  LANTERN_FIELD(objectG);
  LANTERN_FIELD(objectH);
  LANTERN_FIELD(objectI);
  LANTERN_FIELD(objectJ);
  RegisterFirstEntry<&StagedUse::Play>(t);
  LANTERN_CALLABLE(ColliderBack);
  LANTERN_CALLABLE(Advance);
  LANTERN_CALLABLE(HideHint);
}

// StagedUse::Start clears the stage only when an instance starts; this reset needs no instance.
LANTERN_STATIC_RESET(StagedUse) { StagedUse::stage = 0; }

LANTERN_REGISTER(StageAdvance) {
  LANTERN_FIELD(shown);
  LANTERN_FIELD(hiddenFirst);
  LANTERN_FIELD(hiddenSecond);
  RegisterFirstEntry<&StageAdvance::Play>(t);
}

LANTERN_REGISTER(SoundGroupSwitch) {
  LANTERN_FIELD(objectA);
  LANTERN_FIELD(objectB);
  LANTERN_FIELD(objectC);
  LANTERN_FIELD(objectD);
  LANTERN_FIELD(objectE);
  LANTERN_FIELD(objectF);
  LANTERN_FIELD(objectG);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(objectH);
  LANTERN_FIELD(objectI);
  LANTERN_FIELD(objectJ);
  RegisterFirstEntry<&SoundGroupSwitch::Play>(t);
}

LANTERN_REGISTER(FiveObjectSwitch) {
  LANTERN_FIELD(first);
  LANTERN_FIELD(second);
  LANTERN_FIELD(third);
  LANTERN_FIELD(fourth);
  LANTERN_FIELD(fifth);
  RegisterFirstEntry<&FiveObjectSwitch::Play>(t);
}

LANTERN_REGISTER(ThreeObjectSwitch) {
  LANTERN_FIELD(first);
  LANTERN_FIELD(second);
  LANTERN_FIELD(third);
  RegisterFirstEntry<&ThreeObjectSwitch::Play>(t);
}

LANTERN_REGISTER(RevealAndDestroy) {
  LANTERN_FIELD(destroyedObject);
  LANTERN_FIELD(shownObject);
  RegisterFirstEntry<&RevealAndDestroy::Play>(t);
}

LANTERN_REGISTER(FourActionProp) {
  LANTERN_FIELD(animated);
  LANTERN_FIELD(objectA);
  LANTERN_FIELD(objectB);
  LANTERN_FIELD(objectC);
  LANTERN_FIELD(blockedUsable);
  LANTERN_FIELD(actionClip);
  LANTERN_FIELD(firstSound);
  LANTERN_FIELD(secondSound);
  LANTERN_FIELD(thirdSound);
  LANTERN_FIELD(soundSource);
  LANTERN_FIELD(objectD);
  LANTERN_FIELD(objectE);
  LANTERN_FIELD(objectF);
  LANTERN_FIELD(objectG);
  LANTERN_FIELD(objectH);
  LANTERN_FIELD(objectI);
  RegisterFirstEntry<&FourActionProp::Play>(t);
  LANTERN_CALLABLE(PlaySecond);
  LANTERN_CALLABLE(PlayThird);
  LANTERN_CALLABLE(PlayFourth);
}

LANTERN_REGISTER(AnimatedBehaviourStart) {
  LANTERN_FIELD(shownObject);
  LANTERN_FIELD(firstActor);
  LANTERN_FIELD(secondActor);
  LANTERN_FIELD(firstClip);
  LANTERN_FIELD(secondClip);
  RegisterFirstEntry<&AnimatedBehaviourStart::Play>(t);
  LANTERN_CALLABLE(BeginScene);
}

LANTERN_REGISTER(TagTeleport) {
  LANTERN_FIELD(destination);
  LANTERN_FIELD(moved);
  LANTERN_FIELD(sound);
  LANTERN_FIELD(soundSource);
}

LANTERN_REGISTER(EmptyBehaviourC) {}
LANTERN_REGISTER(EmptyBehaviourD) {}

}  // namespace interaction
