/*
 * Flies projectiles into walls, triggers, other projectiles, targets and creatures, and checks
 * what the contact leaves behind. A ball is configured while inactive, released with a fixed
 * velocity and stepped, after which the tests look for decals, effect copies, sound, recorded
 * damage or the ball's own removal. References taken before stepping turn false once their object
 * is destroyed, which is how removal is observed. The launcher tests add a player, a launcher and
 * a creature to the same world and drive them with simulated mouse and touch input.
 */
#include "CreatureFixture.h"
#include "creatures/DamageProjectile.h"
#include "creatures/FollowerCreatureAI.h"
#include "creatures/PassiveCreatureAI.h"
#include "creatures/ProjectileLauncher.h"
#include "creatures/RangedCreatureAI.h"
#include "creatures/RoamingCreatureAI.h"
#include "creatures/RoamingTurningCreatureAI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleAnimator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "player/DamageableHealth.h"

namespace creatures_test {

// Stands in for a creature's damage entry.
class CreatureDamageProbe : public engine::Behaviour {
  LANTERN_OBJECT(CreatureDamageProbe, engine::Behaviour)
  std::vector<float> damages;
  void ApplyDamage(float amount) { damages.push_back(amount); }
};

LANTERN_REGISTER(CreatureDamageProbe) { LANTERN_CALLABLE(ApplyDamage); }

// Counts the collisions its object starts.
class ContactCounter : public engine::Behaviour {
  LANTERN_OBJECT(ContactCounter, engine::Behaviour)
  int contacts = 0;
  void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
};

LANTERN_REGISTER(ContactCounter) {}

namespace {

using creatures::DamageProjectile;
using creatures::ProjectileLauncher;
using engine::Application;
using engine::GameObject;
using engine::Vector3;

class DamageProjectileTest : public CreatureTest {
 protected:
  // The floor reaches 30 units from the origin, so a prefab standing here is well clear of the
  // balls' flight lines.
  static constexpr Vector3 kAside{100, -50, 100};

  void SetUp() override {
    CreatureTest::SetUp();
    scorch = new engine::Texture2D(4, 4);
  }

  // A ball at `at` flying at `velocity`, without gravity; `set` runs before its start.
  DamageProjectile* Shoot(const Vector3& at, const Vector3& velocity,
                          const std::function<void(DamageProjectile&)>& set = {}) {
    auto* go = GameObject::Create("Projectile");
    // Inactive until `set` has run, so the projectile starts with its final target, texture and
    // effect. The velocity follows activation, when the body already takes part in the simulation.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* projectile = go->AddComponent<DamageProjectile>();
    if (set) set(*projectile);
    go->SetActive(true);
    body->SetVelocity(velocity);
    return projectile;
  }

  static GameObject* Box(const char* name, const Vector3& at, const Vector3& size, bool trigger = false) {
    auto* box = GameObject::Create(name);
    box->transform()->SetPosition(at);
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    return box;
  }

  // Placed decals, gathered under their container.
  static std::vector<GameObject*> Decals() {
    std::vector<GameObject*> decals;
    // No container means that no decal was placed, which gives an empty list and not a failure.
    if (GameObject* container = GameObject::Find(DamageProjectile::kDecalContainerName))
      for (int i = 0; i < container->transform()->childCount(); ++i)
        decals.push_back(container->transform()->GetChild(i)->gameObject());
    return decals;
  }

  static int Count(const char* name) {
    int n = 0;
    // Walks through the objects found instead of looking one up by name, since a lookup returns a
    // single object and would hide duplicates.
    for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
      if (go->name() == name) ++n;
    return n;
  }

  // An impact effect prefab: a looping particle system with a looping child when `particles`,
  // else a legacy emitter and animator.
  static GameObject* EffectPrefab(bool particles) {
    // Copies keep their original's active flag, so the prefabs stand live, out of the way.
    auto* prefab = GameObject::Create("Impact");
    prefab->transform()->SetPosition(kAside);
    if (particles) {
      auto* child = GameObject::Create("Sparks");
      child->transform()->SetParent(prefab->transform(), false);
      for (GameObject* go : {prefab, child}) {
        auto* system = go->AddComponent<engine::ParticleSystem>();
        // Once looping stops, a cycle of 1 s and particles living 0.5 s leave at most 1.5 s until
        // the effect has run out.
        system->SetDuration(1);
        system->SetStartLifetime(0.5f);
      }
    } else {
      prefab->AddComponent<engine::ParticleEmitter>()->SetMaxEnergy(0.5f);
      prefab->AddComponent<engine::ParticleAnimator>();
    }
    return prefab;
  }

