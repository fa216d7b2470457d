/*
 * Plays a projectile effect through its config component by hand: the tests set mode, delays and
 * switch lists, step a frame, call OnCollision themselves in place of a mover, then let simulated
 * seconds pass. What they read back is whether objects are active or still exist, where the list
 * cursors stand and in what order the events arrived. Settings go in before the first step,
 * because some delays count from the start and not from a report. The last test leaves timing
 * aside and checks how a script in the hierarchy finds its config.
 */
#include "effects/EffectScene.h"
#include "effects/config/ProjectileEffectConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace effects_test {

using effects::EffectCollisionHandler;
using effects::EffectCollisionInfo;
using effects::FindEffectConfig;
using effects::ProjectileEffectConfig;
using engine::Application;
using engine::GameObject;

class ProjectileEffectConfigTest : public EffectTest {
 protected:
  ProjectileEffectConfig* config_ = nullptr;
  std::vector<std::string> events_;

  // Both events write to the same list, so a test can assert their order relative to each other
  // and not just their counts. The second handler keeps the raw config pointer and asks for the
  // active flag inside the callback: "late" would mean the object was already off when Deactivated
  // was raised.
  void Listen(ProjectileEffectConfig* config) {
    config->Collided += EffectCollisionHandler::Lambda(
        [this](engine::Object*, const EffectCollisionInfo& info) {
          events_.push_back(info.hit.transform() ? "hit" : "empty");
        });
    config->Deactivated += effects::EffectDeactivationHandler::Lambda([this, config](engine::Object*) {
      events_.push_back(config->gameObject()->activeSelf() ? "deactivating" : "late");
    });
  }
};

TEST_F(ProjectileEffectConfigTest, ModeZeroDeactivatesOncePerActivation) {
  config_ = Effect("Bolt");
  config_->afterCollision = 0;
  config_->deactivateDelay = 1;
  Listen(config_);
  Application::Step();
  // Two reports in the same frame both reach the Collided subscribers, yet they lead to one
  // deactivation, hence two "empty" entries and a single "deactivating".
  config_->OnCollision({});
  config_->OnCollision({});
  Run(1.1f);
  EXPECT_FALSE(config_->gameObject()->activeSelf());
  // The subscribers hear of it while the effect is still on.
  EXPECT_EQ(events_, (std::vector<std::string>{"empty", "empty", "deactivating"}));

  // A second activation has to begin with nothing scheduled, or its first report would be ignored.
  // The delay then counts afresh: still on at 0.5 s, off at 1.1 s.
  config_->gameObject()->SetActive(true);
  EXPECT_FALSE(config_->deactivationScheduled());
  config_->OnCollision({});
  Run(0.5f);
  EXPECT_TRUE(config_->gameObject()->activeSelf());
  Run(0.6f);
  EXPECT_FALSE(config_->gameObject()->activeSelf());
  // Three entries from the first activation plus one "empty" and one "deactivating" from the
  // second.
  EXPECT_EQ(events_.size(), 5u);
}

TEST_F(ProjectileEffectConfigTest, DestructionModesCountFromTheirOwnMoment) {
  // Mode 2: from start, collision or not; a report only switches and tells.
  config_ = Effect("Mine");
  config_->afterCollision = 2;
  config_->destroyDelay = 1;
  Listen(config_);
  Application::Step();
  // The report comes halfway. Counted from the start the object goes at 1 s, so it is there at
  // 0.95 s and gone at 1.05 s; counted from the report it would have lasted until 1.5 s.
  Run(0.5f);
  config_->OnCollision({});
  EXPECT_EQ(events_, (std::vector<std::string>{"empty"}));
  // A Ref tests false once its object is destroyed, which a raw pointer could not tell.
  engine::Ref<GameObject> mine = config_->gameObject();
  Run(0.45f);
  EXPECT_TRUE(mine);
  Run(0.1f);
  EXPECT_FALSE(mine);

  // Mode 1: from each report; mode 3 and others: never.
  ProjectileEffectConfig* shot = Effect("Shot");
  shot->afterCollision = 1;
  shot->destroyDelay = 0.5f;
  ProjectileEffectConfig* glow = Effect("Glow");
  glow->afterCollision = 7;
  Application::Step();
  engine::Ref<GameObject> shot_object = shot->gameObject();
  engine::Ref<GameObject> glow_object = glow->gameObject();
  // Twice the shot's destroyDelay passes without a report and it survives, so mode 1 does not
  // count from the start.
  Run(1);
  EXPECT_TRUE(shot_object);
  shot->OnCollision({});
  glow->OnCollision({});
  Run(0.6f);
  EXPECT_FALSE(shot_object);
  EXPECT_TRUE(glow_object);
  EXPECT_TRUE(glow_object->activeSelf());
}

