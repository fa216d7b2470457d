// The player's body as a level designer sets it up: a scene file with a first-person player whose
// body model carries the Animator, the bone chain, its materials and the ragdoll's bodies.

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/body/DeathRagdoll.h"
#include "gameplay/body/FirstPersonBodyAnimationDriver.h"
#include "gameplay/weapons/MeleeAttack.h"
#include "player/FirstPersonCamera.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <string>
#include <vector>

namespace body_scene_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;

// The melee attack's body, in reach of the test.
class ReachingMelee : public gameplay::MeleeAttack {
  LANTERN_OBJECT(ReachingMelee, gameplay::MeleeAttack)
 public:
  using MeleeAttack::Body;
};
LANTERN_REGISTER(ReachingMelee) {}

class BodySceneTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(engine::Time::fixedDeltaTime());
    ASSERT_TRUE(engine::SceneLoader::Load(lantern_test::TestsDir() / "gameplay/data/scenes/body_yard.json"));
    Application::StepSeconds(1);
    player_ = GameObject::Find("Player");
    body_ = GameObject::Find("Player/Body");
    ASSERT_NE(player_, nullptr);
    ASSERT_NE(body_, nullptr);
    hub_ = player_->GetComponent<framework::FirstPersonEventHub>();
    camera_ = GameObject::Find("Player/Camera")->GetComponent<player::FirstPersonCamera>();
    driver_ = body_->GetComponent<gameplay::FirstPersonBodyAnimationDriver>();
    ragdoll_ = body_->GetComponent<gameplay::DeathRagdoll>();
  }

  std::vector<std::string> ShownMaterials() const {
    std::vector<std::string> names;
    for (engine::Material* m : body_->GetComponent<engine::Renderer>()->sharedMaterials())
      names.push_back(m != nullptr ? m->name() : "none");
    return names;
  }
  bool RagdollOn() const {
    for (engine::Rigidbody* body : body_->GetComponentsInChildren<engine::Rigidbody>(true))
      if (body->isKinematic()) return false;
    return true;
  }

  lantern_test::ScopedAssetsFolder assets_{lantern_test::TestsDir() / "gameplay/data"};
  GameObject* player_ = nullptr;
  GameObject* body_ = nullptr;
  framework::FirstPersonEventHub* hub_ = nullptr;
  player::FirstPersonCamera* camera_ = nullptr;
  gameplay::FirstPersonBodyAnimationDriver* driver_ = nullptr;
  gameplay::DeathRagdoll* ragdoll_ = nullptr;
};

TEST_F(BodySceneTest, TheBodyWakesWithItsChainMaterialsAndRagdollOff) {
  EXPECT_EQ(log.ErrorCount(), 0);
  for (const auto& line : log.lines()) ADD_FAILURE() << "no line expected: " << line.text;
  ASSERT_NE(driver_, nullptr);
  ASSERT_NE(ragdoll_, nullptr);
  EXPECT_TRUE(driver_->SetupValid);
  ASSERT_EQ(driver_->BoneChain.size(), 3u);
  EXPECT_EQ(driver_->BoneChain[0]->name(), "Head");
  EXPECT_EQ(driver_->BoneChain[2]->name(), "Spine");
  EXPECT_EQ(ShownMaterials(), (std::vector<std::string>{"Body", "Hidden", "Arms"})) << "first person, no weapon";
  EXPECT_FALSE(RagdollOn());
  EXPECT_TRUE(GameObject::Find("Player/Body/Hips/Spine/Chest/Head/HeadHit")->GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(body_->GetComponent<engine::Animator>()->GetBool("GroundPose"));

  // The camera rides on the head, lifted and forward by the head offset.
  const Vector3 head = GameObject::Find("Player/Body/Hips/Spine/Chest/Head")->transform()->position();
  const Vector3 local = player_->transform()->InverseTransformPoint(head) - driver_->HeadCameraOffset;
  EXPECT_NEAR((camera_->transform()->localPosition() - local).magnitude(), 0, 1e-3f);

  // The melee attack takes the body for the body's position.
  auto* melee = GameObject::Find("Player/Camera")->AddComponent<ReachingMelee>();
  EXPECT_EQ(melee->Body(), body_->transform());
}

TEST_F(BodySceneTest, TheBodyAnswersTheLookPointUntilItsRagdollTakesOver) {
  // The body sits after the camera: it binds last and answers, with the camera's own point.
  EXPECT_TRUE(hub_->LookPoint->Get() == camera_->LookPoint());

  hub_->Dead->Begin();
  Application::StepSeconds(0.2f);
  ASSERT_TRUE(RagdollOn());
  EXPECT_FALSE(driver_->enabled());
  EXPECT_FALSE(body_->GetComponent<engine::Animator>()->enabled());
  EXPECT_EQ(ShownMaterials(), (std::vector<std::string>{"Hidden", "Hidden", "Hidden"}));
  // Detached, the body took the look point's getter with it; the camera does not bind again, so
  // the value reads its default while the player lies dead.
  EXPECT_TRUE(hub_->LookPoint->Get() == Vector3::zero());
  const Vector3 head = GameObject::Find("Player/Body/Hips/Spine/Chest/Head")->transform()->position();
  EXPECT_NEAR((camera_->transform()->position() - head).magnitude(), 0, 1e-4f);

  hub_->Dead->End();
  Application::Step();
  EXPECT_FALSE(RagdollOn());
  EXPECT_TRUE(driver_->enabled());
  EXPECT_TRUE(hub_->LookPoint->Get() == camera_->LookPoint());
  EXPECT_EQ(ShownMaterials(), (std::vector<std::string>{"Body", "Hidden", "Arms"}));
}

}  // namespace body_scene_test