  engine::Texture2D* scorch = nullptr;
};

TEST_F(DamageProjectileTest, StrikingTwoFacesAtOnceLeavesOneDecalOneEffectAndOneSound) {
  // Two wall blocks meet on the flight line, so the ball touches both in one step.
  Box("Left", {-0.5f, 1, 5.5f}, {1, 2, 1});
  // Left covers x from -1 to 0 and Right from 0 to 1, both with their front at z = 5. A ball of
  // radius 0.25 flying along x = 0 therefore overlaps the seam by the same amount on either side.
  Box("Right", {0.5f, 1, 5.5f}, {1, 2, 1});
  // Stands 20 units behind the ball's start, out of its way, to expose a cleanup that goes by
  // name.
  GameObject* scenePlane = Box("Plane", {0, 5, -20}, {1, 1, 1});
  GameObject* effect = EffectPrefab(true);
  // 44100 samples at 44100 Hz last 1 s. The ball covers 4.75 units at 15 per second and strikes
  // after about 0.32 s, so the sound is still playing when it is checked at about 0.52 s.
  auto* thud = engine::AudioClip::Create("thud", 44100, 1, 44100);
  DamageProjectile* projectile = Shoot({0, 1, 0}, {0, 0, 15}, [&](DamageProjectile& p) {
    p.decalTexture = scorch;
    p.decalLifetime = 4;
    p.impactEffectPrefab = effect;
    p.impactSound = thud;
  });
  auto* counter = projectile->gameObject()->AddComponent<ContactCounter>();
  engine::Ref<DamageProjectile> alive = projectile;
  Application::Step();
  // Shoot adds no audio source, so the one found here was added by the projectile, at the latest
  // in its first step.
  auto* source = projectile->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  Application::StepFrames(30);

  ASSERT_TRUE(alive);
  // Proves that the ball really had several contacts. With a single one, the counts of one decal
  // and one effect below would show nothing.
  EXPECT_GE(counter->contacts, 2);
  EXPECT_TRUE(projectile->decalPlaced);
  std::vector<GameObject*> decals = Decals();
  ASSERT_EQ(decals.size(), 1u);
  GameObject* decal = decals[0];
  EXPECT_EQ(decal->name(), DamageProjectile::kDecalName);
  EXPECT_EQ(decal->transform()->localScale(), Vector3(0.01f, 1, 0.01f));
  // With its collider on, the decal could be struck by later shots in place of the wall.
  EXPECT_FALSE(decal->GetComponent<engine::Collider>()->enabled());
  engine::Material* material = decal->GetComponent<engine::Renderer>()->material();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->mainTexture(), scorch);
  EXPECT_EQ(material->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(Count("Impact (Clone)"), 1);
  EXPECT_EQ(source->clip(), thud);
  EXPECT_FLOAT_EQ(source->volume(), DamageProjectile::kImpactVolume);
  // The template is gone, the scene's own object of the same default name stays.
  EXPECT_TRUE(engine::Ref<GameObject>(scenePlane));
  EXPECT_EQ(Count("Plane"), 1);

  // While the sound plays the ball stays, hidden and out of the world.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(projectile->GetComponent<engine::Collider>()->enabled());
  // The looping effect runs out with its current cycle and its last particles; the ball waits for it.
  StepSeconds(1.5f);
  // The strike at about 0.32 s plus the effect's 1.5 s comes to 1.82 s, and this check runs at
  // about 2.02 s.
  EXPECT_FALSE(alive);
  EXPECT_EQ(Count("Impact (Clone)"), 0);
  engine::Ref<GameObject> kept = decal;
  EXPECT_TRUE(kept);
  StepSeconds(2.5f);
  // A lifetime of 4 s from the strike ends near 4.32 s: the decal is still there at 2.02 s and
  // gone at 4.52 s.
  EXPECT_FALSE(kept);
}

TEST_F(DamageProjectileTest, PassesTriggersAndOtherProjectilesUntouchedAndExpires) {
  // The trigger fills z from 2.5 to 3.5 right across the first ball's path.
  Box("Trigger", {0, 1, 3}, {4, 4, 1}, true);
  DamageProjectile* through = Shoot({0, 1, 0}, {0, 0, 10}, [&](DamageProjectile& p) { p.decalTexture = scorch; });
  DamageProjectile* a = Shoot({5, 1, 0}, {0, 0, 5}, [&](DamageProjectile& p) { p.decalTexture = scorch; });
  // These two fly head-on along one line. Their surfaces are 3.5 units apart and close at 10 per
  // second, so they meet after about 0.35 s, well within the 60 frames.
  DamageProjectile* b = Shoot({5, 1, 4}, {0, 0, -5}, [&](DamageProjectile& p) { p.decalTexture = scorch; });
  engine::Ref<GameObject> throughObject = through->gameObject(), aObject = a->gameObject(), bObject = b->gameObject();
  Application::StepFrames(60);
  ASSERT_TRUE(throughObject);
  // A ball stopped by the trigger would still be near z = 2.5, while an unhindered one is at about
  // 10 after a second.
  EXPECT_GT(through->transform()->position().z, 5.0f);
  EXPECT_FALSE(through->decalPlaced || a->decalPlaced || b->decalPlaced);
  EXPECT_FALSE(through->finished || a->finished || b->finished);
  EXPECT_TRUE(aObject && bObject);
  EXPECT_TRUE(Decals().empty());
  StepSeconds(1.6f);
  // The lifetime is left at its default, so the balls are still present after 1 s and have expired
  // by 2.6 s.
  EXPECT_FALSE(throughObject || aObject || bObject);
}

TEST_F(DamageProjectileTest, NonParticleEffectIsHandedToItsAnimatorAndRemovedAfterItsLinger) {
  Box("Wall", {0, 1, 3}, {4, 4, 1});
  DamageProjectile* projectile = Shoot({0, 1, 0}, {0, 0, 15}, [&](DamageProjectile& p) {
    p.impactEffectPrefab = EffectPrefab(false);
    p.impactLinger = 1;
  });
  engine::Ref<GameObject> ball = projectile->gameObject();
  Application::StepFrames(20);
  // The wall is reached after about 0.15 s. No impact sound is set and the linger applies to the
  // effect, so the ball is gone within these 20 frames.
  EXPECT_FALSE(ball);
  std::vector<engine::ParticleAnimator*> animators;
  // The prefab itself is live and has an animator too, so the name singles out the copy.
  for (auto* a : engine::Object::FindObjectsOfType<engine::ParticleAnimator>())
    if (a->gameObject()->name() == "Impact (Clone)") animators.push_back(a);
  ASSERT_EQ(animators.size(), 1u);
  EXPECT_TRUE(animators[0]->autodestruct());
  engine::Ref<GameObject> effect = animators[0]->gameObject();
  // Its emitter keeps emitting, so only the linger removes it.
  StepSeconds(1.1f);
  EXPECT_FALSE(effect);
}

TEST_F(DamageProjectileTest, HitsOnTheTargetOrACreatureHandOverTheDamageAndRemoveTheBall) {
  GameObject* target = Box("Target", {0, 1, 3}, {2, 2, 1});
  auto* targetProbe = target->AddComponent<DamageProbe>();
  auto* creature = GameObject::Create("Creature");
  creature->SetActive(false);
  creature->transform()->SetPosition({5, 1, 3});
  creature->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
  // The disabled behaviour marks the object as a creature without moving it, and the probe added
  // next records the damage message.
  creature->AddComponent<creatures::RoamingCreatureAI>()->SetEnabled(false);
  auto* creatureProbe = creature->AddComponent<CreatureDamageProbe>();
  creature->SetActive(true);

  // This ball is told its target and the message to send. The one after it gets neither, so it has
  // to recognise the creature by what it strikes.
  DamageProjectile* atTarget = Shoot({0, 1, 0}, {0, 0, 15}, [&](DamageProjectile& p) {
    p.target = target;
    p.playerDamageMessage = "Damage";
    p.damage = 7;
    p.decalTexture = scorch;
  });
  DamageProjectile* atCreature = Shoot({5, 1, 0}, {0, 0, 15}, [&](DamageProjectile& p) {
    p.damage = 4;
    p.decalTexture = scorch;
  });
  engine::Ref<GameObject> first = atTarget->gameObject(), second = atCreature->gameObject();
  Application::StepFrames(20);
  ASSERT_EQ(targetProbe->hits.size(), 1u);
  EXPECT_EQ(targetProbe->hits[0].damage, 7);
  EXPECT_EQ(creatureProbe->damages, std::vector<float>{4});
  EXPECT_FALSE(first || second);
  // Both balls carry a decal texture, so the empty list shows that a damaging hit places no decal.
  EXPECT_TRUE(Decals().empty());
}

TEST_F(DamageProjectileTest, EachOfTheFiveFamilyCreaturesTakesTheDamageAndAnythingElseIsScenery) {
  using Add = void (*)(GameObject*);
  struct Case {
    const char* name;
    Add add;
    bool creature;
  };
  // The entries differ just in the behaviour they add. The last adds none and serves as the
  // control.
  const Case cases[] = {
      {"roaming", [](GameObject* g) { g->AddComponent<creatures::RoamingCreatureAI>()->SetEnabled(false); }, true},
      {"roaming turning",
       [](GameObject* g) { g->AddComponent<creatures::RoamingTurningCreatureAI>()->SetEnabled(false); }, true},
      {"passive", [](GameObject* g) { g->AddComponent<creatures::PassiveCreatureAI>()->SetEnabled(false); }, true},
      {"follower", [](GameObject* g) { g->AddComponent<creatures::FollowerCreatureAI>()->SetEnabled(false); }, true},
      {"ranged", [](GameObject* g) { g->AddComponent<creatures::RangedCreatureAI>()->SetEnabled(false); }, true},
      {"no creature", [](GameObject*) {}, false},
  };
  for (const Case& k : cases) {
    auto* creature = GameObject::Create("Creature");
    creature->SetActive(false);
    creature->transform()->SetPosition({0, 1, 3});
    creature->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
    // Added before activation, as the behaviour must be disabled before it could start.
    k.add(creature);
    auto* probe = creature->AddComponent<CreatureDamageProbe>();
    creature->SetActive(true);
    engine::Ref<GameObject> ball = Shoot({0, 1, 0}, {0, 0, 15}, [](DamageProjectile& p) { p.damage = 6; })->gameObject();
    Application::StepFrames(20);
    // The control object has a probe as well, so its empty list shows that the ball looks for a
    // creature and does not send damage to whatever it strikes.
    EXPECT_EQ(probe->damages, k.creature ? std::vector<float>{6} : std::vector<float>{}) << k.name;
    if (k.creature) {
      EXPECT_FALSE(ball) << k.name;
    }
    engine::Object::DestroyImmediate(creature);
    // The control case leaves open whether the ball survives, so it is removed here if it still
    // exists. The creature goes as well, because the next one stands in the same place.
    if (ball) engine::Object::DestroyImmediate(ball.get());
  }
}

class ProjectileLauncherTest : public DamageProjectileTest {
 protected:
  void SetUp() override {
    DamageProjectileTest::SetUp();
    // The launcher sits inside the player's own capsule, as a hand-held weapon does.
    player->transform()->SetPosition({0, 1, 0});
    player->AddComponent<engine::SphereCollider>()->SetRadius(1);
    health = player->AddComponent<player::DamageableHealth>();
    auto* prefab = GameObject::Create("Shot");
    prefab->transform()->SetPosition(kAside);
    // The prefab has a collider but neither a rigid body nor a projectile component, so those
    // found on a shot were added in firing it.
    prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    auto* go = GameObject::Create("Launcher");
    // Keeping the local position puts the launcher at the player's centre, so a shot begins inside
    // the player's sphere of radius 1 and has to leave it without a hit.
    go->transform()->SetParent(player->transform(), false);
    launcher = go->AddComponent<ProjectileLauncher>();
    launcher->projectilePrefab = prefab;
    creature = GameObject::Create("Creature");
    creature->SetActive(false);
    creature->transform()->SetPosition({0, 1, 6});
    creature->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
    creature->AddComponent<creatures::RoamingCreatureAI>()->SetEnabled(false);
    creatureProbe = creature->AddComponent<CreatureDamageProbe>();
    creature->SetActive(true);
    // Lets the launcher start before a test presses a button.
    Application::Step();
  }

