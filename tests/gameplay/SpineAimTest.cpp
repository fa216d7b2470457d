// The spine aim aligner turns its bone toward the weapon's aim while the body aims, adds the
// weapon's recoil per axis and otherwise rests; the view hints tell a third-person player what the
// body does not show.

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/TransformSpring.h"
#include "gameplay/BodyRig.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/body/BodyAnimatorParameters.h"
#include "gameplay/body/SpineAimAligner.h"
#include "gameplay/body/ViewModeHints.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "support/EngineTest.h"

#include <cmath>

namespace spine_aim_test {

using body_test_rig::BodyRig;
using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using gameplay::SpineAimAligner;
using gameplay::ViewModeHints;
using P = gameplay::BodyAnimatorParameters;

// Builds the body in two stages: components are added to a rig that is still asleep, then the rig
// wakes and a frame runs. Tests set the animator's pose flags and the probe's answers, and read
// the spine bone's world direction afterwards.
class SpineAimAlignerTest : public lantern_test::EngineTest {
 protected:
  // A third-person body aiming along +x, the aligner under its spine bone.
  void Wake(bool withWeapon = false) {
    rig_ = BodyRig::Begin(3);
    rig_.probe->aim = Vector3(1, 0, 0);
    rig_.probe->weaponIndex = 1;
    aim_ = body_test_rig::Child("Aim", rig_.bones[1], Vector3::zero());
    aligner_ = aim_->AddComponent<SpineAimAligner>();
    // With these axes an unturned bone faces +z, at right angles to the aim along +x, so a bone
    // that follows cannot be mistaken for one left alone.
    aligner_->BoneForwardAxis = Vector3(0, 0, 1);
    aligner_->BoneUpAxis = Vector3(0, 1, 0);
    if (withWeapon) {
      GameObject* arsenal = body_test_rig::Child("Arsenal", rig_.player, Vector3::zero());
      weapon_ = weapon_test_rig::WeaponRig::Child("Rifle", arsenal)->AddComponent<gameplay::HeldWeapon>();
      selector_ = rig_.player->AddComponent<gameplay::WeaponSelector>();
    }
    rig_.Wake();
    Application::Step();
    // Without a weapon there is no selector, and the body is ready after one frame.
    if (selector_ == nullptr) return;
    // The selector has to be awake before it can switch, hence the frame before this call.
    selector_->SwitchInstantly(1);
    Application::Step();  // the weapon starts, with its springs
  }

  engine::Transform* Spine() const { return rig_.bones[1]->transform(); }

