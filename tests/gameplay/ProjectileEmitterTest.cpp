/*
 * Fires an emitter from a gun object and inspects what a shot leaves behind: projectile copies, a
 * shell, a flash and the order in which they come. The Gun helper builds a player with a gun below
 * it, applies the test's settings while the gun is asleep, then wakes it and runs one frame.
 * Projectile copies report themselves to a static list that SetUp empties, so a test can find a
 * given shot's copies by index.
 */
#include "gameplay/weapons/ProjectileEmitter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/weapons/FireFlash.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace projectile_emitter_test {

using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using gameplay::ProjectileEmitter;

// Stands in for a projectile: remembers every copy made and the source it was told.
class SourceProbe : public engine::Behaviour {
  LANTERN_OBJECT(SourceProbe, engine::Behaviour)
  static inline std::vector<SourceProbe*> copies;
  engine::Ref<engine::Transform> source;
  // Runs once for each copy that wakes. The asset used as template adds no entry, so the list
  // length equals the number of projectiles launched.
  void Awake() override { copies.push_back(this); }
  void SetSource(engine::Transform* from) { source = from; }
};
// The emitter does not know this test type and can reach SetSource only through the name
// registered here.
LANTERN_REGISTER(SourceProbe) { LANTERN_CALLABLE(SetSource); }

// Writes down the parts of a shot in the order they happen.
class OrderedEmitter : public ProjectileEmitter {
  LANTERN_OBJECT(OrderedEmitter, ProjectileEmitter)
  std::vector<std::string> parts;
  // The comma operator notes the part before the base method runs, so the list holds the order in
  // which parts begin. The three overrides below do the same.
  void PlayShotSound() override { parts.push_back("sound"), ProjectileEmitter::PlayShotSound(); }
  void LaunchProjectiles() override { parts.push_back("projectiles"), ProjectileEmitter::LaunchProjectiles(); }
  void ReleaseShell() override { parts.push_back("shell"), ProjectileEmitter::ReleaseShell(); }
  void ShowFireFlash() override { parts.push_back("flash"), ProjectileEmitter::ShowFireFlash(); }
};
LANTERN_REGISTER(OrderedEmitter) {}

// Handing out the same seed for each shot makes two shots draw the same random directions.
int FixedSeed() { return 42; }

class ProjectileEmitterTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The list is static and outlives a test, so without this it would still hold pointers to
    // objects of the previous one.
    SourceProbe::copies.clear();
    projectile = GameObject::CreateAsset("Projectile");
    projectile->AddComponent<SourceProbe>();
  }
  // An emitter on a gun held by a player, woken and started.
  template <typename E = ProjectileEmitter>
  E* Gun(void (*setUp)(E*) = nullptr) {
    player = GameObject::Create("Player");
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetParent(player->transform());
    // Asleep until the template and the test's settings are in, because the emitter must find them
    // when it wakes.
    gun->SetActive(false);
    gun->AddComponent<engine::AudioSource>();
    E* emitter = gun->AddComponent<E>();
    emitter->ProjectileTemplate = projectile;
    // A plain function pointer, so the lambdas passed in cannot capture local variables.
    if (setUp != nullptr) setUp(emitter);
    gun->SetActive(true);
    // One frame lets the start step run, so the emitter is ready to fire on return.
    Application::Step();
    return emitter;
  }
  GameObject* projectile = nullptr;
  GameObject* player = nullptr;
};

TEST_F(ProjectileEmitterTest, TheFiringRateRefusesEarlyShotsAndBoundsTheLaunchDelay) {
  // The delay of 0.5 is set before waking and is cut down to 0.2 by the time Gun returns.
  ProjectileEmitter* emitter = Gun<ProjectileEmitter>([](ProjectileEmitter* e) { e->ProjectileLaunchDelay = 0.5f; });
  EXPECT_NEAR(emitter->ProjectileLaunchDelay, 0.2f, 1e-6f);
  EXPECT_TRUE(emitter->FireIfReady());
  // The second shot is refused 0.2 s after the first and allowed at 0.2 + 0.1 = 0.3 s. The refused
  // attempt must not restart the wait.
  Application::StepSeconds(0.2f);
  EXPECT_FALSE(emitter->FireIfReady());
  Application::StepSeconds(0.1f);
  EXPECT_TRUE(emitter->FireIfReady());
}

