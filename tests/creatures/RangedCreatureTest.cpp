/*
 * Checks a Ranged companion: how it takes orders from the player, finds and loses a target,
 * strikes, shoots, reloads, turns when hit and dies. Its targets are roaming creatures which
 * Bystander puts on the layer it scans. Most tests spawn the pair, step a frame so that the target
 * is picked up, and then read the companion's fields or the target's health. Having a target and
 * taking orders exclude each other, and the companion's trigger sphere is switched along with
 * them. Attack kind 5 is set where a target should be held without the companion attacking of its
 * own accord.
 */
#include "CompanionFixture.h"
#include "creatures/DamageProjectile.h"
#include "creatures/RoamingAttacks.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"

namespace creatures_test {
namespace {

using engine::Application;
using engine::LogType;
using engine::Vector3;

class RangedCreatureTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // One physics step a frame, so that a key's frame always has a trigger report.
    engine::Time::SetFixedDeltaTime(1.0f / 60);
  }
  // A roaming creature on the scanned layer that neither sees the player nor fights back.
  Creature* Bystander(const Vector3& at) {
    Creature* c = Spawn(at);
    c->gameObject()->SetLayer(kCreatureLayer);
    return c;
  }
  // The layer decides what a wall does here: on the creature layer it is a candidate in the search
  // for targets.
  static engine::GameObject* WallOn(int layer, const Vector3& at, const Vector3& size) {
    engine::GameObject* wall = Wall(at, size);
    wall->SetLayer(layer);
    return wall;
  }
};

TEST_F(RangedCreatureTest, StartAddsItsOwnTriggerSphereAndStandsIdle) {
  Ranged* r = SpawnRanged({0, 0, 0});
  EXPECT_EQ(r->model->name(), "Model");
  EXPECT_EQ(r->spawnPoint->name(), "SpawnPoint");
  auto* sphere = r->GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
  EXPECT_FLOAT_EQ(sphere->radius(), 3);
  EXPECT_FLOAT_EQ(r->agent->stoppingDistance(), 1.5f);
  EXPECT_TRUE(r->takesOrders);
  EXPECT_FALSE(r->following);
  EXPECT_TRUE(PlaysClip(r, "creature_idle"));
  EXPECT_TRUE(log.Texts(LogType::Warning).empty());
}

TEST_F(RangedCreatureTest, TheFollowKeyActsOnlyInsideItsTriggerSphere) {
  Ranged* r = SpawnRanged({0, 0, 0});
  Vector3 at = r->transform()->position();
  PutPlayer(at + Vector3(-4, 0, 0));
  // The trigger report has to arrive before the key is pressed, so each move of the player is
  // followed by a frame.
  Application::Step();
  Tap(kFollowKey);
  EXPECT_FALSE(r->following) << "4 units is outside the 3-unit sphere";
  PutPlayer(at + Vector3(-2.5f, 0, 0));
  Application::Step();
  Tap(kFollowKey);
  EXPECT_TRUE(r->following);
  Tap(kStayKey);
  EXPECT_FALSE(r->following);
}

TEST_F(RangedCreatureTest, ALivingRoamingCreatureInClearSightBecomesItsTarget) {
  Ranged* r = SpawnRanged({0, 0, 0}, [](Ranged& s) { s.attackKind = 5; });
  Creature* c = Bystander({0, 0, 4});
  Application::Step();
  EXPECT_TRUE(r->hasTarget);
  EXPECT_EQ(r->target.get(), c->gameObject());
  EXPECT_FALSE(r->takesOrders);
  // Switching the sphere off is what stops the follow and stay keys from reaching it during a
  // fight.
  EXPECT_FALSE(r->GetComponent<engine::SphereCollider>()->enabled());

  // A wall on the sight layers between them: lost, and it takes orders again.
  engine::GameObject* wall = Wall({0, 1, 2}, {4, 3, 0.2f});
  Application::Step();
  EXPECT_FALSE(r->hasTarget);
  EXPECT_TRUE(r->takesOrders);
  EXPECT_TRUE(r->GetComponent<engine::SphereCollider>()->enabled());
  engine::Object::DestroyImmediate(wall);

  // Written directly, so no hit or death sequence runs: the health alone must rule the creature
  // out, even with the wall gone.
  c->life.health = 0;
  Application::Step();
  EXPECT_FALSE(r->hasTarget) << "a dead creature is no target";
}

