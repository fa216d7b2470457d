/*
 * Covers what sets the turning creature apart from the roaming one: it starts calm, ignores a
 * silent player, turns toward one it hears, and is provoked by a hit or by an ally. Some tests put
 * both classes in one scene, to compare their melee reach and to see who alerts whom. The
 * creatures share the player and the lists of their kind, so tests destroy creatures, move the
 * player away or reset flags before the next stage.
 */
#include "RoamingFixture.h"
#include "creatures/DamageProjectile.h"
#include "creatures/RoamingAttacks.h"
#include "creatures/RoamingTurningCreatureAI.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

#include <gmock/gmock.h>

namespace creatures_test {

// Counts the broadcasts that reach its object, under any of the death message names.
class TurningDeathListener : public engine::Behaviour {
  LANTERN_OBJECT(TurningDeathListener, engine::Behaviour)
  int heard = 0;
  void Heard() { ++heard; }
};
LANTERN_REGISTER(TurningDeathListener) { LANTERN_CALLABLE(Heard); }

namespace {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using Turning = creatures::RoamingTurningCreatureAI;

class RoamingTurningCreatureTest : public RoamingTest {
 protected:
  // Does for this class what Spawn does for the roaming one, with its own prefab. The settings go
  // in before the step, so the creature starts with them.
  Turning* SpawnTurning(const Vector3& at, const std::function<void(Turning&)>& set = {}) {
    auto* prefab = engine::Resources::Load<GameObject>("creatures/RoamingTurningCreature");
    EXPECT_NE(prefab, nullptr);
    auto* go = engine::Object::Instantiate(prefab, at, engine::Quaternion::identity());
    auto* creature = go->GetComponent<Turning>();
    if (set) set(*creature);
    Application::Step();
    return creature;
  }

  // The player makes a sound that keeps playing.
  void PlayerSounds() {
    auto* source = player->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Create("steps", 100000, 1, 1000));
    source->SetLoop(true);
    source->Play();
  }

