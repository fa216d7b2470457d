/*
 * Exercises how the named states of a component combine into its field values. Make wakes a probe
 * with a given state list and steps a frame; the tests then switch states by name and read speed
 * and count. List order decides: the default sits at the end as the base, enabled states nearer
 * the start override later ones field by field, and a blocked state stays on without contributing.
 * An accepted switch recombines the fields and calls Refresh, which the probe counts.
 */
#include "framework/StateSwitcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/TextAsset.h"
#include "framework/PresetLoader.h"
#include "framework/StateComponent.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace switcher_test {

using framework::ComponentState;
using framework::StateComponent;
using ::testing::ElementsAre;

// With two registered fields, a state that sets only one of them shows that values merge per field
// and not per state.
class SwitchProbe : public StateComponent {
  LANTERN_OBJECT(SwitchProbe, StateComponent)
  float speed = 1;
  int32_t count = 0;
  int refreshes = 0;  // run-time: not registered
  void Refresh() override { ++refreshes; }
};
LANTERN_REGISTER(SwitchProbe) {
  LANTERN_FIELD(speed);
  LANTERN_FIELD(count);
}

class SwitcherTest : public lantern_test::EngineTest {
 protected:
  // A text asset holding a preset for SwitchProbe.
  engine::TextAsset* Preset(const std::string& name, const std::string& lines) {
    // The first line names the component type the preset is for; the lines after it are pairs of
    // field and value.
    return new engine::TextAsset("ComponentType SwitchProbe\n" + lines, name);
  }
  // The blocks are positions in the component's state list, not names, so they depend on the order
  // in which a test lists its states.
  ComponentState State(const std::string& name, engine::TextAsset* asset = nullptr, std::vector<int32_t> blocks = {}) {
    ComponentState s("SwitchProbe", name, asset);
    s.StatesToBlock = std::move(blocks);
    return s;
  }
  // Woken with the given states, as a scene would give them.
  SwitchProbe* Make(framework::StateList states) {
    auto* g = engine::GameObject::Create("Probe");
    // Waking appends the default and checks names and block indices, so the list has to be in
    // place first. On an active object AddComponent would wake the probe with an empty list.
    g->SetActive(false);
    auto* p = g->AddComponent<SwitchProbe>();
    p->States = std::move(states);
    g->SetActive(true);
    engine::Application::Step();  // Start resets the states
    return p;
  }
  std::vector<std::string> Names(const SwitchProbe* p) {
    std::vector<std::string> names;
    for (size_t i = 0; i < p->States.size(); ++i) names.push_back(p->States[i].Name);
    return names;
  }
};