  static void Click() {
    engine::Input::source().PressMouseButton(0);
    // The press has to be held across a step, since that is the frame in which the launcher can
    // see it. The release is picked up by whichever step comes next.
    Application::Step();
    engine::Input::source().ReleaseMouseButton(0);
  }

  player::DamageableHealth* health = nullptr;
  ProjectileLauncher* launcher = nullptr;
  GameObject* creature = nullptr;
  CreatureDamageProbe* creatureProbe = nullptr;
};

TEST_F(ProjectileLauncherTest, FiresPastThePlayerIntoACreature) {
  Click();
  std::vector<DamageProjectile*> shots = engine::Object::FindObjectsOfType<DamageProjectile>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->damage, 10);
  EXPECT_FALSE(shots[0]->GetComponent<engine::Rigidbody>()->useGravity());
  EXPECT_EQ(shots[0]->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 0, 15));
  EXPECT_EQ(shots[0]->lifetime, 2.5f);
  // The creature's front is at z = 5.5, so a shot of radius 0.2 travels 5.3 units and arrives
  // after about 0.35 s.
  StepSeconds(0.5f);
  EXPECT_EQ(creatureProbe->damages, std::vector<float>{10});
  // The player's probe stays empty although the shot started inside the player's collider.
  EXPECT_TRUE(probe->hits.empty());
  EXPECT_TRUE(engine::Object::FindObjectsOfType<DamageProjectile>().empty());
}

