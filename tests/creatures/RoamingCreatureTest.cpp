/*
 * Moves the player, allies and a companion around a roaming Creature and checks how it starts,
 * perceives, chases, searches, raises the alarm and picks its target. Spawn takes a callback that
 * changes the creature before its Start runs, which the tests with missing children or empty masks
 * depend on. The player begins out of reach, so a creature stays dormant until a test brings him
 * inside its trigger sphere. Agent speed tells the modes apart: 2.5 while it walks, 5 once it
 * runs.
 */
#include "RoamingFixture.h"
#include "creatures/CreatureTarget.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"

#include <gmock/gmock.h>

#include <string>

namespace creatures_test {

// Stands in for a companion creature, which hostile roaming creatures fight.
class Companion : public engine::Behaviour, public creatures::CreatureTarget {
  LANTERN_OBJECT(Companion, engine::Behaviour)
  float health = 50;
  // Asked through the CreatureTarget interface, so a test that writes health changes what the
  // hostile creature finds on its next frame.
  float CreatureHealth() const override { return health; }
};
LANTERN_REGISTER(Companion) { LANTERN_FIELD(health); }

namespace {

using engine::Application;
using engine::LogType;
using engine::Vector3;
using testing::HasSubstr;

class RoamingCreatureTest : public RoamingTest {};

TEST_F(RoamingCreatureTest, StartFindsItsPartsAndStandsIdle) {
  Creature* c = Spawn({0, 0, 0});
  EXPECT_EQ(c->model->name(), "Model");
  EXPECT_EQ(c->spawnPoint->name(), "SpawnPoint");
  EXPECT_EQ(c->life.player.get(), player->transform());
  engine::AudioSource* source = Source(c);
  EXPECT_FLOAT_EQ(source->maxDistance(), 30);
  EXPECT_EQ(source->rolloffMode(), engine::AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(c->trigger->radius(), 20);
  EXPECT_TRUE(c->trigger->isTrigger());
  EXPECT_FLOAT_EQ(c->agent->speed(), 2.5f);
  EXPECT_FLOAT_EQ(c->agent->stoppingDistance(), 1.5f);
  EXPECT_FLOAT_EQ(c->agent->angularSpeed(), 120);
  EXPECT_EQ(c->model->GetComponent<engine::Animation>()->GetState("creature_run")->wrapMode(), engine::WrapMode::Loop);
  // The hit reaction lasts as long as this clip plays, so a looping clip would never let it end.
  EXPECT_EQ(c->model->GetComponent<engine::Animation>()->GetState("creature_hit")->wrapMode(), engine::WrapMode::Once);
  // Idle start: the idle clip, and the idle sound looping at the idle volume.
  EXPECT_TRUE(c->standing);
  EXPECT_TRUE(Plays(c, "creature_idle"));
  EXPECT_TRUE(Sounds(c, "creature_idle"));
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_EQ(c->allCreatures.size(), 1u) << "itself";
  EXPECT_TRUE(log.Texts(LogType::Warning).empty());
}

TEST_F(RoamingCreatureTest, TheSpawnPointMayComeFirstAndMissingChildrenAreOneError) {
  // With the children swapped, index 0 is the spawn point; parts taken by index alone would come
  // out reversed.
  Creature* swapped = Spawn({0, 0, 0}, [](Creature& c) { c.transform()->GetChild(1)->SetSiblingIndex(0); });
  EXPECT_EQ(swapped->model->name(), "Model");
  EXPECT_EQ(swapped->spawnPoint->name(), "SpawnPoint");

  for (int keep : {1, 0}) {
    SCOPED_TRACE(keep);
    log.Clear();
    // Removes the child at index keep until just that many are left: 1 keeps the first child, 0
    // keeps none. The removal must be immediate, because the loop waits for childCount to fall.
    Creature* c = Spawn({5, 0, 0}, [keep](Creature& k) {
      while (k.transform()->childCount() > keep) engine::Object::DestroyImmediate(k.transform()->GetChild(keep)->gameObject());
    });
    EXPECT_THAT(log.Texts(LogType::Error), testing::ElementsAre(HasSubstr("needs two children")));
    EXPECT_EQ(c->model.get() != nullptr, keep == 1);
    EXPECT_EQ(c->spawnPoint.get(), nullptr);
    EXPECT_TRUE(c->standing) << "start went on to the end";
    PutPlayer({5, 1, 4});
    StepSeconds(0.5f);
    EXPECT_TRUE(log.Texts(LogType::Exception).empty());
    EXPECT_FLOAT_EQ(c->agent->speed(), 5) << "without a model it still chases";
    // Sent away again, so that the creature of the next round is spawned with nobody near.
    PutPlayer(kFarAway);
    StepSeconds(0.1f);
  }
}

TEST_F(RoamingCreatureTest, WithoutAPlayerOneWarningThenNothing) {
  // The tag is taken away before the spawn, so the search in Start finds nobody.
  player->SetTag("Untagged");
  Creature* c = Spawn({0, 0, 0});
  EXPECT_THAT(log.Texts(LogType::Warning), testing::ElementsAre("Roaming creature: no player found for RoamingCreature (Clone)"));
  PutPlayer({0, 1, 4});
  StepSeconds(1);
  // The player now stands 4 units ahead, but he isn't searched for again: no second warning, and
  // no chase.
  EXPECT_EQ(log.Texts(LogType::Warning).size(), 1u);
  EXPECT_FALSE(c->agent->hasPath());
  EXPECT_FLOAT_EQ(c->agent->speed(), 2.5f);
}

TEST_F(RoamingCreatureTest, EmptyMasksAreWarnedOfAndItNeverSeesThePlayer) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) { k.masks.perceptionMask = 0; k.masks.sightMask = 0; });
  EXPECT_THAT(log.Texts(LogType::Warning),
              testing::ElementsAre("Roaming creature RoamingCreature (Clone): the perception mask is empty, so it never perceives Player",
                                   "Roaming creature RoamingCreature (Clone): the sight mask is empty"));
  // Four units straight ahead, where a creature with its usual masks starts to run; here the speed
  // must stay at 2.5.
  PutPlayer({0, 1, 4});
  StepSeconds(1);
  EXPECT_FLOAT_EQ(c->agent->speed(), 2.5f);
}