TEST_F(SwitcherTest, AStateNearerTheStartWinsAndTheDefaultComesBack) {
  auto* p = Make({State("A", Preset("a", "speed 10")), State("B", Preset("b", "speed 20\ncount 2"))});
  EXPECT_THAT(Names(p), ElementsAre("A", "B", "Default"));
  p->SetNamedState("A", true);
  // B is switched on last, yet A's 10 wins over B's 20: the position in the list decides, not the
  // order of switching.
  p->SetNamedState("B", true);
  EXPECT_EQ(p->speed, 10.0f);
  EXPECT_EQ(p->count, 2);  // only B sets it
  p->SetNamedState("A", false);
  EXPECT_EQ(p->speed, 20.0f);
  p->SetNamedState("B", false);
  EXPECT_EQ(p->speed, 1.0f);
  EXPECT_EQ(p->count, 0);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(SwitcherTest, EveryChangeRecombinesAndRefreshesEvenWithoutEffect) {
  auto* p = Make({State("A", Preset("a", "speed 10")), State("Empty")});
  const int before = p->refreshes;
  p->speed = 99;  // written by code, outside presets
  // The default is on already, but the call still recombines, which overwrites the 99 with the
  // base value 1.
  p->SetNamedState("Default", true);
  EXPECT_EQ(p->speed, 1.0f);
  EXPECT_EQ(p->refreshes, before + 1);
  p->SetNamedState("Empty", true);  // on, but it has no text: applies nothing
  EXPECT_EQ(p->speed, 1.0f);
  EXPECT_TRUE(p->IsStateEnabled("Empty"));
  p->SetNamedState("Nobody", true);  // unknown: ignored, no refresh
  EXPECT_FALSE(p->IsStateEnabled("Nobody"));
  // Two of the three calls were accepted, for Default and for Empty, hence two refreshes.
  EXPECT_EQ(p->refreshes, before + 2);
}

TEST_F(SwitcherTest, ABlockedStateStaysOnButDoesNotApply) {
  // The 1 is the position of B. Blocker has no text, so blocking is its only effect.
  auto* p = Make({State("Blocker", nullptr, {1}), State("B", Preset("b", "speed 20"))});
  p->SetNamedState("B", true);
  EXPECT_EQ(p->speed, 20.0f);
  p->SetNamedState("Blocker", true);
  EXPECT_EQ(p->speed, 1.0f);
  EXPECT_TRUE(p->IsStateEnabled("B"));
  // Counts the states that block this one at the moment; it is back to 0 once Blocker is off.
  EXPECT_EQ(p->States[1].BlockCount(), 1);
  p->SetNamedState("Blocker", false);
  EXPECT_EQ(p->speed, 20.0f);
  EXPECT_FALSE(p->States[1].Blocked());
}

TEST_F(SwitcherTest, DuplicateNamesWarnOnceAndOnlyTheFirstSwitches) {
  auto* p = Make({State("A", Preset("a1", "speed 10")), State("A", Preset("a2", "speed 30"))});
  EXPECT_THAT(log.Texts(engine::LogType::Warning),
              ElementsAre("StateSwitcher: SwitchProbe on 'Probe' has more than one state named 'A'; only the first can "
                          "be switched"));
  // The name is looked up from the start of the list, so the second A and its speed of 30 can't be
  // reached by name.
  p->SetNamedState("A", true);
  EXPECT_TRUE(p->States[0].Enabled());
  EXPECT_FALSE(p->States[1].Enabled());
  EXPECT_EQ(p->speed, 10.0f);
  // The duplicate was reported on waking; a reset doesn't report it again.
  p->ResetState();
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
}

TEST_F(SwitcherTest, SwitchingTheDefaultOffWarnsAndChangesNothing) {
  auto* p = Make({State("A", Preset("a", "speed 10"))});
  p->SetNamedState("A", true);
  // Taken after A is on, so an unchanged count shows that the refused switch neither recombined
  // nor refreshed.
  const int before = p->refreshes;
  p->SetNamedState("Default", false);
  EXPECT_THAT(log.Texts(engine::LogType::Warning), ElementsAre("StateSwitcher: the default state can't be switched off"));
  EXPECT_TRUE(p->IsStateEnabled("Default"));
  EXPECT_EQ(p->speed, 10.0f);
  EXPECT_EQ(p->refreshes, before);
}

TEST_F(SwitcherTest, ARunTimePresetLoadBecomesTheNewBase) {
  auto* p = Make({State("A", Preset("a", "count 4"))});
  // The preset names only speed, so count keeps its base of 0. A later adds its count of 4 on top
  // of the loaded 5.
  p->LoadPresetFromAsset(Preset("loaded", "speed 5"));
  EXPECT_EQ(p->speed, 5.0f);
  p->SetNamedState("A", true);
  EXPECT_EQ(p->speed, 5.0f);
  EXPECT_EQ(p->count, 4);
  p->ResetState();
  EXPECT_EQ(p->speed, 5.0f);  // not the scene's 1
  EXPECT_EQ(p->count, 0);
  // Loading changes the base values and adds no entry to the list.
  EXPECT_THAT(Names(p), ElementsAre("A", "Default"));
}

TEST_F(SwitcherTest, ResetLeavesOnlyTheDefaultOnWithItsBlocks) {
  // The 0 is the position of A, so this default blocks A. B blocks it too, which gives A two
  // blockers once B is on.
  ComponentState scenesDefault = State("Default", nullptr, {0});
  auto* p = Make({State("A", Preset("a", "speed 10")), State("B", Preset("b", "speed 20"), {0}), scenesDefault});
  p->SetNamedState("A", true);
  p->SetNamedState("B", true);
  EXPECT_EQ(p->speed, 20.0f);  // the default blocks A for as long as it is on: always
  p->ResetState();
  EXPECT_FALSE(p->IsStateEnabled("A"));
  EXPECT_FALSE(p->IsStateEnabled("B"));
  EXPECT_TRUE(p->IsStateEnabled("Default"));
  // B's block on A was released with B; the default's stays.
  EXPECT_THAT(p->States[0].BlockedBy(), ElementsAre(&p->States[2]));
  EXPECT_TRUE(p->States[1].BlockedBy().empty());
}

TEST_F(SwitcherTest, ABlockIndexOutsideTheListIsSkipped) {
  // Once the default is appended the list has three entries, so 5 is too large and -1 too small.
  // The scan goes on after a bad entry and still takes the 1, which is B.
  auto* p = Make({State("A", nullptr, {5, -1, 1}), State("B", Preset("b", "speed 20"))});
  EXPECT_THAT(log.Texts(engine::LogType::Warning),
              ElementsAre("StateSwitcher: Probe (SwitchProbe): state 'A' blocks state 5, which is not in the list; "
                          "that entry is skipped",
                          "StateSwitcher: Probe (SwitchProbe): state 'A' blocks state -1, which is not in the list; "
                          "that entry is skipped"));
  p->SetNamedState("B", true);
  p->SetNamedState("A", true);
  EXPECT_EQ(p->speed, 1.0f);  // the valid entry still blocks
  p->SetNamedState("A", false);
  EXPECT_EQ(p->speed, 20.0f);
}

TEST_F(SwitcherTest, DefaultStatesOfTheSceneMoveToTheEndAndTheEarlierOneIsTheDefault) {
  // The two defaults trade order on their way to the end: d2 lands at position 2 and d1, the
  // earlier one, in the last place as the base.
  auto* p = Make({State("A"), State("Default", Preset("d1", "speed 7")), State("B"), State("Default", Preset("d2", "speed 8"))});
  EXPECT_THAT(Names(p), ElementsAre("A", "B", "Default", "Default"));
  EXPECT_EQ(p->DefaultState(), &p->States[3]);
  EXPECT_EQ(p->DefaultState()->TextAsset->name(), "d1");
  // The other default is nearer the start but is not switched on, so its 8 does not override this.
  EXPECT_EQ(p->speed, 7.0f);  // a default state with a text applies its text
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);  // the second "Default" is a duplicate
}

