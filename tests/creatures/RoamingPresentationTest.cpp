#include "RoamingFixture.h"
#include "creatures/RoamingPresentation.h"

namespace creatures_test {
namespace {

using creatures::roaming::Activity;
using creatures::roaming::Present;

class RoamingPresentationTest : public RoamingTest {
 protected:
  // A creature that has just started, its source quiet.
  Creature* Quiet() {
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
  Present(*c, Activity::Chase);
  EXPECT_TRUE(Sounds(c, "creature_chase"));

  Present(*c, Activity::RoamWalk);
  EXPECT_TRUE(Sounds(c, "creature_roam")) << "a chase sound stops at once for the roam sound";
}

TEST_F(RoamingPresentationTest, NoChaseClipDuringAHitAndNoChaseSoundWhileFleeing) {
  Creature* c = Quiet();
  c->model->GetComponent<engine::Animation>()->CrossFade("creature_hit", 0);
  Present(*c, Activity::Chase);
  EXPECT_FALSE(Plays(c, "creature_run"));
  EXPECT_TRUE(Sounds(c, "creature_chase"));

  Source(c)->Stop();
  c->roarReady = true;
  c->fleeing = true;
  Present(*c, Activity::Chase);
  EXPECT_FALSE(Source(c)->isPlaying());
  EXPECT_TRUE(c->roarReady) << "no roar either";
}

}  // namespace
}  // namespace creatures_test
