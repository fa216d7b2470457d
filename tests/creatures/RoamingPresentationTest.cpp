/*
 * Checks which clip and which sound a creature gets for each activity, and what becomes of the
 * sound that was playing before. Most tests silence a started creature and call Present directly,
 * then read the model's animation and the audio source. What Present does depends on the source's
 * state at the call, on missing clips and sounds and on flags such as fleeing, so the order of the
 * calls within a test matters. One test goes through the trigger exit of three creature classes
 * instead.
 */
#include "RoamingFixture.h"
#include "creatures/PassiveCreatureAI.h"
#include "creatures/RoamingPresentation.h"
#include "creatures/RoamingTurningCreatureAI.h"

namespace creatures_test {
namespace {

using creatures::roaming::Activity;
using creatures::roaming::Present;
using engine::Application;
using engine::GameObject;
using engine::Vector3;

class RoamingPresentationTest : public RoamingTest {
 protected:
  // A creature that has just started, its source quiet.
  Creature* Quiet() {
    // Spawn has already run the creature's first step, which may start a clip and a sound. Both
    // are stopped, so what plays later comes from the test's own calls.
    Creature* c = Spawn({0, 0, 0});
    Source(c)->Stop();
    c->model->GetComponent<engine::Animation>()->Stop();
    return c;
  }
};

TEST_F(RoamingPresentationTest, EachActivityHasItsClipAndLoopingSound) {
  struct Case {
    Activity activity;
    const char* clip;
    const char* sound;
    float volume;
  };
  const Case cases[] = {
      {Activity::Chase, "creature_run", "creature_chase", 0.8f},
      {Activity::RoamWalk, "creature_walk", "creature_roam", 0.6f},
      {Activity::Flee, "creature_flee", "creature_flee", 0.8f},
      {Activity::Idle, "creature_idle", "creature_idle", 0.5f},
      {Activity::IdleStart, "creature_idle", "creature_idle", 0.5f},
      {Activity::AfterFlee, "creature_after_flee", "creature_after_flee", 0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.clip);
    // A new creature for each case, because a sound left over from the case before could hold back
    // the next one.
    Creature* c = Quiet();
    Present(*c, k.activity);
    EXPECT_TRUE(Plays(c, k.clip));
    EXPECT_TRUE(Sounds(c, k.sound));
    EXPECT_TRUE(Source(c)->loop());
    EXPECT_FLOAT_EQ(Source(c)->volume(), k.volume);
    engine::Object::DestroyImmediate(c->gameObject());
  }
}

TEST_F(RoamingPresentationTest, MissingClipsAndSoundsFallBackOrQuietenTheSource) {
  Creature* c = Quiet();
  // The missing references stay missing for the rest of the test, so each later step runs with
  // fewer clips and sounds than the one before.
  c->clips.fleeClip = nullptr;
  c->sounds.fleeSound = nullptr;
  Present(*c, Activity::Flee);
  EXPECT_TRUE(Plays(c, "creature_run")) << "the chase clip in place of the flee clip";
  EXPECT_TRUE(Sounds(c, "creature_chase"));
  EXPECT_FLOAT_EQ(Source(c)->volume(), 0.8f);

  c->clips.afterFleeClip = nullptr;
  c->sounds.afterFleeSound = nullptr;
  Source(c)->Stop();
  Present(*c, Activity::AfterFlee);
  EXPECT_TRUE(Plays(c, "creature_idle"));
  EXPECT_TRUE(Sounds(c, "creature_idle"));

  // A roam walk without a roam sound stops the source; a chase without chase or roar sound only
  // lets it play out.
  c->sounds.roamSound = nullptr;
  Present(*c, Activity::RoamWalk);
  EXPECT_FALSE(Source(c)->isPlaying());
  // An idle loop started by hand plays the part of an earlier activity's sound. With nothing of
  // its own to play, the chase takes only the loop from it and leaves the clip running.
  Source(c)->SetClip(c->sounds.idleSound.get());
  Source(c)->SetLoop(true);
  Source(c)->Play();
  c->sounds.chaseSound = nullptr;
  c->sounds.roarSound = nullptr;
  Present(*c, Activity::Chase);
  EXPECT_TRUE(Sounds(c, "creature_idle"));
  EXPECT_FALSE(Source(c)->loop());
}

TEST_F(RoamingPresentationTest, ASoundOfAnotherActivityIsHushedAndPlaysOutBeforeTheNextLoop) {
  Creature* c = Quiet();
  Present(*c, Activity::RoamWalk);
  ASSERT_TRUE(Sounds(c, "creature_roam"));
  Present(*c, Activity::Chase);
  EXPECT_TRUE(Sounds(c, "creature_roam")) << "not cut off";
  EXPECT_FALSE(Source(c)->loop()) << "but no longer looping";
  EXPECT_FALSE(c->roarReady) << "the roar went out at once";
  StepSeconds(2.1f);  // the roam sound is 2 s long
  // The first chase call only ended the roam loop. The chase sound starts on a call that finds the
  // source silent, so Present has to be called again once the 2 s have run out.
  Present(*c, Activity::Chase);
  EXPECT_TRUE(Sounds(c, "creature_chase"));

  // The change is not symmetrical: a roam sound plays out before the chase sound, but a chase
  // sound is cut off for the roam sound.
  Present(*c, Activity::RoamWalk);
  EXPECT_TRUE(Sounds(c, "creature_roam")) << "a chase sound stops at once for the roam sound";
}

// Presented once, idle and after-flee stop whatever else loops and loop their own sound, or stop
// the source without one; their own sound already playing goes on.
TEST_F(RoamingPresentationTest, IdleAndAfterFleeStopAnotherActivitysLoopForTheirOwn) {
  struct Case {
    Activity activity;
    Activity before;
    const char* loops;  // nullptr: the source stops
    bool withoutOwnSound;
  };
  const Case cases[] = {
      {Activity::Idle, Activity::Chase, "creature_idle", false},
      {Activity::Idle, Activity::RoamWalk, "creature_idle", false},
      {Activity::Idle, Activity::Chase, nullptr, true},
      {Activity::AfterFlee, Activity::Flee, "creature_after_flee", false},
      {Activity::AfterFlee, Activity::Flee, "creature_idle", true},  // its fallback, the idle sound
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.activity) << " after " << static_cast<int>(k.before)
                                    << (k.withoutOwnSound ? ", without its sound" : ""));
    Creature* c = Quiet();
    // The conditional picks the sound field itself, not a copy, so the assignment empties that
    // field of this creature. It comes before both calls to Present.
    if (k.withoutOwnSound) (k.activity == Activity::Idle ? c->sounds.idleSound : c->sounds.afterFleeSound) = nullptr;
    Present(*c, k.before);
    // Without a sound running here, the checks for a stopped or replaced loop would prove nothing.
    ASSERT_TRUE(Source(c)->isPlaying());
    Present(*c, k.activity);
    if (k.loops == nullptr) {
      EXPECT_FALSE(Source(c)->isPlaying());
    } else {
      EXPECT_TRUE(Sounds(c, k.loops));
      EXPECT_TRUE(Source(c)->loop());
      EXPECT_FLOAT_EQ(Source(c)->volume(), 0.5f);
    }
    engine::Object::DestroyImmediate(c->gameObject());
  }