TEST_F(ProjectileEffectConfigTest, SwitchesRunInListOrderAsTheirDelaysFallDue) {
  config_ = Effect("Blast");
  GameObject* first = Child("First", config_->gameObject());
  GameObject* second = Child("Second", config_->gameObject());
  GameObject* spark = Child("Spark", config_->gameObject());
  // The delays time the calls, but the cursor picks the object. The call due at 0.5 s takes the
  // first entry, although 0.5 was given with the second; the call due at 2 s takes the second. The
  // checks therefore fall at 0.55, 1.05 and 2.05 s, and after the last entry the cursor is back at
  // 0.
  config_->AddSwitchOff(first, 2);
  config_->AddSwitchOff(second, 0.5f);
  config_->AddSwitchOn(spark, 1);
  // Enabling restores the prepared states: switch-off objects on, switch-on objects off.
  config_->gameObject()->SetActive(false);
  config_->gameObject()->SetActive(true);
  EXPECT_FALSE(spark->activeSelf());
  Application::Step();

  config_->OnCollision({});
  Run(0.55f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_FALSE(spark->activeSelf());
  Run(0.5f);
  EXPECT_TRUE(spark->activeSelf());
  Run(1);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(config_->switchOffCursor(), 0);
}

TEST_F(ProjectileEffectConfigTest, DeactivationCancelsPendingSwitchesAndResetsTheCursors) {
  config_ = Effect("Blast");
  GameObject* a = Child("A", config_->gameObject());
  GameObject* b = Child("B", config_->gameObject());
  GameObject* c = Child("C", config_->gameObject());
  config_->AddSwitchOff(a, 0.1f);
  config_->AddSwitchOff(b, 1);
  config_->AddSwitchOn(c, 1);
  Application::Step();
  config_->OnCollision({});
  // Just the 0.1 s call has come due, so the cursor stands at 1 and two calls are still waiting
  // when the object is switched off.
  Run(0.2f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(config_->switchOffCursor(), 1);

  config_->gameObject()->SetActive(false);
  EXPECT_EQ(config_->switchOffCursor(), 0);
  EXPECT_EQ(config_->switchOnCursor(), 0);
  EXPECT_FALSE(config_->IsInvoking());
  config_->gameObject()->SetActive(true);
  // Longer than both cancelled delays: a surviving call would turn b off or c on. That a is on
  // again comes from the activation, which restores it.
  Run(2);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(c->activeSelf());
}

TEST_F(ProjectileEffectConfigTest, FullListsRefuseAndDestroyedEntriesAreSkipped) {
  config_ = Effect("Crowd");
  std::vector<GameObject*> parts;
  for (int i = 0; i < ProjectileEffectConfig::kListCapacity; ++i) {
    parts.push_back(Child("Part" + std::to_string(i), config_->gameObject()));
    config_->AddSwitchOff(parts.back(), 0);
  }
  GameObject* extra = Child("Extra", config_->gameObject());
  // A refused entry leaves the count as it was. The switch-on list has its own room, so the same
  // object still fits there.
  EXPECT_THROW(config_->AddSwitchOff(extra, 0), engine::IndexOutOfRangeException);
  EXPECT_EQ(config_->switchOffCount(), ProjectileEffectConfig::kListCapacity);
  config_->AddSwitchOn(extra, 0);

  GameObject::DestroyImmediate(parts[0]);
  GameObject::DestroyImmediate(extra);
  // Called directly instead of waiting for the delays. The destroyed entry uses up its turn, which
  // moves the cursor to 1, and the next call reaches parts[1].
  config_->SwitchOffNext();
  EXPECT_EQ(config_->switchOffCursor(), 1);
  config_->SwitchOffNext();
  EXPECT_FALSE(parts[1]->activeSelf());
  config_->SwitchOnNext();
  // Reactivation goes through the lists again with destroyed entries in them, and must still
  // restore those that live without logging an error.
  config_->gameObject()->SetActive(false);
  config_->gameObject()->SetActive(true);
  EXPECT_TRUE(parts[1]->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ProjectileEffectConfigTest, TheLookupWalksUpThroughEachParentsHierarchy) {
  // A parentless script finds nothing, not even the config on its own object.
  ProjectileEffectConfig* own = Effect("Alone");
  EXPECT_EQ(FindEffectConfig(own->transform()), nullptr);

  // root ─┬─ Branch ─ Settings (config)
  //       └─ Arm ─ Script
  GameObject* root = GameObject::Create("Root");
  GameObject* branch = Child("Branch", root);
  GameObject* holder = Child("Settings", branch);
  auto* sibling_config = holder->AddComponent<ProjectileEffectConfig>();
  GameObject* script = Child("Script", Child("Arm", root));
  // Nothing under Arm holds a config, so the search moves up to Root and comes down the other
  // branch.
  EXPECT_EQ(FindEffectConfig(script->transform()), sibling_config);

  // A config nearer up wins over one further along; inactive objects are not searched.
  auto* near = script->transform()->parent()->gameObject()->AddComponent<ProjectileEffectConfig>();
  EXPECT_EQ(FindEffectConfig(script->transform()), near);
  // This also makes the script inactive in the hierarchy, since it sits below Arm; the lookup
  // still works from there and falls back to the config further away.
  near->gameObject()->SetActive(false);
  EXPECT_EQ(FindEffectConfig(script->transform()), sibling_config);
}

}  // namespace effects_test