TEST_F(RangedCreatureTest, TheFirstColliderNearEnoughDecides) {
  // A block on the scanned layer joins the physics world first and lies within twice the
  // perception radius: it decides, and the creature beside it is not seen.
  engine::GameObject* near = WallOn(kCreatureLayer, {3, 1, 6}, {1, 1, 1});
  // One that reaches into the sphere from farther than twice the radius is passed over.
  WallOn(kCreatureLayer, {0, 1, 14}, {2, 2, 10});
  // Spawned after both blocks, and the bystander after that, because the order in which colliders
  // join the physics world is what this test depends on. The far block is 10 deep around z = 14,
  // so it spans 9 to 19.
  Ranged* r = SpawnRanged({0, 0, 0});
  Bystander({0, 0, 4});
  Application::StepFrames(2);
  EXPECT_FALSE(r->hasTarget);
  // With the near block gone the far one is still there and still passed over, so the bystander is
  // the first that counts.
  engine::Object::DestroyImmediate(near);
  Application::Step();
  EXPECT_TRUE(r->hasTarget);
}

TEST_F(RangedCreatureTest, ItSwitchesTheTriggerItAddedNotABodySphere) {
  Ranged* r = SpawnFrom<Ranged>("creatures/RangedCreature", {0, 0, 0}, [](Ranged& s) {
    s.attackKind = 5;
    // Added in the callback, ahead of the trigger sphere, so it comes first among the components.
    // Code that simply took the first sphere it found would switch this one off.
    auto* body = s.gameObject()->AddComponent<engine::SphereCollider>();
    body->SetRadius(0.5f);
  });
  r->gameObject()->SetLayer(kCompanionLayer);
  std::vector<engine::SphereCollider*> spheres = r->gameObject()->GetComponents<engine::SphereCollider>();
  ASSERT_EQ(spheres.size(), 2u);
  EXPECT_FALSE(spheres[0]->isTrigger()) << "the body keeps its collisions";
  Bystander({0, 0, 4});
  Application::Step();
  ASSERT_TRUE(r->hasTarget);
  EXPECT_TRUE(spheres[0]->enabled());
  EXPECT_FALSE(spheres[1]->enabled());
}

TEST_F(RangedCreatureTest, ABlowStartsOnlyWithinThreeStoppingDistances) {
  Ranged* r = SpawnRanged({0, 0, 0}, [](Ranged& s) { s.attackKind = 5; });
  Creature* c = Bystander({0, 0, 4});
  Application::Step();
  ASSERT_TRUE(r->hasTarget);
  // Three times the stopping distance of 1.5 is 4.5, and the limit itself still counts. The
  // distance is overwritten right before the call, so the real one, about 4, plays no part.
  for (auto [distance, starts] : {std::pair{4.6f, false}, std::pair{4.5f, true}}) {
    r->meleeReady = true;
    r->targetDistance = distance;
    r->BeginMelee();
    EXPECT_EQ(r->meleeReady, !starts) << distance;
  }

  // Running up to strike: it stops within 1.5 of path, and its blows land.
  r->attackKind = Ranged::kMelee;
  r->meleeReady = true;
  // The 4.5 case has started a strike; left running, it would mix its blow and its ready flag into
  // the measurement below.
  r->StopAllCoroutines();
  float before = c->life.health;
  StepSeconds(3);
  // The stopping distance of 1.5 plus a little slack for the last step.
  EXPECT_LE(r->agent->remainingDistance(), 1.6f);
  EXPECT_LT(c->life.health, before);
  EXPECT_TRUE(c->turnToAttacker || c->hitReacting) << "a companion's blow turns it toward the attacker";
  EXPECT_TRUE(log.Texts(LogType::Error).empty()) << "the attacker's position has a receiver";
}

