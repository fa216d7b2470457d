/*
 * Compares the debug HUD's labels, rectangle and text in drawing order, with expected lists for
 * several mixes of creatures, companions and player health. A test places disabled creature
 * behaviours under the object names the HUD exports, sets the player's health, then creates the
 * HUD, runs two frames and reads the Label calls of the last GUI pass. The final test leaves the
 * HUD aside and checks a behaviour that turns its object toward the player.
 */
#include "CreatureFixture.h"
#include "creatures/CreatureDebugHud.h"
#include "creatures/FollowerCreatureAI.h"
#include "creatures/PassiveCreatureAI.h"
#include "creatures/RangedCreatureAI.h"
#include "creatures/RoamingCreatureAI.h"
#include "creatures/TurnTowardTarget.h"
#include "engine/gui/GUIRecord.h"
#include "player/DamageableHealth.h"

namespace creatures_test {
namespace {

using creatures::CreatureDebugHud;
using engine::Application;
using engine::GameObject;
using engine::LogType;
using engine::Rect;
using engine::Vector3;

class CreatureDebugHudTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    health = player->AddComponent<player::DamageableHealth>();
  }

  // An object of that name with a creature behaviour that never starts, at that health.
  template <class T>
  static T* Creature(const char* name, float health) {
    auto* go = GameObject::Create(name);
    // While the object is inactive the new behaviour cannot start, which leaves time to disable it
    // and set its health. Activating first would let its start code run on an object that has no
    // model or agent.
    go->SetActive(false);
    auto* c = go->AddComponent<T>();
    c->SetEnabled(false);
    c->life.health = health;
    go->SetActive(true);
    return c;
  }

  static std::vector<std::pair<Rect, std::string>> Labels() {
    std::vector<std::pair<Rect, std::string>> labels;
    // The calls keep their drawing order, so the tests can compare whole lists or index into them.
    for (const engine::GUICall* call : engine::GUIRecord::LastPass().OfKind(engine::GUICallKind::Label))
      labels.emplace_back(call->rect, call->content.text);
    return labels;
  }

  static void Hud() {
    GameObject::Create("Hud")->AddComponent<CreatureDebugHud>();
    Application::StepFrames(2);
  }

  player::DamageableHealth* health = nullptr;
};

TEST_F(CreatureDebugHudTest, TheLabelsAtTheDefaultScreenWithEveryRole) {
  health->Health = 75;
  Creature<creatures::PassiveCreatureAI>(CreatureDebugHud::kFirstCreatureName, 40);
  Creature<creatures::RoamingCreatureAI>(CreatureDebugHud::kSecondCreatureName, 12.5f);
  Creature<creatures::FollowerCreatureAI>(CreatureDebugHud::kFirstCompanionName, 30);
  Hud();
  // 1280 x 720: whole-number quarters, halves, thirds, twelfths and tenths, float shares of 1.17,
  // 1.11 and 1.05.
  const Rect hint(106, 720 / 1.11f, 1280 / 1.05f, 72);
  // Fractions are cut off, not rounded: 1280 / 3 gives 426 and 1280 / 12 gives 106. The right-hand
  // labels start at 1280 - 150 = 1130.
  const std::vector<std::pair<Rect, std::string>> expected = {
      {Rect(1130, 10, 150, 50), "Creature health: 40"},
      {Rect(1130, 25, 150, 50), "Creature 2 health: 12.5"},
      {Rect(10, 10, 100, 50), "Health: 75"},
      {Rect(320, 720 / 1.17f, 640, 72), CreatureDebugHud::kAliveText},
      {hint, CreatureDebugHud::kPassiveCreatureText},
      {Rect(426, 10, 150, 50), "Follower health: 30"},
      {hint, CreatureDebugHud::kFollowerAliveText},
  };
  EXPECT_EQ(Labels(), expected);
}

TEST_F(CreatureDebugHudTest, WithoutCreaturesTheFirstHealthIsZeroAndADeadPlayerIsTold) {
  health->Health = 0;
  Hud();
  // The labels of the second creature, the companion and the role hints drop out with their
  // objects, which leaves three of the seven.
  const std::vector<std::pair<Rect, std::string>> expected = {
      {Rect(1130, 10, 150, 50), "Creature health: 0"},
      {Rect(10, 10, 100, 50), "Health: 0"},
      {Rect(320, 720 / 1.17f, 640, 72), CreatureDebugHud::kDeadText},
  };
  EXPECT_EQ(Labels(), expected);
}

TEST_F(CreatureDebugHudTest, EachKindOfCompanionHasItsOwnTexts) {
  struct Case {
    bool ranged;
    float health;
    std::string prefix;
    const char* text;
  };
  for (const Case& k : {Case{false, 0, "Follower health: 0", CreatureDebugHud::kFollowerDeadText},
                        Case{true, 20, "Companion health: 20", CreatureDebugHud::kRangedAliveText},
                        Case{true, 0, "Companion health: 0", CreatureDebugHud::kRangedDeadText}}) {
    GameObject* companion =
        k.ranged ? Creature<creatures::RangedCreatureAI>(CreatureDebugHud::kSecondCompanionName, k.health)->gameObject()
                 : Creature<creatures::FollowerCreatureAI>(CreatureDebugHud::kFirstCompanionName, k.health)->gameObject();
    health->Health = 10;
    Hud();
    auto labels = Labels();
    // Three labels come first: creature health, player health and the alive text. The companion
    // adds its health at index 3 and its hint at index 4.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[3].second, k.prefix);
    EXPECT_EQ(labels[4].second, k.text);
    // Both go at once, because a leftover HUD or companion would add labels to the next case and
    // break the count of five.
    engine::Object::DestroyImmediate(companion);
    engine::Object::DestroyImmediate(GameObject::Find("Hud"));
  }
}

TEST_F(CreatureDebugHudTest, TurnTowardTargetFacesThePlayerAtOnceAndWarnsEachFrameWithoutOne) {
  auto* sign = GameObject::Create("Sign");
  auto* turn = sign->AddComponent<creatures::TurnTowardTarget>();
  EXPECT_FLOAT_EQ(turn->turnSpeed, 600);
  PutPlayer({10, 0, 0});
  Application::Step();
  // The sign starts out facing +z, so this is a turn of 90 degrees in one frame. Read as degrees
  // per second, 600 would give just 10 degrees in 1/60 s.
  EXPECT_NEAR(Vector3::Angle(sign->transform()->forward(), Vector3(1, 0, 0)), 0, 0.01f);

  engine::Object::DestroyImmediate(player);
  engine::Quaternion before = sign->transform()->rotation();
  Application::StepFrames(3);
  // Comparing the whole list also shows that the earlier step, with a player present, logged no
  // warning.
  EXPECT_EQ(log.Texts(LogType::Warning),
            std::vector<std::string>(3, creatures::TurnTowardTarget::kNoPlayerWarning));
  EXPECT_EQ(sign->transform()->rotation(), before);
}

}  // namespace
}  // namespace creatures_test