TEST_F(ProjectileEmitterTest, AFixedSeedRepeatsTheSpreadWithinTheScatter) {
  ProjectileEmitter* emitter = Gun<ProjectileEmitter>([](ProjectileEmitter* e) {
    e->ProjectilesPerShot = 8;
    e->ProjectileScatter = 5;
    e->SeedFunction = engine::Delegate<int()>::Function(&FixedSeed, "FixedSeed");
  });
  const Vector3 aim = emitter->transform()->forward();
  emitter->Fire();
  emitter->Fire();
  // Two shots of 8 make 16 copies, so copy i of the first shot pairs with copy i + 8 of the
  // second.
  ASSERT_EQ(SourceProbe::copies.size(), 16u);
  bool deviates = false;
  for (size_t i = 0; i < 8; ++i) {
    const Vector3 first = SourceProbe::copies[i]->transform()->forward();
    const Vector3 second = SourceProbe::copies[i + 8]->transform()->forward();
    EXPECT_LT(Vector3::Distance(first, second), 1e-6f);
    EXPECT_LE(Vector3::Angle(first, aim), 5.0f + 1e-3f);
    // Without this a shot with no spread at all would pass the two checks above.
    deviates = deviates || Vector3::Angle(first, aim) > 0.1f;
    EXPECT_EQ(SourceProbe::copies[i]->source.get(), player->transform()) << "the root is the source";
  }
  EXPECT_TRUE(deviates);

  emitter->ProjectileScatter = 0;
  emitter->Fire();
  // The third shot's copies follow the first 16, at indices 16 to 23. With no scatter they must
  // all fly along the aim.
  for (size_t i = 16; i < 24; ++i)
    EXPECT_LT(Vector3::Distance(SourceProbe::copies[i]->transform()->forward(), aim), 1e-5f);
}

TEST_F(ProjectileEmitterTest, AShotPlaysItsPartsInOrderAndPushesOnlyAShellWithABody) {
  // Static so that the lambda below can use them without a capture, which a function pointer would
  // not allow.
  static GameObject* shell;
  static GameObject* flash;
  shell = GameObject::CreateAsset("Shell");
  flash = GameObject::CreateAsset("Flash");
  flash->AddComponent<gameplay::FireFlash>();
  OrderedEmitter* emitter = Gun<OrderedEmitter>([](OrderedEmitter* e) {
    e->ShellTemplate = shell;
    e->FireFlashTemplate = flash;
  });
  emitter->Fire();
  EXPECT_EQ(emitter->parts, (std::vector<std::string>{"sound", "projectiles", "shell", "flash"}));
  EXPECT_EQ(emitter->LastShellBody(), nullptr);
  EXPECT_NE(GameObject::Find("Shell (Clone)"), nullptr) << "spawned all the same";
  ASSERT_NE(emitter->FireFlashObject(), nullptr);
  EXPECT_EQ(emitter->FireFlashObject()->transform()->parent(), emitter->transform());
  EXPECT_EQ(emitter->FireFlashObject()->GetComponent<gameplay::FireFlash>()->Alpha(), 0.5f);

  // The body is added to the template, so the next shell copied from it has one. Gravity is off,
  // so the speed measured below can come only from the push.
  shell->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  emitter->Fire();
  ASSERT_NE(emitter->LastShellBody(), nullptr);
  EXPECT_EQ(emitter->LastShellBody()->gameObject()->layer(), ProjectileEmitter::kShellLayer);
  // The push shows up as velocity once a physics step has run.
  Application::Step();
  EXPECT_GT(emitter->LastShellBody()->velocity().magnitude(), 0.0f);
}

TEST_F(ProjectileEmitterTest, TheFlashGoesUpToTheModelsOwnerOnlyWhenThereIsOne) {
  // gun → muzzle flash point; the gun's ancestors: none, one, two, three.
  for (int ancestors : {0, 1, 2, 3}) {
    SCOPED_TRACE(ancestors);
    GameObject* flash = GameObject::CreateAsset("Flash");
    GameObject* gun = GameObject::Create("Gun");
    // Ordered from the top down: chain[0] is the root and the last entry becomes the gun's parent.
    std::vector<GameObject*> chain;
    for (int i = 0; i < ancestors; ++i) {
      chain.push_back(GameObject::Create("Ancestor"));
      if (i > 0) chain[i]->transform()->SetParent(chain[i - 1]->transform());
    }
    if (ancestors > 0) gun->transform()->SetParent(chain.back()->transform());
    // The point must exist before the gun wakes, since the emitter looks for it by this name.
    GameObject::Create(ProjectileEmitter::kMuzzleFlashPointName)->transform()->SetParent(gun->transform());
    gun->SetActive(false);
    auto* emitter = gun->AddComponent<ProjectileEmitter>();
    emitter->FireFlashTemplate = flash;
    gun->SetActive(true);
    Application::Step();
    // With three ancestors the flash lands three levels above the gun, on chain[0]. With two that
    // level is empty, so the flash has no parent. With fewer than two it stays on the gun.
    engine::Transform* expected = ancestors < 2 ? gun->transform() : ancestors == 2 ? nullptr : chain[0]->transform();
    EXPECT_EQ(emitter->FireFlashObject()->transform()->parent(), expected);
  }
}

}  // namespace projectile_emitter_test