// One shot per press of the mouse or the first finger, none while either is only held or lifted.
TEST_F(ProjectileLauncherTest, APressOfTheMouseOrTheFirstTouchFiresOnce) {
  struct Case {
    const char* what;
    void (*press)();
    void (*release)();
  };
  const Case cases[] = {
      {"mouse", [] { engine::Input::source().PressMouseButton(0); },
       [] { engine::Input::source().ReleaseMouseButton(0); }},
      {"touch", [] { engine::Input::source().BeginTouch(0, {640, 360}); },
       [] { engine::Input::source().EndTouch(0, {640, 360}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.press();
    Application::Step();
    EXPECT_EQ(engine::Object::FindObjectsOfType<DamageProjectile>().size(), 1u) << "the press fires";
    Application::StepFrames(3);
    c.release();
    Application::Step();
    Application::Step();
    // Six frames after the press the first shot may still be in flight, so one is allowed and a
    // second would mean another firing.
    EXPECT_LE(engine::Object::FindObjectsOfType<DamageProjectile>().size(), 1u) << "holding and lifting fire nothing";
    // Longer than the shot's lifetime of 2.5 s, so the next case counts from zero.
    StepSeconds(3);
  }
}

TEST_F(ProjectileLauncherTest, RefusesOnceThePlayerIsDead) {
  health->Health = 0;
  Click();
  // The launcher's own copy of the health has reached 0, which ties the missing shot to the
  // player's death and not to a click that went unseen.
  EXPECT_EQ(launcher->playerHealth, 0);
  EXPECT_TRUE(engine::Object::FindObjectsOfType<DamageProjectile>().empty());
}

TEST_F(DamageProjectileTest, TheRoamingCreaturePrefabFiresProjectilesWithAParticleImpact) {
  // The prefab is inspected as loaded, without spawning it, so this covers the stored references
  // and not their behaviour in flight.
  auto* prefab = engine::Resources::Load<GameObject>("creatures/RoamingCreature");
  ASSERT_NE(prefab, nullptr);
  const creatures::CreatureRangedSettings& ranged = prefab->GetComponent<creatures::RoamingCreatureAI>()->ranged;
  ASSERT_TRUE(ranged.projectilePrefab);
  EXPECT_NE(ranged.projectilePrefab->GetComponent<DamageProjectile>(), nullptr);
  EXPECT_FALSE(ranged.projectilePrefab->GetComponent<engine::Rigidbody>()->useGravity());
  ASSERT_TRUE(ranged.impactEffectPrefab);
  // Passing true counts inactive children too, so both particle systems are found whatever their
  // active state.
  EXPECT_EQ(ranged.impactEffectPrefab->GetComponentsInChildren<engine::ParticleSystem>(true).size(), 2u);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace creatures_test