  BodyRig rig_;
  GameObject* aim_ = nullptr;
  SpineAimAligner* aligner_ = nullptr;
  gameplay::HeldWeapon* weapon_ = nullptr;
  gameplay::WeaponSelector* selector_ = nullptr;
};

TEST_F(SpineAimAlignerTest, TheBoneFollowsTheAimOnlyWhileTheBodyAimsAWeapon) {
  struct Case {
    const char* name;
    bool attack, zoom, walk, reload;
    int weapon;
    bool follows;
  };
  // The bone follows when attack or zoom is set, walk and reload are not, and the weapon index is
  // above 0. The middle three rows each break one of these conditions while still attacking.
  const Case cases[] = {
      {"attacking", true, false, false, false, 1, true},
      {"zooming", false, true, false, false, 1, true},
      {"attacking while walking", true, false, true, false, 1, false},
      {"attacking while reloading", true, false, false, true, 1, false},
      {"attacking unarmed", true, false, false, false, 0, false},
      {"not aiming", false, false, false, false, 1, false},
  };
  Wake();
  // Ten degrees about z differs both from identity and from the turn given before each case, so
  // reaching it shows that this field was applied.
  const Quaternion rest = Quaternion::Euler(0, 0, 10);
  aligner_->RestLocalRotation = rest;
  EXPECT_EQ(aligner_->Bone(), Spine()) << "found by its name";
  for (const Case& c : cases) {
    rig_.animator->SetBool(P::kAttackPose, c.attack);
    rig_.animator->SetBool(P::kZoomPose, c.zoom);
    rig_.animator->SetBool(P::kWalkPose, c.walk);
    rig_.animator->SetBool(P::kReloadPose, c.reload);
    rig_.probe->weaponIndex = c.weapon;
    // The aligner is turned away before each case; otherwise a rest rotation left from an earlier
    // case would pass for one newly applied.
    aim_->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    Application::Step();
    const Vector3 facing = Spine()->forward();
    if (c.follows) {
      EXPECT_NEAR(facing.x, 1, 1e-3f) << c.name;
      EXPECT_TRUE(aligner_->AimForward() == Vector3(1, 0, 0)) << c.name;
    } else {
      EXPECT_NEAR(facing.z, 1, 1e-4f) << c.name << ": left to the animation";
      EXPECT_LT(Quaternion::Angle(aim_->transform()->localRotation(), rest), 0.01f) << c.name;
    }
  }
}

TEST_F(SpineAimAlignerTest, UnsetRotationsCountAsIdentity) {
  Wake();
  // The scene left RestLocalRotation and BoneRotationCorrection all zero.
  Application::Step();
  // An all-zero quaternion is no rotation at all, so this equality holds only if it is replaced
  // before use.
  EXPECT_TRUE(aim_->transform()->localRotation() == Quaternion::identity());
  rig_.animator->SetBool(P::kAttackPose, true);
  Application::Step();
  const Vector3 facing = Spine()->forward();
  // Normalizing an all-zero quaternion divides by zero, and the NaN would spread through the
  // product into the bone's direction.
  EXPECT_FALSE(std::isnan(facing.x));
  EXPECT_NEAR(facing.x, 1, 1e-3f);
}

TEST_F(SpineAimAlignerTest, TheWeaponsRecoilAddsToTheTurnPerAxis) {
  Wake(true);
  ASSERT_EQ(selector_->SelectedWeapon(), weapon_);
  ASSERT_NE(weapon_->RotationSpring(), nullptr);
  aligner_->RecoilRightFactor = 1;
  aligner_->RecoilUpFactor = 2;
  aligner_->RecoilForwardFactor = 3;
  rig_.animator->SetBool(P::kAttackPose, true);
  // Runs one alignment by hand for a given recoil and returns the bone's world rotation. No frame
  // passes, so neither the spring's own motion nor the animation can change the input between
  // setting it and reading the result.
  auto alignFrom = [&](const Vector3& recoil) {
    // Every run starts from the same pose; otherwise the turn from the previous recoil would be
    // the starting point of the next.
    Spine()->SetLocalRotation(Quaternion::identity());
    weapon_->RotationSpring()->State = recoil;
    aligner_->Align();
    return Spine()->rotation();
  };
  // The turn without recoil is the baseline. It must come before the table, whose axes are read
  // from the aligner as this run leaves it.
  const Quaternion aligned = alignFrom(Vector3::zero());
  struct Case {
    Vector3 recoil;
    float degrees;
    Vector3 axis;  // of the aligner's own frame after the alignment
  };
  // Each row kicks one axis by 10, and the factors 1, 2 and 3 turn that into 10, 20 and 30
  // degrees.
  const Case cases[] = {{{10, 0, 0}, 10, aim_->transform()->right()},
                        {{0, 10, 0}, 20, aim_->transform()->up()},
                        {{0, 0, 10}, 30, aim_->transform()->forward()}};
  for (const Case& c : cases) {
    const Quaternion recoiled = alignFrom(c.recoil);
    EXPECT_NEAR(Quaternion::Angle(recoiled, aligned), c.degrees, 0.01f) << c.degrees;
    // Taking out the baseline leaves only the recoil's turn. A rotation leaves its own axis in
    // place, so the dot product stays 1; ten degrees about a perpendicular axis would already
    // bring it down to about 0.985.
    const Vector3 turnedAxis = (recoiled * Quaternion::Inverse(aligned)) * c.axis;
    EXPECT_NEAR(Vector3::Dot(turnedAxis, c.axis), 1, 1e-4f) << "about its own axis, " << c.degrees;
  }
}

class ViewModeHintsTest : public lantern_test::EngineTest {
 protected:
  void Wake() {
    rig_ = BodyRig::Begin(3);
    hints_ = rig_.body->AddComponent<ViewModeHints>();
    rig_.Wake();
    Application::Step();
  }
  // Counts exact matches among the HUD texts the probe has collected, which pile up until a test
  // clears them.
  size_t Count(const char* hint) const {
    size_t n = 0;
    for (const auto& text : rig_.probe->hudTexts) n += text == hint ? 1 : 0;
    return n;
  }