  Creature* c = Quiet();
  Present(*c, Activity::Idle);
  StepSeconds(0.5f);
  // Half a second in, the position is well past 0, where a restart would put it back. No frame
  // runs between the two readings, so they must be equal.
  const float played = Source(c)->time();
  Present(*c, Activity::Idle);
  EXPECT_FLOAT_EQ(Source(c)->time(), played) << "the idle loop is not restarted";
}

// Every class whose player can walk out of its trigger: the loop of what it did before (the chase,
// or the roam for the passive creature) gives way to the idle loop, for good.
TEST_F(RoamingPresentationTest, LeavingTheTriggerEndsTheOtherLoopForTheIdleSound) {
  // Takes the class's sound set and the earlier sound as member pointers, from which T and Set are
  // deduced. One body can so serve the passive creature too, whose sound set is a type of its own.
  const auto check = [this]<class T, class Set>(const char* prefab, Set T::*sounds, creatures::SoundRef Set::*before) {
    SCOPED_TRACE(prefab);
    auto* go = engine::Object::Instantiate(engine::Resources::Load<GameObject>(prefab), Vector3(0, 0, 0),
                                           engine::Quaternion::identity());
    T* c = go->template GetComponent<T>();
    Application::Step();
    engine::AudioSource* source = go->template GetComponent<engine::AudioSource>();
    const Set& set = c->*sounds;
    // Started by hand, so the creature need not really chase or roam first.
    source->SetClip((set.*before).get());
    source->SetLoop(true);
    source->Play();
    // Called directly instead of moving the player through the sphere. The player has been far
    // away since SetUp, so the exit agrees with where it stands.
    c->OnTriggerExit(player->template GetComponent<engine::Collider>());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), set.idleSound.get());
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    // The idle sound must also survive the creature's own frames, which could bring the earlier
    // loop back.
    StepSeconds(5);
    EXPECT_EQ(source->clip(), set.idleSound.get()) << "still idle";
    engine::Object::DestroyImmediate(go);
  };
  using creatures::CreatureSoundSet;
  using creatures::PassiveCreatureAI;
  check("creatures/RoamingCreature", &creatures::RoamingCreatureAI::sounds, &CreatureSoundSet::chaseSound);
  check("creatures/RoamingTurningCreature", &creatures::RoamingTurningCreatureAI::sounds, &CreatureSoundSet::chaseSound);
  check("creatures/PassiveCreature", &PassiveCreatureAI::sounds, &PassiveCreatureAI::SoundSet::roamSound);
}

TEST_F(RoamingPresentationTest, NoChaseClipDuringAHitAndNoChaseSoundWhileFleeing) {
  Creature* c = Quiet();
  // With a fade of 0 the hit clip plays from this call on, with no step needed. It holds back the
  // run clip but not the chase sound.
  c->model->GetComponent<engine::Animation>()->CrossFade("creature_hit", 0);
  Present(*c, Activity::Chase);
  EXPECT_FALSE(Plays(c, "creature_run"));
  EXPECT_TRUE(Sounds(c, "creature_chase"));

  Source(c)->Stop();
  // The chase call above may have used up the roar, so it is made ready again. Only then does a
  // flag that is still true show that fleeing held it back.
  c->roarReady = true;
  c->fleeing = true;
  Present(*c, Activity::Chase);
  EXPECT_FALSE(Source(c)->isPlaying());
  EXPECT_TRUE(c->roarReady) << "no roar either";
}

}  // namespace
}  // namespace creatures_test
