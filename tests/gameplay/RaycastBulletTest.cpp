/*
 * Fires bullets that act as a ray on the frame after they are made, and checks what they leave on
 * the object they hit. The Bullet helper returns before the shot, so a test can still turn the
 * bullet or change its settings, and the next Step fires it. A bullet that hits becomes a hole: a
 * child of the struck object, entered in the decal list. The tests then cover damage, push, sound
 * and reuse.
 */
#include "gameplay/weapons/RaycastBullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/DecalList.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace raycast_bullet_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using framework::DecalList;
using gameplay::RaycastBullet;
using gameplay_test::Box;

class RaycastBulletTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // One frame then covers exactly one fixed step, so a test can count physics steps by counting
    // calls to Step.
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  }
  // A bullet with the look of a hole and an audio source, fired along +z on the next frame.
  static RaycastBullet* Bullet(const Vector3& at, engine::Transform* source = nullptr) {
    auto* go = GameObject::Create("Bullet");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(new engine::Material());
    go->AddComponent<engine::AudioSource>();
    auto* bullet = go->AddComponent<RaycastBullet>();
    // Set before the first frame, since the shot uses the source to decide whom it may hurt.
    bullet->SetSource(source);
    return bullet;
  }
  static bool Registered(const GameObject* hole) {
    const auto& decals = DecalList::Decals();
    return std::any_of(decals.begin(), decals.end(), [hole](const auto& d) { return d.get() == hole; });
  }
};

TEST_F(RaycastBulletTest, AMissGoesTheSameFrameAndAHitStaysAsARegisteredHole) {
  RaycastBullet* miss = Bullet({0, 0, 0});
  // Turned round to face -z, away from the wall, so this bullet finds nothing to hit.
  miss->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
  GameObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
  RaycastBullet* hit = Bullet({0, 0, 0});
  // These references turn false when their object is destroyed, whereas the raw pointers would
  // just dangle.
  const engine::Ref<RaycastBullet> missed(miss), kept(hit);
  Application::Step();
  EXPECT_FALSE(missed);
  ASSERT_TRUE(kept);
  EXPECT_EQ(hit->transform()->parent(), wall->transform());
  // The wall is centred at z = 10 and is 1 deep, so its near face lies at 10 - 0.5 = 9.5.
  EXPECT_TRUE(Vector3::Distance(hit->transform()->position(), {0, 0, 9.5f}) < 1e-4f);
  EXPECT_TRUE(Vector3::Distance(hit->transform()->forward(), {0, 0, -1}) < 1e-4f) << "facing along the normal";
  EXPECT_TRUE(Registered(hit->gameObject()));
}

TEST_F(RaycastBulletTest, AReceiverLosesTheBulletDamageButTheShootersOwnLosesNone) {
  GameObject* target = Box("Target", {0, 0, 10}, {4, 4, 1});
  auto* receiver = target->AddComponent<gameplay::DamageReceiver>();
  receiver->FullHealth = receiver->RemainingHealth = 10;
  GameObject* shooter = Box("Shooter", {0, 0, 20}, {4, 4, 1});
  auto* own = shooter->AddComponent<gameplay::DamageReceiver>();
  own->FullHealth = own->RemainingHealth = 10;

  Bullet({0, 0, 0}, shooter->transform());
  // Starts at z = 15, behind the target and in front of the shooter's box, so it strikes the
  // shooter itself.
  Bullet({0, 0, 15}, shooter->transform());
  Bullet({1, 0, 0});  // without a source: hurts no receiver
  Application::Step();
  // Three bullets were fired and two struck the target, but only the one with a foreign source
  // counts: 10 - 1 = 9.
  EXPECT_EQ(receiver->RemainingHealth, 9.0f);
  EXPECT_EQ(own->RemainingHealth, 10.0f);
}

TEST_F(RaycastBulletTest, AHoleOnAScaledObjectKeepsItsScaleAndGetsNoSpin) {
  GameObject* wall = Box("Wall", {0, 0, 10}, {1, 1, 1});
  // Uneven scale that a child would inherit. To stay 0.5 in the world, the hole's local scale has
  // to become 0.5 / 4 = 0.125 across and 0.5 / 2 = 0.25 in depth.
  wall->transform()->SetLocalScale({4, 4, 2});
  RaycastBullet* hole = Bullet({0, 0, 0});
  hole->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  Application::Step();
  ASSERT_EQ(hole->transform()->parent(), wall->transform());
  EXPECT_TRUE(Vector3::Distance(hole->transform()->lossyScale(), {0.5f, 0.5f, 0.5f}) < 1e-4f);
  EXPECT_TRUE(Vector3::Distance(hole->transform()->up(), Vector3::up()) < 1e-4f) << "no random roll";
}