TEST_F(RoamingCreatureTest, DormantOutsideTheTriggerAndItsMoveModeWhileUnseen) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) { k.moveMode = 1; });
  StepSeconds(1);
  EXPECT_FALSE(c->agent->hasPath()) << "dormant: the player is outside the trigger sphere";
  EXPECT_TRUE(c->needsRoamPoint);

  struct Case {
    const char* what;
    Vector3 player;
    bool wall;
  };
  // Both spots are inside the 20-unit trigger, so the creature is awake and its move mode runs.
  // The first fails on perception, the second on sight: the wall at z = 5 stands between it and
  // the player at 8.
  const Case cases[] = {{"beside it, outside the perception sphere", {8, 1, 0}, false},
                        {"in front, behind a wall", {0, 1, 8}, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    engine::GameObject* wall = k.wall ? Wall({0, 1, 5}, {6, 4, 0.5f}) : nullptr;
    PutPlayer(k.player);
    StepSeconds(0.2f);
    EXPECT_FALSE(c->needsRoamPoint) << "it roams to a random point";
    EXPECT_FLOAT_EQ(c->agent->speed(), 2.5f) << "it does not chase";
    EXPECT_TRUE(Plays(c, "creature_walk"));
    if (wall) engine::Object::DestroyImmediate(wall);
    // Puts it out of reach between cases. Each 0.2 s at speed 2.5 moves the creature half a unit
    // at most, so the positions in the table stay meaningful.
    PutPlayer(kFarAway);
    StepSeconds(0.2f);
  }
}

TEST_F(RoamingCreatureTest, SeenItChasesAtRunSpeedWithItsChaseClipAndSounds) {
  Creature* c = Spawn({0, 0, 0});
  PutPlayer({0, 1, 8});
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(c->agent->speed(), 5);
  EXPECT_TRUE(c->agent->hasPath());
  EXPECT_GT(c->transform()->position().z, 0.1f) << "it runs toward the player";
  EXPECT_TRUE(Plays(c, "creature_run"));
  EXPECT_FALSE(c->standing);
  // The roar clears this flag, and it stays cleared while the player is in view, which is what
  // keeps the count below at one.
  EXPECT_FALSE(c->roarReady);
  // Reads the history of one-shots and not what is playing now, so a roar that has already ended
  // still counts.
  auto roars = [c] {
    int n = 0;
    for (const auto& clip : Source(c)->oneShotHistory()) n += clip->name() == "creature_roar";
    return n;
  };
  EXPECT_EQ(roars(), 1);
  // The idle sound stopped at the first trigger report; the chase sound loops instead.
  StepSeconds(0.1f);
  EXPECT_TRUE(Sounds(c, "creature_chase"));
  EXPECT_TRUE(Source(c)->loop());
  // From 8 units off it has about 6.5 to run before its stopping distance of 1.5, which takes 1.3
  // s at speed 5, so it has arrived by now.
  StepSeconds(2);
  EXPECT_EQ(roars(), 1) << "once until it loses the player";
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {0, 0, 8}), 1.55f);
}

