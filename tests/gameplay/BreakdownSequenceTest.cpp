/*
 * Checks a breakdown that the player's extra action sets off: the lamp drops and fades, the
 * generator's hum sinks, a quake starts, and Die goes out three seconds later. SetUp builds a
 * player with a hub, a lamp with a pulsing bulb, and a generator carrying the sequence next to a
 * probe that records Die. The tests send the action through the hub, step the time on and read the
 * effects from the objects kept by the fixture.
 */
#include "gameplay/world/BreakdownSequence.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/GameplayScene.h"
#include "support/EngineTest.h"

namespace breakdown_sequence_test {

using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::Time;
using engine::Vector3;
using gameplay::BreakdownSequence;

class BreakdownSequenceTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* player = GameObject::Create("Player");
    hub_ = player->AddComponent<framework::FirstPersonEventHub>();
    player_audio_ = player->AddComponent<engine::AudioSource>();
    lamp_ = GameObject::Create(BreakdownSequence::kLampName);
    lamp_->transform()->SetLocalPosition(kRest);
    auto* renderer = lamp_->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(new engine::Material());
    material_ = renderer->material();
    material_->SetColor(kRestColor);
    auto* bulb = GameObject::Create("Bulb");
    bulb->transform()->SetParent(lamp_->transform(), false);
    bulb->AddComponent<engine::Light>();
    pulse_ = bulb->AddComponent<gameplay::LightPulse>();
    auto* generator = GameObject::Create("Generator");
    // The generator stays off until its hum, probe and sound are in place, so the sequence is
    // first enabled with everything it uses already there, including the lamp made above under the
    // name it looks for.
    generator->SetActive(false);
    hum_ = generator->AddComponent<engine::AudioSource>();
    probe_ = generator->AddComponent<gameplay_test::MessageProbe>();
    sequence_ = generator->AddComponent<BreakdownSequence>();
    sequence_->BreakdownSound = gameplay_test::Clip("breakdown", 1);
    generator->SetActive(true);
  }

  // The rest height is not zero, so a lamp put back to its rest place can't be mistaken for one
  // reset to the origin.
  static constexpr Vector3 kRest{0, 3, 0};
  static constexpr Color kRestColor{1, 0.9f, 0.6f, 1};
  framework::FirstPersonEventHub* hub_ = nullptr;
  engine::AudioSource* player_audio_ = nullptr;
  GameObject* lamp_ = nullptr;
  engine::Material* material_ = nullptr;
  gameplay::LightPulse* pulse_ = nullptr;
  engine::AudioSource* hum_ = nullptr;
  gameplay_test::MessageProbe* probe_ = nullptr;
  BreakdownSequence* sequence_ = nullptr;
};

TEST_F(BreakdownSequenceTest, TheExtraActionBreaksTheLampDownAndSendsDieThreeSecondsLater) {
  EXPECT_FLOAT_EQ(sequence_->PulseRestMax, 5);
  hub_->ExtraAction->Send();
  EXPECT_TRUE(sequence_->BrokenDown);
  EXPECT_NEAR(lamp_->transform()->localPosition().y, kRest.y - 0.02f, 1e-6f);
  ASSERT_EQ(player_audio_->oneShotHistory().size(), 1u);
  EXPECT_EQ(player_audio_->oneShotHistory()[0].get(), sequence_->BreakdownSound.get());
  ASSERT_TRUE(hub_->Quake->IsRunning());
  EXPECT_EQ(hub_->Quake->Argument().As<Vector3>(), Vector3(0.05f, 0.05f, 10));

  Application::StepSeconds(1);
  // Half of the resting maximum of 5 checked at the start.
  EXPECT_FLOAT_EQ(pulse_->MaxIntensity, 2.5f);
  EXPECT_NEAR(hum_->pitch(), 1 - 0.35f, 0.01f);
  // One second into the three, the red must be on its way down: under its rest value of 1 but
  // still above a fifth of it.
  EXPECT_LT(material_->color().r, kRestColor.r);
  EXPECT_GT(material_->color().r, kRestColor.r * 0.2f);
  hub_->ExtraAction->Send();  // within the three seconds: nothing
  EXPECT_EQ(player_audio_->oneShotHistory().size(), 1u);
  EXPECT_NEAR(lamp_->transform()->localPosition().y, kRest.y - 0.02f, 1e-6f);

  // Together with the first second this makes 3.1, just past the moment when Die is due.
  Application::StepSeconds(2.1f);
  ASSERT_EQ(probe_->dies.size(), 1u);
  EXPECT_NEAR(probe_->dies[0], 3, 0.02f);
  EXPECT_FALSE(sequence_->BrokenDown);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(BreakdownSequenceTest, ARepeatRunsTheWholeSequenceAgainAndOnlyTheNextEnableRestoresTheLamp) {
  hub_->ExtraAction->Send();
  Application::StepSeconds(3.1f);
  // Ended by hand, so that the quake found running below can only come from the second action.
  hub_->Quake->End();
  hub_->ExtraAction->Send();
  EXPECT_EQ(player_audio_->oneShotHistory().size(), 2u);
  EXPECT_TRUE(hub_->Quake->IsRunning());
  EXPECT_NEAR(lamp_->transform()->localPosition().y, kRest.y - 0.04f, 1e-6f);  // not put back
  // The second run must last its full three seconds too before another Die is recorded.
  Application::StepSeconds(3.1f);
  EXPECT_EQ(probe_->dies.size(), 2u);

  // Switching the component off and on is what brings the rest state back; the values are compared
  // exactly because they are restored, not faded towards.
  sequence_->SetEnabled(false);
  sequence_->SetEnabled(true);
  EXPECT_EQ(lamp_->transform()->localPosition(), kRest);
  EXPECT_EQ(material_->color(), kRestColor);
  EXPECT_EQ(hum_->pitch(), 1);
  EXPECT_EQ(hum_->volume(), 1);
  EXPECT_EQ(pulse_->MaxIntensity, 5);
}

TEST_F(BreakdownSequenceTest, WithoutAReceiverOfDieTheDeathMessageIsAnErrorLine) {
  // The probe goes before the action is sent, so nothing on the generator takes Die when it falls
  // due. The run must still finish and clear BrokenDown.
  GameObject::DestroyImmediate(probe_);
  hub_->ExtraAction->Send();
  Application::StepSeconds(3.1f);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_FALSE(sequence_->BrokenDown);
}

}  // namespace breakdown_sequence_test
