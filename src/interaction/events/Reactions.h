#pragma once
// Scene scripts that react at once to an entry: clips played, groups switched with or without a
// sound, one of three or four objects shown, an object moved when a tagged collider enters. The
// staged use answers each use of its object by a stage counter that it shares with StageAdvance.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "interaction/events/SceneSteps.h"

namespace interaction {

class AnimationClipPlayer : public engine::Behaviour {
  LANTERN_OBJECT(AnimationClipPlayer, engine::Behaviour)

  steps::ObjectField target;
  steps::ClipField animationClip;

  void Play();
};

class AnimationClipPlayerTriple : public engine::Behaviour {
  LANTERN_OBJECT(AnimationClipPlayerTriple, engine::Behaviour)

  steps::ObjectField firstTarget;
  steps::ObjectField secondTarget;
  steps::ObjectField thirdTarget;
  steps::ClipField animationClip;

  void Play();
};

// E1 hides the object; E2 shows it with a sound.
class SoundShowHide : public engine::Behaviour {
  LANTERN_OBJECT(SoundShowHide, engine::Behaviour)

  static constexpr const char* kSecondEntry = "Reveal";

  steps::ObjectField shown;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void Play();
  void Reveal();
};

// E1 hides every option without a sound; each later entry plays the sound and shows its option
// alone.
class OneOfFourSelector : public engine::Behaviour {
  LANTERN_OBJECT(OneOfFourSelector, engine::Behaviour)

  static constexpr const char* kChooseFirst = "ChooseFirst";
  static constexpr const char* kChooseSecond = "ChooseSecond";
  static constexpr const char* kChooseThird = "ChooseThird";
  static constexpr const char* kChooseFourth = "ChooseFourth";

  steps::ObjectField option1;
  steps::ObjectField option2;
  steps::ObjectField option3;
  steps::ObjectField option4;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void Play();
  void ChooseFirst() { Choose(1); }
  void ChooseSecond() { Choose(2); }
  void ChooseThird() { Choose(3); }
  void ChooseFourth() { Choose(4); }

 private:
  // 0 for none, without the sound.
  void Choose(int option);
};

class OneOfThreeSelector : public engine::Behaviour {
  LANTERN_OBJECT(OneOfThreeSelector, engine::Behaviour)

  static constexpr const char* kChooseFirst = "ChooseFirst";
  static constexpr const char* kChooseSecond = "ChooseSecond";
  static constexpr const char* kChooseThird = "ChooseThird";

  steps::ObjectField option1;
  steps::ObjectField option2;
  steps::ObjectField option3;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void Play();
  void ChooseFirst() { Choose(1); }
  void ChooseSecond() { Choose(2); }
  void ChooseThird() { Choose(3); }

 private:
  void Choose(int option);
};

// One object that answers its uses by stage: the first use (stage 0), the uses after it (stage 1,
// a hint for four seconds) and, once StageAdvance moved the stage on, the final response (stage
// 2). The collider of `usable` is off for six seconds after each early use and for good after the
// final one, so quick repeated uses cannot overtake the stage.
class StagedUse : public engine::Behaviour {
  LANTERN_OBJECT(StagedUse, engine::Behaviour)

  static constexpr const char* kColliderBack = "ColliderBack";
  static constexpr const char* kAdvance = "Advance";
  static constexpr const char* kHideHint = "HideHint";

  // Shared by every StagedUse and StageAdvance; it outlives scene loads, so each StagedUse sets it
  // back to 0 when it starts.
  static inline int stage = 0;

  steps::ObjectField objectA;
  steps::ObjectField objectB;
  steps::ObjectField usable;
  steps::ObjectField secondUsable;
  steps::ObjectField objectC;
  steps::ObjectField stageOneHint;
  steps::ObjectField objectD;
  steps::ObjectField objectE;
  steps::ObjectField objectF;
  steps::ObjectField objectG;
  steps::ObjectField objectH;
  steps::ObjectField objectI;
  steps::ObjectField objectJ;

  void Start() override;
  void Play();
  engine::Coroutine ColliderBack();
  engine::Coroutine Advance();
  engine::Coroutine HideHint();
};

class StageAdvance : public engine::Behaviour {
  LANTERN_OBJECT(StageAdvance, engine::Behaviour)