TEST_F(RoamingCreatureTest, SeeingThePlayerAlertsLivingAlliesWithinTheAlertRadius) {
  Creature* seer = Spawn({0, 0, 0});
  Creature* at11 = Spawn({11, 0, 0});
  Creature* at12 = Spawn({0, 0, -12});
  Creature* at13 = Spawn({-13, 0, 0});
  // At 11.5 it is within the alert radius, so being dead is the one thing that keeps it from being
  // alerted. The living ones show that the radius takes in 12 but not 13.
  Creature* dead = Spawn({0, 0, -11.5f}, [](Creature& k) { k.dead = true; });
  // The seer came first: its list holds only itself. Start again with all of them present.
  seer->allCreatures.assign({seer, at11, at12, at13, dead});
  PutPlayer({0, 1, 4});
  StepSeconds(0.1f);
  for (Creature* c : {at11, at12}) {
    EXPECT_TRUE(c->investigating);
    EXPECT_EQ(c->lastKnownPlayerPosition, player->transform()->position());
  }
  EXPECT_FALSE(at13->investigating);
  EXPECT_FALSE(dead->investigating);
  EXPECT_FALSE(seer->investigating);

  // An ally destroyed since is passed over.
  engine::Object::DestroyImmediate(at11->gameObject());
  // The alarm is raised when the player comes into sight, so he has to be lost and seen again
  // before the list, with the destroyed ally still in it, is gone through once more.
  PutPlayer(kFarAway);
  StepSeconds(0.1f);
  PutPlayer({0, 1, 4});
  StepSeconds(0.1f);
  EXPECT_TRUE(log.Texts(LogType::Exception).empty());
}

TEST_F(RoamingCreatureTest, ALostPlayerIsPursuedOnceToWhereHeWasWithLostPlayerBehaviourOne) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) { k.lostPlayerBehaviour = 1; });
  // Seen first, because the pursuit is about losing him: it needs a chase to break off.
  PutPlayer({0, 1, 9});
  StepSeconds(0.1f);
  ASSERT_FLOAT_EQ(c->agent->speed(), 5);
  // Out of sight to the side: it heads once for where he is then, not where he goes after.
  PutPlayer({9, 1, 0});
  StepSeconds(0.05f);
  // This flag is used up by the one new path set when he is lost; still set, it would let the
  // creature keep following him around unseen.
  EXPECT_FALSE(c->repathOnLoss);
  EXPECT_TRUE(c->pursuingLostPlayer);
  // Moved again during the pursuit. Arriving near (9, 0, 0) then proves that the destination was
  // fixed when he was lost.
  PutPlayer({-9, 1, -4});
  int frames = 0;
  while (c->pursuingLostPlayer && frames++ < 600) Application::Step();
  EXPECT_FALSE(c->pursuingLostPlayer) << "the pursuit ends on arrival";
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {9, 0, 0}), 1.55f);
  StepSeconds(0.1f);
  EXPECT_TRUE(c->standing) << "then its move mode: it stands";
}

TEST_F(RoamingCreatureTest, HearingThePlayerSendsItToWhereHeIs) {
  auto* voice = player->AddComponent<engine::AudioSource>();
  // 4000 samples at 1000 a second last 4 s, longer than the rest of the test, so the player
  // doesn't fall silent halfway.
  voice->SetClip(engine::AudioClip::Create("step", 4000, 1, 1000));
  Creature* c = Spawn({0, 0, 0});
  PutPlayer({0, 1, -10});  // behind it: heard, not seen
  StepSeconds(0.2f);
  EXPECT_FALSE(c->investigating) << "silent";
  voice->Play();
  StepSeconds(0.1f);
  EXPECT_TRUE(c->investigating);
  EXPECT_EQ(c->lastKnownPlayerPosition, Vector3(0, 1, -10));
  StepSeconds(1);
  EXPECT_LT(c->transform()->position().z, -1) << "it walks there";
}

TEST_F(RoamingCreatureTest, ACompanionInSightBecomesItsTargetUntilItHasNoHealthLeft) {
  constexpr int kCompanionLayer = 10;
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) {
    k.masks.creatureMask = 1 << kCompanionLayer;
    // Set apart from the 1.5 used against a creature, so that both the change on finding the
    // companion and the return to 1 afterwards can be seen.
    k.nav.stoppingDistance = 1;
  });
  auto* go = engine::GameObject::Create("Companion");
  go->SetLayer(kCompanionLayer);
  go->transform()->SetPosition({0, 1, 6});
  // The search goes by colliders on the masked layer, so without one the companion would not be
  // found.
  go->AddComponent<engine::CapsuleCollider>();
  auto* companion = go->AddComponent<Companion>();
  Application::Step();
  EXPECT_TRUE(c->hasCreatureTarget);
  EXPECT_EQ(c->creatureTarget.get(), go);
  EXPECT_FALSE(c->targetIsPlayer);
  EXPECT_FLOAT_EQ(c->agent->stoppingDistance(), 1.5f);
  EXPECT_FLOAT_EQ(c->creatureTargetHealth, 50);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(c->agent->speed(), 5);
  EXPECT_GT(c->transform()->position().z, 0.5f) << "it goes for the companion";

  companion->health = 0;
  Application::Step();
  EXPECT_FALSE(c->hasCreatureTarget);
  EXPECT_TRUE(c->targetIsPlayer);
  EXPECT_FLOAT_EQ(c->agent->stoppingDistance(), 1);

  // Given health again, the same companion is taken as a target a second time, which sets up the
  // next case: a target destroyed while still held.
  companion->health = 10;
  Application::Step();
  ASSERT_TRUE(c->hasCreatureTarget);
  engine::Object::DestroyImmediate(go);
  Application::Step();
  EXPECT_FALSE(c->hasCreatureTarget) << "a target that is gone is dropped";
  EXPECT_TRUE(log.Texts(LogType::Exception).empty());
}

