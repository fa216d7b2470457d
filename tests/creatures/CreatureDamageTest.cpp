/*
 * Sends damage messages to a roaming creature and checks what follows: its health and reactions,
 * the turn toward whoever struck it, and what death leaves behind. Death is carried out inside the
 * message call, so flags, copies and broadcasts are checked right after the hit. Removal of
 * objects and components takes effect later, so those checks step a frame first and hold the
 * object by a reference that reads false once it is destroyed.
 */
#include "RoamingFixture.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"

#include <gmock/gmock.h>

#include <string>

namespace creatures_test {

// Counts the death broadcasts that reach its object.
class DeathListener : public engine::Behaviour {
  LANTERN_OBJECT(DeathListener, engine::Behaviour)
  int heard = 0;
  void Heard() { ++heard; }
};
// Makes Heard callable by its name, which is how the creature's death messages, plain strings,
// find it.
LANTERN_REGISTER(DeathListener) { LANTERN_CALLABLE(Heard); }

namespace {

using engine::Application;
using engine::GameObject;
using engine::Vector3;

class CreatureDamageTest : public RoamingTest {
 protected:
  static void Hit(Creature* c, float damage) { c->gameObject()->SendMessage("TakeDamage", damage); }

  // A bare object that serves as a prefab. It lives in the scene like any other, so it is parked
  // 50 units down, away from the creature and the ground.
  static GameObject* Template(const char* name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({0, -50, 0});
    return go;
  }

  // Matches the full name, so a count of "Blood (Clone)" leaves out the template "Blood" itself.
  static int Count(const std::string& name) {
    int n = 0;
    for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
      if (go->name() == name) ++n;
    return n;
  }
};

TEST_F(CreatureDamageTest, ADamageThatSpendsTheHealthKillsAtOnceAndLaterHitsDoNothing) {
  // 10 spends the health exactly and 15 overspends it; both must end at 0 and not below.
  for (float damage : {10.0f, 15.0f}) {
    SCOPED_TRACE(damage);
    Creature* c = Spawn({0, 0, 0}, [](Creature& s) {
      s.life.health = 10;
      s.life.destroyAfterDeath = false;
    });
    // Kept because the creature component is taken off the body after death, so c must not be used
    // once a frame has been stepped.
    GameObject* body = c->gameObject();
    Hit(c, damage);
    EXPECT_TRUE(c->dead);
    EXPECT_EQ(c->life.health, 0.0f) << "exactly";
    EXPECT_FALSE(c->hitReacting);
    EXPECT_EQ(c->gameObject()->layer(), engine::LayerMask::NameToLayer("Dead Creature"));
    // A second damage message under another name, sent while the component still exists, must
    // neither lower the health nor start a hit reaction.
    c->gameObject()->SendMessage("ApplyDamage", 5.0f);
    EXPECT_EQ(c->life.health, 0.0f);
    EXPECT_FALSE(c->hitReacting);
    Application::Step();
    engine::Object::DestroyImmediate(body);
  }
  EXPECT_TRUE(log.Texts(engine::LogType::Exception).empty());
  EXPECT_TRUE(log.Texts(engine::LogType::Warning).empty());
}

TEST_F(CreatureDamageTest, AHitWhileRoamingTurnsItTowardThePlayer) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& s) { s.moveMode = 1; });
  PutPlayer({2, 1, -8});  // behind it, inside the trigger, unseen
  // Waits until a roam point has been picked, so the hit lands while the creature is walking. The
  // cap of 120 frames and the assertion keep a failure from hanging the test.
  for (int i = 0; i < 120 && c->needsRoamPoint; ++i) Application::Step();
  ASSERT_FALSE(c->needsRoamPoint) << "walking to a roam point";
  Hit(c, 5);
  EXPECT_TRUE(c->turnToPlayer);
  EXPECT_TRUE(c->hitReacting);
  EXPECT_FLOAT_EQ(c->life.health, 95);
  EXPECT_EQ(c->lastKnownPlayerPosition, Vector3(2, 1, -8));
  EXPECT_TRUE(Plays(c, "creature_hit"));
  for (int i = 0; i < 300 && c->turnToPlayer; ++i) Application::Step();
  EXPECT_FALSE(c->turnToPlayer);
  Vector3 direction = player->transform()->position() - c->transform()->position();
  // The turn ends once the player is roughly ahead, not exactly, so an angle of up to 20 degrees
  // passes.
  EXPECT_LT(Vector3::Angle(direction, c->transform()->forward()), 20);
}