  BodyRig rig_;
  ViewModeHints* hints_ = nullptr;
};

// The climb begins once and never ends here. The counts are read 0.1, 1.1 and 4.1 s in: the last
// would leave room for more than three hints a second apart, so it shows that the series stops at
// three.
TEST_F(ViewModeHintsTest, ClimbingInTheThirdPersonSendsTheHintThreeTimesASecondApartAndAgainAfterAViewSwitch) {
  Wake();
  rig_.hub->Climb->Begin();
  Application::StepSeconds(0.1f);
  EXPECT_EQ(Count(ViewModeHints::kClimbHint), 1u);
  Application::StepSeconds(1);
  EXPECT_EQ(Count(ViewModeHints::kClimbHint), 2u);
  Application::StepSeconds(3);
  EXPECT_EQ(Count(ViewModeHints::kClimbHint), 3u);

  rig_.probe->firstPerson = true;
  Application::StepSeconds(0.5f);
  EXPECT_EQ(Count(ViewModeHints::kClimbHint), 3u) << "not in the first person";
  // Returning to third person starts a new series within the same climb, so three earlier hints
  // and three new ones make six.
  rig_.probe->firstPerson = false;
  Application::StepSeconds(3);
  EXPECT_EQ(Count(ViewModeHints::kClimbHint), 6u);
  EXPECT_EQ(Count(ViewModeHints::kAttackHint), 0u);
}

TEST_F(ViewModeHintsTest, AttackingWithWeaponFourInTheThirdPersonSendsItsHintOncePerAttack) {
  Wake();
  struct Case {
    int weapon;
    bool firstPerson;
    size_t hints;
  };
  for (const Case c : {Case{4, false, 3}, Case{3, false, 0}, Case{4, true, 0}}) {
    // The probe keeps its texts from case to case, so each count needs an empty list.
    rig_.probe->hudTexts.clear();
    rig_.probe->weaponIndex = c.weapon;
    rig_.probe->firstPerson = c.firstPerson;
    rig_.hub->Attack->Begin();
    Application::StepSeconds(3);
    rig_.hub->Attack->End();
    // This frame lets the hints see that the attack is over before the next case begins another.
    Application::Step();
    EXPECT_EQ(Count(ViewModeHints::kAttackHint), c.hints) << c.weapon << (c.firstPerson ? " first person" : "");
  }
  // Pressed again, the hint comes again.
  rig_.probe->weaponIndex = 4;
  // The last case left the probe in first person, where no hint would come.
  rig_.probe->firstPerson = false;
  rig_.probe->hudTexts.clear();
  rig_.hub->Attack->Begin();
  Application::StepSeconds(3);
  EXPECT_EQ(Count(ViewModeHints::kAttackHint), 3u);
}

TEST_F(ViewModeHintsTest, WithoutTheFirstPersonHubTheHintsSwitchThemselvesOff) {
  auto* player = GameObject::Create("Player");
  // A plain player hub stands in place of the first-person one that the rig in the other tests
  // provides.
  player->AddComponent<framework::PlayerEventHub>();
  auto* hints = body_test_rig::Child("Body", player, Vector3::zero())->AddComponent<ViewModeHints>();
  Application::Step();
  EXPECT_FALSE(hints->enabled());
}

}  // namespace spine_aim_test