TEST_F(RangedCreatureTest, AfterThreeShotsTheFourthAttemptReloadsAndTheFifthShoots) {
  Ranged* r = SpawnRanged({0, 0, 0}, [](Ranged& s) { s.attackKind = Ranged::kRanged; });
  Creature* c = Bystander({0, 0, 4});
  // Enough health to outlast the whole series; a dead target would be dropped and the shooting
  // would stop.
  c->life.health = 1000;
  std::vector<int> counts;
  bool reloaded = false;
  for (int frame = 0; frame < 60 * 6 && counts.size() < 6; ++frame) {
    Application::Step();
    if (PlaysClip(r, "creature_reload")) reloaded = true;
    // Records a value only when it changes, beginning with the first frame. That the list starts
    // with 1 and not 0 means that the first shot is fired in that frame.
    if (counts.empty() || counts.back() != r->shotsSinceReload) counts.push_back(r->shotsSinceReload);
  }
  EXPECT_TRUE(reloaded);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1, 2})) << "the fourth attempt reloads, the fifth shoots";
  EXPECT_LT(c->life.health, 1000) << "its projectiles hurt the creature";
  // The last projectile may already have hit something and be gone, in which case there is nothing
  // to look at.
  if (r->lastProjectile) {
    auto* projectile = r->lastProjectile->GetComponent<creatures::DamageProjectile>();
    EXPECT_FALSE(projectile->target) << "its projectiles have no target";
    EXPECT_TRUE(projectile->playerDamageMessage.empty());
  }
}

TEST_F(RangedCreatureTest, SettingsThatFallShortNeverLeaveItUnableToAttack) {
  // No ranged or reload clip: both take no time, and the series goes on.
  Ranged* shooter = SpawnRanged({0, 0, 0}, [](Ranged& s) {
    s.attackKind = Ranged::kRanged;
    s.clips.rangedClip = nullptr;
    s.clips.reloadClip = nullptr;
    s.ranged.shotsBeforeReload = 1;
  });
  Creature* target = Bystander({0, 0, 4});
  target->life.health = 1000;
  int reloads = 0, shots = 0;
  for (int frame = 0, last = 0; frame < 60 * 3; ++frame) {
    Application::Step();
    // With a reload after each shot the counter alternates between 1 and 0, so a change to 0 is a
    // reload and any other change is a shot.
    if (shooter->shotsSinceReload != last) (shooter->shotsSinceReload == 0 ? reloads : shots)++;
    last = shooter->shotsSinceReload;
  }
  EXPECT_GE(shots, 2);
  EXPECT_GE(reloads, 2);

  // Blows with attack clips but no damage for them: the last damage there is, or 0 for none.
  for (auto [damages, dealt] : {std::pair{std::vector<float>{}, 0.0f}, std::pair{std::vector<float>{7}, 7.0f}}) {
    Ranged* striker = SpawnRanged({10, 0, 0}, [&](Ranged& s) {
      s.attackKind = 5;
      // A second clip makes the clips outnumber the damages. With damages {7} either clip deals 7,
      // so two strikes take 14; with none they take 0.
      s.clips.attackClips.push_back(s.clips.attackClips.front());
      s.melee.damages = damages;
    });
    Creature* struck = Bystander({10, 0, 4});
    Application::Step();
    ASSERT_TRUE(striker->hasTarget);
    float before = struck->life.health;
    for (int i = 0; i < 2; ++i) {
      // Cleared by hand because the routine is started directly and not through BeginMelee; it has
      // to set the flag again itself, whatever the damages hold.
      striker->meleeReady = false;
      striker->StartCoroutine(creatures::roaming::kMeleeRoutine);
      StepSeconds(2);
      EXPECT_TRUE(striker->meleeReady) << "the routine always ends ready";
    }
    EXPECT_FLOAT_EQ(before - struck->life.health, 2 * dealt);
    engine::Object::DestroyImmediate(striker->gameObject());
    engine::Object::DestroyImmediate(struck->gameObject());
  }
}