TEST_F(SwitcherTest, ACopyOfTheComponentHasStatesOfItsOwn) {
  auto* p = Make({State("A", Preset("a", "speed 10"))});
  // The copied list already holds a default, so no second one is appended.
  auto* copy = engine::Object::Instantiate(p);
  ASSERT_NE(copy, nullptr);
  EXPECT_THAT(Names(copy), ElementsAre("A", "Default"));
  EXPECT_NE(&copy->States[0], &p->States[0]);
  copy->SetNamedState("A", true);
  EXPECT_EQ(copy->speed, 10.0f);
  EXPECT_EQ(p->speed, 1.0f);
  EXPECT_FALSE(p->IsStateEnabled("A"));
}

TEST_F(SwitcherTest, SceneFilesGiveTheStateList) {
  framework::StateList states;
  std::string error;
  // Only Name is needed: the first entry leaves out the type and the text, and a null TextAsset is
  // read as a null pointer.
  ASSERT_TRUE(engine::ReadFileForm(nlohmann::json::parse(R"([{"Name": "Crouch", "StatesToBlock": [1]},
                                                   {"Name": "Run", "TypeName": "FirstPersonMotor", "TextAsset": null}])"),
                                   states, nullptr, error))
      << error;
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].Name, "Crouch");
  EXPECT_THAT(states[0].StatesToBlock, ElementsAre(1));
  EXPECT_EQ(states[1].TypeName, "FirstPersonMotor");
  EXPECT_EQ(states[1].TextAsset, nullptr);
  EXPECT_EQ(engine::WriteFileForm(states)[0]["Name"], "Crouch");

  // An entry without a name fails the whole read, and the error gives its position counted from 0.
  EXPECT_FALSE(engine::ReadFileForm(nlohmann::json::parse(R"([{"TypeName": "X"}])"), states, nullptr, error));
  EXPECT_EQ(error, "state 0: expected an object with a \"Name\"");
  EXPECT_FALSE(
      engine::ReadFileForm(nlohmann::json::parse(R"([{"Name": "A", "StatesToBlock": "one"}])"), states, nullptr, error));
  EXPECT_EQ(states.size(), 2u);  // a bad list leaves the field as it was
}

}  // namespace switcher_test