TEST_F(RaycastBulletTest, ALooseBodyIsPushedByTheForceDividedByTheTimeScale) {
  struct Case {
    float timeScale;
    float speed;  // after one fixed step of 0.02 s with a mass of 1
  };
  // At half speed on an unchanged fixed step the fixed-step factor is 2: the push stays the same.
  // Frozen time pushes nothing (rather than with a force of 0 / 0).
  for (Case c : {Case{1, 2}, Case{0.5f, 2}, Case{0, 0}}) {
    SCOPED_TRACE(c.timeScale);
    GameObject* crate = Box("Crate", {0, 0, 10}, {1, 1, 1});
    engine::Rigidbody* body = gameplay_test::Floating(crate);
    Bullet({0, 0, 0});
    // Set for the firing frame alone, as that is when the force is worked out. Normal speed
    // returns before the step that moves the crate.
    engine::Time::SetTimeScale(c.timeScale);
    Application::Step();  // the bullet fires
    engine::Time::SetTimeScale(1);
    Application::Step();  // one fixed step takes the push
    EXPECT_TRUE(std::isfinite(body->velocity().z));
    // A force F on a mass of 1 gives a speed of F * 0.02 after one step, so a speed of 2 means a
    // force of 100.
    EXPECT_NEAR(body->velocity().z, c.speed, 1e-3f);
    // The next case puts its crate in the same place, so this one has to go first.
    engine::Object::DestroyImmediate(crate);
  }
}

TEST_F(RaycastBulletTest, WithoutReceiversOnlyTheMessageCarriesTheDamage) {
  GameObject* target = Box("Target", {0, 0, 10}, {4, 4, 1});
  auto* probe = target->AddComponent<gameplay_test::MessageProbe>();
  Bullet({0, 0, 0});
  Application::Step();
  EXPECT_TRUE(probe->damages.empty());
  // The first bullet shows that the default keeps the message back. The flag is changed after
  // creation yet still in time, because the shot waits for the next Step.
  Bullet({1, 0, 0})->DamageReceiversOnly = false;
  Application::Step();
  EXPECT_EQ(probe->damages, std::vector<float>{1.0f});
}

TEST_F(RaycastBulletTest, AHitOnANoDecalLayerShowsNoHoleAndGoesAfterItsSound) {
  // The last argument puts the box on layer 5, which the bullet lists below as taking no decals.
  Box("Glass", {0, 0, 10}, {4, 4, 1}, 5);
  RaycastBullet* bullet = Bullet({0, 0, 0});
  bullet->NoDecalLayers = {5};
  bullet->ImpactSounds = {gameplay_test::Clip("Clink", 1.2f)};
  // Equal limits leave no random pitch, so the clip lasts its full 1.2 s.
  bullet->ImpactSoundPitch = {1, 1};
  Application::Step();
  const engine::Ref<RaycastBullet> alive(bullet);
  auto* renderer = bullet->GetComponent<engine::Renderer>();
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(Registered(bullet->gameObject()));
  Application::StepSeconds(1.5f);
  EXPECT_TRUE(alive) << "the sound was still playing at the first check";
  // The clip ended at 1.2 s, but the bullet goes only at a later check, which has come by 1.5 +
  // 1.0 = 2.5 s.
  Application::StepSeconds(1.0f);
  EXPECT_FALSE(alive);
}

TEST_F(RaycastBulletTest, APooledBulletFiresAgainWhenEnabled) {
  GameObject* target = Box("Target", {0, 0, 10}, {4, 4, 1});
  auto* receiver = target->AddComponent<gameplay::DamageReceiver>();
  receiver->FullHealth = receiver->RemainingHealth = 10;
  GameObject* shooter = GameObject::Create("Shooter");
  RaycastBullet* bullet = Bullet({0, 0, 0}, shooter->transform());
  Application::Step();
  ASSERT_EQ(receiver->RemainingHealth, 9.0f);
  bullet->gameObject()->SetActive(false);
  // The first hit made the bullet a child of the target, so it must be detached before it is
  // placed for the next shot.
  bullet->transform()->SetParent(nullptr);
  bullet->transform()->SetPositionAndRotation({1, 0, 0}, engine::Quaternion::identity());
  bullet->gameObject()->SetActive(true);
  // Read without a Step in between: a bullet that is enabled again fires at once, unlike a new
  // one, which waits for the next frame.
  EXPECT_EQ(receiver->RemainingHealth, 8.0f);
}

}  // namespace raycast_bullet_test