TEST_F(RangedCreatureTest, AHitTurnsItAboutOrTowardTheAttackerUnlessItFightsATarget) {
  Ranged* r = SpawnRanged({0, 0, 0});
  // A projectile's hit: no attacker position, so it turns about at once.
  r->gameObject()->SendMessage("ApplyDamage", 5.0f);
  EXPECT_TRUE(r->turnToAttacker);
  Application::Step();
  EXPECT_FALSE(r->turnToAttacker);
  EXPECT_NEAR(r->transform()->forward().z, -1, 1e-3f);

  // A blow from behind: it comes round to the attacker, stopping within 20 degrees.
  Ranged* other = SpawnRanged({-10, 0, 0});
  Vector3 attacker = other->transform()->position() + Vector3(0, 0, -4);
  // The position must come before the damage: the hit decides between a turn about and a turn
  // toward someone by what is stored at that moment.
  other->gameObject()->SendMessage("SetAttackerPosition", attacker);
  other->gameObject()->SendMessage("ApplyDamage", 5.0f);
  Application::Step();
  EXPECT_TRUE(other->turnToAttacker) << "a smooth turn";
  for (int i = 0; i < 300 && other->turnToAttacker; ++i) Application::Step();
  EXPECT_FALSE(other->turnToAttacker);
  EXPECT_LT(Vector3::Angle(attacker - other->transform()->position(), other->transform()->forward()), 20);
  // Cleared once used, so that a later hit without a position doesn't turn it toward an old
  // attacker.
  EXPECT_EQ(other->attackerPosition, Vector3::zero());

  // Fighting a target, a hit does not turn it away.
  Ranged* fighter = SpawnRanged({10, 0, 0}, [](Ranged& s) { s.attackKind = 5; });
  Bystander({10, 0, 4});
  Application::Step();
  ASSERT_TRUE(fighter->hasTarget);
  fighter->gameObject()->SendMessage("SetAttackerPosition", Vector3(10, 0, -4));
  fighter->gameObject()->SendMessage("ApplyDamage", 5.0f);
  Application::Step();
  EXPECT_FALSE(fighter->turnToAttacker);
  // The position is dropped even though no turn was made, so it can't steer a turn after the
  // fight.
  EXPECT_EQ(fighter->attackerPosition, Vector3::zero());
}

TEST_F(RangedCreatureTest, DamageKillsItOnTheDeadCreatureLayerWithItsTriggerLeft) {
  Ranged* r = SpawnRanged({0, 0, 0}, [](Ranged& s) {
    s.life.health = 10;
    // Keeps the body in the scene, so that the components left on it can be examined.
    s.life.destroyAfterDeath = false;
  });
  engine::Ref<engine::GameObject> body = r->gameObject();
  r->gameObject()->SendMessage("ApplyDamage", 15.0f);
  EXPECT_TRUE(r->dead);
  EXPECT_EQ(r->life.health, 0);
  Application::Step();
  ASSERT_TRUE(body);
  // The component itself is gone after the step, so from here on the body is reached through its
  // reference and no longer through r.
  EXPECT_EQ(body->GetComponent<Ranged>(), nullptr);
  EXPECT_NE(body->GetComponent<engine::SphereCollider>(), nullptr) << "its trigger sphere stays";
  EXPECT_EQ(body->GetComponent<engine::CapsuleCollider>(), nullptr) << "its first collider goes";
}

}  // namespace
}  // namespace creatures_test