TEST_F(CreatureDamageTest, WithoutLaterRemovalTheBodyStaysAsScenery) {
  Creature* c = Spawn({0, 0, 0}, [](Creature& s) { s.life.destroyAfterDeath = false; });
  engine::Ref<GameObject> body = c->gameObject();
  Hit(c, 200);
  // The parts are detached during the hit but go at the frame's end, so the body is examined one
  // frame later.
  Application::Step();
  ASSERT_TRUE(body);
  EXPECT_NE(body->transform()->Find("Model"), nullptr);
  EXPECT_NE(body->transform()->Find("Model")->GetComponent<engine::Animation>(), nullptr);
  EXPECT_TRUE(body->transform()->Find("Model")->GetComponent<engine::Animation>()->IsPlaying("creature_death"));
  EXPECT_EQ(body->GetComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(body->GetComponent<engine::NavMeshAgent>(), nullptr);
  EXPECT_EQ(body->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_EQ(body->GetComponent<Creature>(), nullptr);
  StepSeconds(10);
  EXPECT_TRUE(body);
}

TEST_F(CreatureDamageTest, AnAnimatedCopyTakesOverOneOfTheDeathClips) {
  GameObject* corpse = Template("Corpse");
  Creature* c = Spawn({0, 0, 0}, [&](Creature& s) {
    s.life.replaceOnDeath = true;
    s.life.animateCopy = true;
    s.life.copyPrefab = corpse;
    auto* second = engine::AnimationClip::Create("creature_death2", 1.0f);
    s.transform()->GetChild(0)->GetComponent<engine::Animation>()->AddClip(second, "creature_death2");
    // Added to both the animation and the list of death clips, so that there are two clips to draw
    // from. Either one is accepted below.
    s.clips.deathClips.emplace_back(second);
    s.transform()->SetLocalScale({2, 2, 2});
  });
  engine::Ref<GameObject> original = c->gameObject();
  Hit(c, 200);
  GameObject* copy = GameObject::Find("Corpse (Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
  // The template has no animation, so the one found here was added to the copy by the death. It
  // holds the drawn clip under the fixed name "Death", and the clip's own name tells which was
  // picked.
  auto* animation = copy->GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->IsPlaying("Death"));
  EXPECT_TRUE(animation->animatePhysics());
  std::string clip = animation->GetState("Death")->clip()->name();
  EXPECT_THAT(clip, testing::AnyOf("creature_death", "creature_death2"));
  EXPECT_TRUE(original);
  Application::Step();
  EXPECT_FALSE(original) << "gone at the frame's end";
}

TEST_F(CreatureDamageTest, BloodAndRemainsOnlyOnGroundCloseBelow) {
  struct Case {
    float height;
    int placed;
  };
  GameObject* blood = Template("Blood");
  GameObject* remains = Template("Remains");
  // Standing on the ground places both objects; 1.5 units above it places neither.
  for (Case k : {Case{0, 1}, Case{1.5f, 0}}) {
    SCOPED_TRACE(k.height);
    Creature* c = Spawn({0, 0, 0}, [&](Creature& s) {
      s.life.bloodPrefab = blood;
      s.life.groundRemains = remains;
    });
    // A navigation agent keeps its object on the mesh, so it is switched off before the creature
    // is lifted.
    c->agent->SetEnabled(false);
    c->transform()->SetPosition({0, k.height, 0});
    Hit(c, 200);
    EXPECT_EQ(Count("Blood (Clone)"), k.placed);
    EXPECT_EQ(Count("Remains (Clone)"), k.placed);
    if (k.placed == 1) {
      // Remains lie 0.05 above the ground, just clear of its surface, while blood appears at half
      // the agent's height.
      EXPECT_NEAR(GameObject::Find("Remains (Clone)")->transform()->position().y, 0.05f, 1e-4f);
      EXPECT_NEAR(GameObject::Find("Blood (Clone)")->transform()->position().y, 1.0f, 1e-4f) << "half the agent";
    }
    Application::Step();
    // Whatever was placed is cleared, or the next case, which expects none, would count it.
    for (const char* name : {"Blood (Clone)", "Remains (Clone)"})
      if (GameObject* placed = GameObject::Find(name)) engine::Object::DestroyImmediate(placed);
  }
}

TEST_F(CreatureDamageTest, DeathIsBroadcastToItsOwnAndThePlayersObjects) {
  // The listener sits on a child, so it hears the message only if the broadcast goes down through
  // the player's hierarchy.
  auto* playerChild = GameObject::Create("Hand");
  playerChild->transform()->SetParent(player->transform(), false);
  auto* toPlayer = playerChild->AddComponent<DeathListener>();
  Creature* c = Spawn({0, 0, 0}, [](Creature& s) {
    s.life.deathMessageToPlayer = "Heard";
    s.life.deathMessageToSelf = "Heard";
  });
  auto* toSelf = c->model->gameObject()->AddComponent<DeathListener>();
  Hit(c, 200);
  // Both messages carry the same name, so a count of exactly one on each side also shows that
  // neither broadcast strays into the other's hierarchy.
  EXPECT_EQ(toPlayer->heard, 1);
  EXPECT_EQ(toSelf->heard, 1);
}

TEST_F(CreatureDamageTest, TheBodyIsRemovedTheDelayAfterItsClipAndSoundsEnd) {
  // The 3 s idle sound plus the 0.5 s delay puts removal at about 3.5 s. The checks fall at 2.9 s,
  // during the sound, at 3.3 s, within the delay, and at 3.6 s, after it.
  Creature* c = Spawn({0, 0, 0}, [](Creature& s) { s.life.destroyDelay = 0.5f; });
  engine::Ref<GameObject> body = c->gameObject();
  EXPECT_TRUE(Sounds(c, "creature_idle")) << "a looping idle sound of 3 s";
  Hit(c, 200);
  StepSeconds(2.9f);
  EXPECT_TRUE(body) << "the idle sound plays out first";
  StepSeconds(0.4f);
  EXPECT_TRUE(body);
  StepSeconds(0.3f);
  EXPECT_FALSE(body);
}

TEST_F(CreatureDamageTest, ACompanionsBlowTurnsItTowardTheAttackerAndAlertsNobody) {
  // Stands 3 units away as a witness: had the blow raised an alert, it would be investigating.
  Creature* ally = Spawn({3, 0, 0});
  Creature* c = Spawn({0, 0, 0}, [](Creature& s) { s.moveMode = 1; });
  PutPlayer({2, 1, -8});
  for (int i = 0; i < 120 && c->needsRoamPoint; ++i) Application::Step();
  ASSERT_FALSE(c->needsRoamPoint);
  c->gameObject()->SendMessage("TakeDamageNoAlert", 5.0f);
  // The blow and the attacker's position arrive as two separate messages. The player is close by
  // as well, so the checks below show that the creature picks the attacker to turn to.
  c->gameObject()->SendMessage("SetAttackerPosition", Vector3(-5, 0, 0));
  EXPECT_FLOAT_EQ(c->life.health, 95);
  EXPECT_TRUE(c->turnToAttacker);
  EXPECT_FALSE(c->turnToPlayer);
  EXPECT_TRUE(c->hitReacting);
  EXPECT_FALSE(ally->investigating) << "no alert";
  for (int i = 0; i < 300 && c->turnToAttacker; ++i) Application::Step();
  EXPECT_LT(Vector3::Angle(Vector3(-5, 0, 0) - c->transform()->position(), c->transform()->forward()), 20);
}

TEST_F(CreatureDamageTest, EffectsArePlayedOutOrRemovedAfterASecond) {
  GameObject* prefab = Template("Effect");
  Creature* c = Spawn({0, 0, 0}, [&](Creature& s) {
    s.ranged.muzzleEffectPrefab = prefab;
    s.life.bloodPrefab = prefab;
  });
  auto* muzzle = GameObject::Create("Muzzle");
  auto* particles = muzzle->AddComponent<engine::ParticleSystem>();
  // Emission lasts 0.2 s and a particle lives 0.3 s, so the last one is gone at about 0.5 s. The
  // muzzle effect must outlive the check at 0.4 s and be gone by 0.7 s.
  particles->SetDuration(0.2f);
  particles->SetStartLifetime(0.3f);
  particles->Play();
  engine::Ref<GameObject> muzzleRef = muzzle;
  engine::Ref<GameObject> blood = GameObject::Create("Plain blood");
  // Handed to the creature directly, as if it had just spawned them, so that the clean-up is
  // tested without a shot or a death.
  c->muzzleEffect = muzzle;
  c->bloodEffect = blood.get();
  Application::Step();
  // Looping has to be switched off, since a looping system would never play out.
  EXPECT_FALSE(particles->loop());
  StepSeconds(0.4f);
  EXPECT_TRUE(muzzleRef) << "its last particles still live";
  EXPECT_TRUE(blood);
  StepSeconds(0.3f);
  EXPECT_FALSE(muzzleRef);
  // About 1.1 s in all. An object without particles has nothing to play out and is removed after
  // one second instead.
  StepSeconds(0.4f);
  EXPECT_FALSE(blood);
}

}  // namespace
}  // namespace creatures_test