  steps::ObjectField shown;
  steps::ObjectField hiddenFirst;
  steps::ObjectField hiddenSecond;

  void Play();
};

class SoundGroupSwitch : public engine::Behaviour {
  LANTERN_OBJECT(SoundGroupSwitch, engine::Behaviour)

  steps::ObjectField objectA;
  steps::ObjectField objectB;
  steps::ObjectField objectC;
  steps::ObjectField objectD;
  steps::ObjectField objectE;
  steps::ObjectField objectF;
  steps::ObjectField objectG;
  steps::ComponentField soundSource;
  steps::SoundField sound;
  steps::ObjectField objectH;
  steps::ObjectField objectI;
  steps::ObjectField objectJ;

  void Play();
};

class FiveObjectSwitch : public engine::Behaviour {
  LANTERN_OBJECT(FiveObjectSwitch, engine::Behaviour)

  steps::ObjectField first;
  steps::ObjectField second;
  steps::ObjectField third;
  steps::ObjectField fourth;
  steps::ObjectField fifth;

  void Play();
};

class ThreeObjectSwitch : public engine::Behaviour {
  LANTERN_OBJECT(ThreeObjectSwitch, engine::Behaviour)

  steps::ObjectField first;
  steps::ObjectField second;
  steps::ObjectField third;

  void Play();
};

class RevealAndDestroy : public engine::Behaviour {
  LANTERN_OBJECT(RevealAndDestroy, engine::Behaviour)

  engine::Ref<engine::Object> destroyedObject;
  steps::ObjectField shownObject;

  void Play();
};

// A prop with four responses: its action (E1), and three later entries with their sounds.
class FourActionProp : public engine::Behaviour {
  LANTERN_OBJECT(FourActionProp, engine::Behaviour)

  static constexpr const char* kSecondEntry = "PlaySecond";
  static constexpr const char* kThirdEntry = "PlayThird";
  static constexpr const char* kFourthEntry = "PlayFourth";

  steps::ObjectField animated;
  steps::ObjectField objectA;
  steps::ObjectField objectB;
  steps::ObjectField objectC;
  steps::ObjectField blockedUsable;
  steps::ClipField actionClip;
  steps::SoundField firstSound;
  steps::SoundField secondSound;
  steps::SoundField thirdSound;
  steps::ComponentField soundSource;
  steps::ObjectField objectD;
  steps::ObjectField objectE;
  steps::ObjectField objectF;
  steps::ObjectField objectG;
  steps::ObjectField objectH;
  steps::ObjectField objectI;

  void Play();
  void PlaySecond();
  void PlayThird();
  void PlayFourth();
};

// The behaviour it switches on, on `firstActor` and on `shownObject`, is their
// player::CharacterMotionAnimator.
class AnimatedBehaviourStart : public engine::Behaviour {
  LANTERN_OBJECT(AnimatedBehaviourStart, engine::Behaviour)

  steps::ObjectField shownObject;
  steps::ObjectField firstActor;
  steps::ObjectField secondActor;
  steps::ClipField firstClip;
  steps::ClipField secondClip;

  void Play() { BeginScene(); }
  void BeginScene();
};

// Moves an object to a destination, keeping its rotation, when a collider of the teleport tag
// enters the script's trigger.
class TagTeleport : public engine::Behaviour {
  LANTERN_OBJECT(TagTeleport, engine::Behaviour)

  static constexpr const char* kTeleportTag = "Teleport";

  engine::Ref<engine::Transform> destination;
  steps::ObjectField moved;
  steps::SoundField sound;
  steps::ComponentField soundSource;

  void OnTriggerEnter(engine::Collider* other) override;
};

// Placeholders the scenes still carry; they do nothing.
class EmptyBehaviourC : public engine::Behaviour {
  LANTERN_OBJECT(EmptyBehaviourC, engine::Behaviour)

  void Awake() override {}
  void Start() override {}
  void Update() override {}
};

class EmptyBehaviourD : public engine::Behaviour {
  LANTERN_OBJECT(EmptyBehaviourD, engine::Behaviour)

  void Start() override {}
  void Update() override {}
};

}  // namespace interaction