  // The angle in degrees between the creature's heading and the player, with height left out: 0
  // when it faces the player, 180 when its back is turned. It has no sign, so a smaller value
  // means a turn toward the player by either side.
  static float YawTowardPlayerLeft(const Turning* c, const GameObject* player) {
    Vector3 to = player->transform()->position() - c->transform()->position();
    to.y = 0;
    return Vector3::Angle(to, c->transform()->forward());
  }
};

TEST_F(RoamingTurningCreatureTest, CalmItIgnoresASilentPlayerAndItsIdleSoundGoesOn) {
  Turning* c = SpawnTurning({0, 0, 0});
  EXPECT_FLOAT_EQ(c->agent->stoppingDistance(), 1);
  EXPECT_EQ(c->allTurningCreatures.size(), 1u);
  PutPlayer({0, 1, 3});  // right in front of it
  StepSeconds(1);
  EXPECT_TRUE(c->calm);
  EXPECT_TRUE(c->meleeReady);
  EXPECT_TRUE(c->stopIdleSoundOnSight);
  // The player is 3 units away, yet this stays true, as do the flags above: a calm creature takes
  // no notice.
  EXPECT_TRUE(c->playerOutsideTrigger);
  EXPECT_TRUE(c->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_EQ(c->GetComponent<engine::AudioSource>()->clip()->name(), "creature_idle");
  // The target takes its height from the creature itself, so only movement along the floor counts.
  EXPECT_LT(Vector3::Distance(c->transform()->position(), Vector3(0, c->transform()->position().y, 0)), 1e-4f);
  EXPECT_TRUE(probe->hits.empty());
}

TEST_F(RoamingTurningCreatureTest, HearingTurnsACalmStandingCreatureFasterWithALargerTurnSpeed) {
  PlayerSounds();
  PutPlayer({-6, 1, -6});  // behind it: heard, never seen
  float turned[2];
  float speeds[2] = {2, 6};
  // Both runs begin at the same place and heading, 135 degrees from the player, so the turn speed
  // is the only difference.
  for (int i = 0; i < 2; ++i) {
    Turning* c = SpawnTurning({0, 0, 0}, [&](Turning& s) { s.nav.turnSpeed = speeds[i]; });
    float before = YawTowardPlayerLeft(c, player);
    StepSeconds(0.2f);
    turned[i] = before - YawTowardPlayerLeft(c, player);
    EXPECT_TRUE(c->calm);
    engine::Object::DestroyImmediate(c->gameObject());
  }
  EXPECT_GT(turned[0], 1);
  // Three times the turn speed has to give more than 1.5 times the turn, which leaves room for a
  // turn that does not grow in proportion.
  EXPECT_GT(turned[1], turned[0] * 1.5f);

  // Not standing (on its way somewhere), it does not turn.
  Turning* walker = SpawnTurning({0, 0, 0}, [](Turning& s) { s.moveMode = 2; });
  // The player still sounds from the same place, so hearing alone is not enough to turn a creature
  // that is not standing.
  walker->standing = false;
  StepSeconds(0.2f);
  EXPECT_EQ(walker->transform()->forward(), Vector3::forward());
}

TEST_F(RoamingTurningCreatureTest, TheFirstHitProvokesItOnceItsReactionEnds) {
  Turning* c = SpawnTurning({0, 0, 0}, [](Turning& s) { s.lostPlayerBehaviour = 1; });
  // Behind the creature and silent, so neither sight nor hearing can provoke it and the hit has
  // to.
  PutPlayer({6, 1, -6});
  StepSeconds(0.1f);
  c->gameObject()->SendMessage("ApplyDamage", 10.0f);
  EXPECT_TRUE(c->hitReacting);
  EXPECT_TRUE(c->turnToPlayer);
  EXPECT_TRUE(c->model->GetComponent<engine::Animation>()->IsPlaying("creature_hit"));
  StepSeconds(0.3f);
  EXPECT_TRUE(c->calm) << "the reaction still runs";
  // Waits for the end of the reaction, however long the hit clip is, but no more than 180 frames.
  for (int i = 0; i < 180 && c->calm; ++i) Application::Step();
  EXPECT_FALSE(c->calm);
  EXPECT_TRUE(c->investigating);
  EXPECT_EQ(c->lastKnownPlayerPosition, Vector3(6, 1, -6));
  EXPECT_LT(YawTowardPlayerLeft(c, player), 20);
}

TEST_F(RoamingTurningCreatureTest, ARoamingSeerAlertsOnlyItsClassAndATurningSeerBoth) {
  Creature* roamingAlly = Spawn({-6, 0, -6});
  Turning* turningAlly = SpawnTurning({6, 0, -6});
  Creature* seer = Spawn({0, 0, 0});
  PutPlayer({0, 1, 4});
  StepSeconds(0.2f);
  EXPECT_TRUE(roamingAlly->investigating);
  EXPECT_TRUE(turningAlly->calm);
  engine::Object::DestroyImmediate(seer->gameObject());
  // Takes the player out of sight, so that no alarm is raised while the second seer is set up.
  PutPlayer(kFarAway);
  StepSeconds(0.1f);

  // Cleared by hand, so that finding it set again proves a new alert from the turning seer.
  roamingAlly->investigating = false;
  // A calm creature would ignore the silent player and alert nobody, so this one starts provoked.
  Turning* turningSeer = SpawnTurning({0, 0, 0}, [](Turning& s) { s.calm = false; });
  // The turning creature keeps the two classes in separate lists: the one roaming ally left, and
  // the two turning creatures, itself included.
  ASSERT_EQ(turningSeer->allCreatures.size(), 1u);
  ASSERT_EQ(turningSeer->allTurningCreatures.size(), 2u);
  PutPlayer({0, 1, 4});
  StepSeconds(0.2f);
  EXPECT_TRUE(roamingAlly->investigating);
  EXPECT_FALSE(turningAlly->calm);
  EXPECT_TRUE(turningAlly->investigating);
}

TEST_F(RoamingTurningCreatureTest, AMeleeAttackStartsWithinThreeStoppingDistances) {
  struct Case {
    float playerDistance;
    bool roamingStarts;
    bool turningStarts;
  };
  Creature* roaming = Spawn({0, 0, 0}, [](Creature& s) { s.nav.stoppingDistance = 1.5f; });
  Turning* turning = SpawnTurning({10, 0, 0}, [](Turning& s) { s.nav.stoppingDistance = 1.5f; });
  PutPlayer({0, 1, 2});
  // With a stopping distance of 1.5 the roaming creature's limit lies between 2.9 and 3.1, two
  // stopping distances or 3. The turning one's lies between 4.4 and 4.6, three of them or 4.5.
  for (Case k : {Case{2.9f, true, true}, Case{3.1f, false, true}, Case{4.4f, false, true}, Case{4.6f, false, false}}) {
    SCOPED_TRACE(k.playerDistance);
    // The distance is written straight into both creatures and no frame runs before BeginMelee, so
    // their real positions do not matter.
    roaming->playerDistance = turning->playerDistance = k.playerDistance;
    roaming->meleeReady = turning->meleeReady = true;
    creatures::roaming::BeginMelee(*roaming);
    creatures::roaming::BeginMelee(*turning);
    EXPECT_EQ(!roaming->meleeReady, k.roamingStarts);
    EXPECT_EQ(!turning->meleeReady, k.turningStarts);
    // Ends an attack that has just begun, so that it cannot run on into the next case.
    roaming->StopAllCoroutines();
    turning->StopAllCoroutines();
  }
}

TEST_F(RoamingTurningCreatureTest, ItsDeathIsQuietKeepsItsLayerAndItsCopyFadesInAFixedTime) {
  GameObject* corpse = GameObject::Create("Corpse");
  // Far below the floor, so the original is out of the way of the creature and its copy.
  corpse->transform()->SetPosition({0, -50, 0});
  auto* toPlayer = player->AddComponent<TurningDeathListener>();
  Turning* c = SpawnTurning({0, 0, 0}, [&](Turning& s) {
    s.life.replaceOnDeath = true;
    s.life.animateCopy = true;
    s.life.copyPrefab = corpse;
    // Differs from the copy's own fade on purpose, so the weight at the end tells which of the two
    // was used.
    s.animSettings.deathFade = 1.0f;
  });
  auto* toSelf = c->model->gameObject()->AddComponent<TurningDeathListener>();
  int layer = c->gameObject()->layer();
  EXPECT_TRUE(creatures::DamageProjectile::IsFamilyCreature(c->gameObject()));
  c->gameObject()->SendMessage("TakeDamage", 500.0f);
  EXPECT_TRUE(c->dead);
  EXPECT_EQ(c->gameObject()->layer(), layer);
  EXPECT_EQ(toPlayer->heard + toSelf->heard, 0);
  GameObject* copy = GameObject::Find("Corpse (Clone)");
  ASSERT_NE(copy, nullptr);
  StepSeconds(0.15f);
  // After 0.15 s a fade of 0.3 s stands at 0.5, while one of 1 s would stand at 0.15. One frame at
  // 60 a second moves the weight by about 0.056, which the tolerance just covers.
  EXPECT_NEAR(copy->GetComponent<engine::Animation>()->GetState("Death")->weight(), 0.5f, 0.06f) << "0.3 s, not 1 s";
}

}  // namespace
}  // namespace creatures_test