TEST_F(RoamingCreatureTest, AWoundedAllysCallBringsItToTheAllyAndThenAfterThePlayer) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) { k.lostPlayerBehaviour = 1; });
  auto* ally = engine::GameObject::Create("Ally");
  ally->transform()->SetPosition({4, 0, 4});
  PutPlayer({-8, 1, -8});  // inside the trigger all along, unseen
  c->AlertByWoundedAlly(ally->transform());
  EXPECT_TRUE(c->investigating);
  // The ally's position stands in for the player's at first, so the ordinary investigation leads
  // the creature to the ally.
  EXPECT_EQ(c->lastKnownPlayerPosition, Vector3(4, 0, 4));
  int frames = 0;
  while (c->alertedByWoundedAlly && frames++ < 600) Application::Step();
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {4, 0.1f, 4}), 1.5f);
  // Arrival swaps in the player's real position, although he has not been seen.
  EXPECT_EQ(c->lastKnownPlayerPosition, Vector3(-8, 1, -8)) << "on arrival it looks for the player";
  EXPECT_TRUE(c->investigating);
  StepSeconds(1);
  // The ally is at x = 4 and the player at x = -8, so falling below 2 shows that it has left the
  // ally toward him.
  EXPECT_LT(c->transform()->position().x, 2) << "and runs there";
  EXPECT_FLOAT_EQ(c->agent->speed(), 5);
}

TEST_F(RoamingCreatureTest, WhenAHitReactionEndsItIsReadyAgainAndWithBehaviourOneInvestigates) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& k) { k.lostPlayerBehaviour = 1; });
  // The state after a hit is set up by hand, without any damage: reacting, both attacks blocked
  // and the hit clip playing.
  c->hitReacting = true;
  c->meleeReady = c->rangedReady = false;
  c->lastKnownPlayerPosition = {0, 0, 10};
  c->model->GetComponent<engine::Animation>()->CrossFade("creature_hit", 0);
  StepSeconds(0.25f);
  EXPECT_TRUE(c->hitReacting) << "while its hit clip plays";
  // Together with the 0.25 s before, this outlasts the hit clip, and the end of the clip is what
  // ends the reaction.
  StepSeconds(0.5f);
  EXPECT_FALSE(c->hitReacting);
  EXPECT_TRUE(c->meleeReady && c->rangedReady && c->needsRoamPoint);
  EXPECT_TRUE(c->investigating);
  EXPECT_TRUE(c->agent->hasPath());
}

TEST_F(RoamingCreatureTest, LosingThePlayerRemovesAMuzzleEffectOnlyWhenItHasNoParticles) {
  Creature* c = Spawn({0, 0, 0});
  PutPlayer({0, 1, 6});
  StepSeconds(0.1f);
  auto* plain = engine::GameObject::Create("Flash");
  auto* smoke = engine::GameObject::Create("Smoke");
  smoke->AddComponent<engine::ParticleSystem>();
  // These references turn false when their object is destroyed; the plain pointers would still
  // look valid.
  const engine::Ref<engine::GameObject> plainRef = plain, smokeRef = smoke;
  for (engine::GameObject* effect : {plain, smoke}) {
    // Assigned while the player is in view, because the check on the effect comes at the moment he
    // is lost.
    c->muzzleEffect = effect;
    PutPlayer({8, 1, 0});  // out of its sight
    StepSeconds(0.1f);
    // The creature has moved and may have turned, so the point 6 units ahead is worked out from
    // where it is now. Seeing him again prepares the loss in the next round.
    PutPlayer(c->transform()->TransformPoint({0, 1, 6}));
    StepSeconds(0.1f);
  }
  EXPECT_FALSE(plainRef) << "gone";
  EXPECT_TRUE(smokeRef);
}

}  // namespace
}  // namespace creatures_test
