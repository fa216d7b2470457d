/*
 * Runs followers frame by frame and checks how commands, the player's distance, damage and
 * off-mesh links change their movement, clips and sounds. A test spawns a follower, places the
 * player, then taps a key, sends ApplyDamage or clears the staying flag, and steps the world
 * before comparing. Settings that must hold from the start go in through the spawn callback.
 * Staying is the state a follower begins in, so it must be released before it will walk.
 */
#include "CompanionFixture.h"
#include "creatures/RoamingDamage.h"

namespace creatures_test {
namespace {

using engine::Application;
using engine::LogType;
using engine::Vector3;

class FollowerCreatureTest : public CompanionTest {
 protected:
  static int OneShots(const Follower* f, const char* sound) {
    int n = 0;
    // A comparison adds 1 when the name matches, so repeats of one sound are counted separately.
    for (const auto& clip : f->GetComponent<engine::AudioSource>()->oneShotHistory()) n += clip->name() == sound;
    return n;
  }
};

TEST_F(FollowerCreatureTest, ANewFollowerStaysAndFollowsOnlyOnTheKeyWithinTheCommandRadius) {
  Follower* f = SpawnFollower({0, 0, 0});
  EXPECT_TRUE(f->staying);
  EXPECT_EQ(f->model->name(), "Model");
  EXPECT_FLOAT_EQ(f->agent->stoppingDistance(), 2);
  EXPECT_FLOAT_EQ(f->agent->speed(), 2.5f);
  EXPECT_TRUE(PlaysClip(f, "creature_idle"));
  EXPECT_TRUE(SoundsClip(f, "creature_idle"));

  // Offsets are taken from where the follower really stands, at its own height, so the distance is
  // purely along x. The radius includes its edge: 10 units is accepted where 10.5 is not.
  Vector3 at = f->transform()->position();
  PutPlayer(at + Vector3(10.5f, 0, 0));
  Tap(kFollowKey);
  EXPECT_TRUE(f->staying) << "10.5 units is beyond the command radius";
  PutPlayer(at + Vector3(10, 0, 0));
  Tap(kFollowKey);
  EXPECT_FALSE(f->staying);
  EXPECT_TRUE(log.Texts(LogType::Warning).empty());
}

TEST_F(FollowerCreatureTest, FollowingItWalksUpToThePlayerAndIdlesWithinItsStoppingDistance) {
  Follower* f = SpawnFollower({0, 0, 0});
  PutPlayer({5, 1, 0});
  Tap(kFollowKey);
  Application::StepFrames(5);
  EXPECT_TRUE(PlaysClip(f, "creature_walk"));
  EXPECT_TRUE(SoundsClip(f, "creature_roam"));
  EXPECT_GT(f->transform()->position().x, 0.02f) << "it walks to a player 5 units off";
  // Going from 5 units to about 2 at 2.5 units per second takes a little over a second. The cap of
  // 240 frames, or 4 s, ends the loop if the follower gets stuck.
  for (int i = 0; i < 240 && Vector3::Distance(f->transform()->position(), player->transform()->position()) > 2.1f; ++i)
    Application::Step();
  Application::StepFrames(30);
  float gap = Vector3::Distance(f->transform()->position(), player->transform()->position());
  EXPECT_LE(gap, 2.2f);
  EXPECT_TRUE(PlaysClip(f, "creature_idle")) << "within its stopping distance it stands";
  EXPECT_FALSE(PlaysClip(f, "creature_walk"));

  // A player 1.5 units off never sets it walking.
  Follower* near = SpawnFollower({-10, 0, 10});
  PutPlayer({-8.5f, 1, 10});
  Tap(kFollowKey);
  Application::StepFrames(30);
  EXPECT_FALSE(near->staying);
  EXPECT_TRUE(PlaysClip(near, "creature_idle"));
  EXPECT_NEAR(near->transform()->position().x, -10, 0.01f);
}

TEST_F(FollowerCreatureTest, TheStayKeyHoldsItWhereItStandsAndBothKeysInOneFrameLeaveItStaying) {
  Follower* f = SpawnFollower({0, 0, 0});
  PutPlayer({8, 1, 0});
  Tap(kFollowKey);
  StepSeconds(1);
  Vector3 at = f->transform()->position();
  // Makes sure it was really walking, as the stay key would otherwise have nothing to stop.
  ASSERT_GT(at.x, 1);
  Tap(kStayKey);
  EXPECT_TRUE(f->staying);
  StepSeconds(1);
  EXPECT_NEAR(Vector3::Distance(f->transform()->position(), at), 0, 0.2f);

  // While staying, both keys at once: the follow key lets go, the stay key takes hold again and
  // re-issues the stay at its own position.
  f->agent->SetDestination({0, 0, 5});
  TapBoth(kFollowKey, kStayKey);
  EXPECT_TRUE(f->staying);
  // The destination set just before is about 5 units away or more, so a short remaining distance
  // shows that the stay was issued again.
  EXPECT_LT(f->agent->remainingDistance(), 0.5f) << "its destination is where it stands";
}

TEST_F(FollowerCreatureTest, DamageKillsAtZeroAndBelowAndHealthEndsAtExactlyZero) {
  // With 10 health, 10 damage lands exactly on zero and 15 would give -5, which has to end as 0
  // too.
  for (float damage : {10.0f, 15.0f}) {
    Follower* f = SpawnFollower({0, 0, 0}, [](Follower& s) {
      s.life.health = 10;
      s.life.destroyAfterDeath = false;
    });
    f->gameObject()->SendMessage("ApplyDamage", damage);
    EXPECT_TRUE(f->dead) << damage;
    EXPECT_EQ(f->life.health, 0) << damage;
    engine::Ref<engine::GameObject> body = f->gameObject();
    // Death is flagged within the message itself, while the removal of the components is checked
    // after a further step.
    Application::Step();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetComponent<Follower>(), nullptr) << "the body stays as scenery";
    EXPECT_EQ(body->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_TRUE(body->transform()->GetChild(0)->GetComponent<engine::Animation>()->IsPlaying("creature_death"));
    // Clears the spot before the next round spawns a follower there.
    engine::Object::DestroyImmediate(body.get());
  }
}

TEST_F(FollowerCreatureTest, AHitStopsAFollowerUntilTheHitClipEndsAndKeepsAStayingOneInPlace) {
  Follower* f = SpawnFollower({0, 0, 0}, [](Follower& s) { s.life.health = 100; });
  PutPlayer({12, 1, 0});
  // The player is 12 units away, beyond the command radius of 10, so the follow key would have no
  // effect and the flag is cleared directly.
  f->staying = false;
  StepSeconds(0.5f);
  f->gameObject()->SendMessage("ApplyDamage", 5.0f);
  EXPECT_TRUE(f->hitReacting);
  EXPECT_TRUE(PlaysClip(f, "creature_hit"));
  Vector3 hitAt = f->transform()->position();
  StepSeconds(0.3f);
  EXPECT_NEAR(f->transform()->position().x, hitAt.x, 0.05f) << "stopped while the hit clip plays";
  // In total 0.8 s after the hit, by which time the clip has ended and the follower has had time
  // to move on.
  StepSeconds(0.5f);
  EXPECT_FALSE(f->hitReacting);
  EXPECT_GT(f->transform()->position().x, hitAt.x + 0.3f) << "it walks on";

  Follower* staying = SpawnFollower({-10, 0, 10});
  staying->gameObject()->SendMessage("ApplyDamage", 5.0f);
  StepSeconds(1);
  EXPECT_FALSE(staying->hitReacting);
  EXPECT_NEAR(staying->transform()->position().x, -10, 0.01f);
  EXPECT_TRUE(PlaysClip(staying, "creature_idle"));
}

TEST_F(FollowerCreatureTest, TheAnimatedCopyFadesInItsDeathClipInAFixedTime) {
  auto* copyPrefab = engine::GameObject::Create("Copy");
  copyPrefab->transform()->SetPosition({0, -50, 0});
  Follower* f = SpawnFollower({0, 0, 0}, [&](Follower& s) {
    s.life.health = 10;
    s.life.replaceOnDeath = true;
    s.life.animateCopy = true;
    s.life.copyPrefab = copyPrefab;
    // If the copy used this fade of 2 s, its clip would have a weight of about 0.15 after 0.3 s
    // and not nearly 1.
    s.animSettings.deathFade = 2;
  });
  engine::Ref<engine::GameObject> own = f->gameObject();
  f->gameObject()->SendMessage("ApplyDamage", 20.0f);
  Application::Step();
  EXPECT_FALSE(own);
  engine::GameObject* copy = engine::GameObject::Find("Copy (Clone)");
  ASSERT_NE(copy, nullptr);
  // The copy's prefab was created without an Animation, so this one was added when the body was
  // replaced.
  auto* animation = copy->GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->IsPlaying(creatures::roaming::kCopyDeathClip));
  StepSeconds(0.3f);
  EXPECT_NEAR(animation->GetState(creatures::roaming::kCopyDeathClip)->weight(), 1, 0.05f) << "faded in by 0.3 s";
}

TEST_F(FollowerCreatureTest, TheJumpClipSpansTheLinkAndTheJumpSoundPlaysOnce) {
  FloorWithLinkedLedge();
  // A fatal assertion inside the helper returns from the helper alone, so the test has to stop
  // itself.
  if (HasFatalFailure()) return;
  Follower* f = SpawnFollower({0, 0, 4});
  engine::AnimationState* jump = f->model->GetComponent<engine::Animation>()->GetState("creature_jump");
  PutPlayer({0, 1, 16});
  f->staying = false;
  int onLink = 0;
  for (int frame = 0; frame < 60 * 8 && f->transform()->position().z < 14; ++frame) {
    Application::Step();
    // Frames off the link are skipped without being counted, because the increment is not reached.
    // The first frame on the link is counted but not checked, which gives the follower a frame to
    // switch speed and clip.
    if (!f->agent->isOnOffMeshLink() || onLink++ == 0) continue;
    EXPECT_FLOAT_EQ(f->agent->speed(), 2);
    EXPECT_NEAR(jump->speed(), 0.5f, 1e-4f);
    EXPECT_TRUE(PlaysClip(f, "creature_jump"));
  }
  // More than a second on the link, so the single jump sound below is not just the result of a
  // short crossing.
  EXPECT_GT(onLink, 60);
  EXPECT_FLOAT_EQ(f->agent->speed(), 2.5f) << "back to its walking speed off the link";
  EXPECT_EQ(OneShots(f, "creature_jump"), 1);
}

}  // namespace
}  // namespace creatures_test
