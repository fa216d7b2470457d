/*
 * Binds PropertyEvent getters and setters to component methods through an event hub and checks
 * what reads and writes do before, during and after a binding. The small components expose
 * OnGet_Health, OnSet_Health or both as callables; attaching one to the hub fills the matching
 * slots of the hub's Health event, which the tests then call. Each slot is bound on its own, so
 * two components can share one event, but detaching the holder of either slot resets both.
 */
#include "framework/PropertyEvent.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/EventHub.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>

namespace property_event_test {

using framework::EventHub;
using framework::HubEvent;
using framework::PropertyEvent;

class ValueHealthOwner : public engine::Behaviour {
  LANTERN_OBJECT(ValueHealthOwner, engine::Behaviour)
  float health = 50;
  float OnGet_Health() { return health; }
  // Negative writes are clamped, so Set(-5) leaves 0 here; a plain copy of the value would leave
  // -5.
  void OnSet_Health(float v) { health = v < 0 ? 0 : v; }
};
LANTERN_REGISTER(ValueHealthOwner) {
  LANTERN_CALLABLE(OnGet_Health);
  LANTERN_CALLABLE(OnSet_Health);
}

// Owns only the getter.
class ValueHealthReader : public engine::Behaviour {
  LANTERN_OBJECT(ValueHealthReader, engine::Behaviour)
  float OnGet_Health() { return 7; }
};
LANTERN_REGISTER(ValueHealthReader) { LANTERN_CALLABLE(OnGet_Health); }

// Owns only the setter.
class ValueHealthWriter : public engine::Behaviour {
  LANTERN_OBJECT(ValueHealthWriter, engine::Behaviour)
  float written = -1;
  // The field starts at -1, so finding a 3 in it shows that the write reached this method.
  void OnSet_Health(float v) { written = v; }
};
LANTERN_REGISTER(ValueHealthWriter) { LANTERN_CALLABLE(OnSet_Health); }

// An integer getter for a float value: refused by the hub.
class ValueWrongHealthType : public engine::Behaviour {
  LANTERN_OBJECT(ValueWrongHealthType, engine::Behaviour)
  int OnGet_Health() { return 1; }
};
LANTERN_REGISTER(ValueWrongHealthType) { LANTERN_CALLABLE(OnGet_Health); }

// The field name Health is what pairs this event with the OnGet_Health and OnSet_Health methods of
// an attached listener.
class ValueProbeHub : public EventHub {
  LANTERN_OBJECT(ValueProbeHub, EventHub)
  HubEvent<PropertyEvent<float>> Health;
};
LANTERN_REGISTER(ValueProbeHub) { LANTERN_FIELD(Health); }

class PropertyEventTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = engine::GameObject::Create("Player");
    hub = root->AddComponent<ValueProbeHub>();
  }
  engine::GameObject* root = nullptr;
  ValueProbeHub* hub = nullptr;
};

TEST_F(PropertyEventTest, NothingBoundReadsTheTypesZeroAndWritesNothing) {
  PropertyEvent<bool> flag("Flag");
  PropertyEvent<int> count("Count");
  PropertyEvent<engine::Vector2> look("Look");
  PropertyEvent<engine::Vector3> velocity("Velocity");
  PropertyEvent<engine::Value> platform("Platform");
  // With no setter bound the values are dropped, not kept in the event: the reads below still give
  // false and 0.
  flag.Set(true);
  count.Set(3);
  EXPECT_FALSE(flag.Get());
  EXPECT_EQ(count.Get(), 0);
  EXPECT_EQ(look.Get(), engine::Vector2(0, 0));
  EXPECT_EQ(velocity.Get(), engine::Vector3(0, 0, 0));
  EXPECT_FALSE(platform.Get().HasValue());
  EXPECT_EQ(velocity.ArgumentType().id, typeid(engine::Vector3));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PropertyEventTest, AnUnansweredFirstPersonStyleFlagReadsTrueAndComesBackTrue) {
  framework::TrueByDefaultPropertyEvent view("FirstPersonView");
  EXPECT_TRUE(view.Get());
  // The slot can be assigned directly, with neither a hub nor a listener involved.
  view.Get = framework::PropertyEventAccessor<bool>::Getter::Lambda([] { return false; });
  EXPECT_FALSE(view.Get());
  // A null target drops the lambda as well, and brings back this event's own default of true, not
  // the false of a plain bool event.
  view.Unregister(nullptr);
  EXPECT_TRUE(view.Get());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PropertyEventTest, TheOwnerAnswersGetAndSetAndDetachingRestoresTheDefaults) {
  auto* owner = root->AddComponent<ValueHealthOwner>();
  hub->AttachListener(owner);
  PropertyEvent<float>& health = *hub->Health;
  EXPECT_EQ(health.Get(), 50);
  health.Set(-5);  // what a write means is the owner's business
  EXPECT_EQ(owner->health, 0);
  health.Set(80);
  EXPECT_EQ(health.Get(), 80);
  hub->DetachListener(owner);
  EXPECT_EQ(health.Get(), 0);
  // This write reaches no owner any more, so health keeps the 80 from the last bound write.
  health.Set(10);
  EXPECT_EQ(owner->health, 80);
}

TEST_F(PropertyEventTest, DetachingTheSettersOwnerResetsTheGetterToo) {
  auto* reader = root->AddComponent<ValueHealthReader>();
  auto* writer = root->AddComponent<ValueHealthWriter>();
  hub->AttachListener(reader);
  hub->AttachListener(writer);
  EXPECT_EQ(hub->Health->Get(), 7);
  hub->Health->Set(3);
  EXPECT_EQ(writer->written, 3);
  // The writer holds only the setter slot, yet the reader's 7 goes too, although the reader was
  // never detached.
  hub->DetachListener(writer);
  EXPECT_EQ(hub->Health->Get(), 0);  // until the reader binds again
  hub->AttachListener(reader);
  EXPECT_EQ(hub->Health->Get(), 7);
}

TEST_F(PropertyEventTest, ALaterGetterReplacesTheFirstAndTheFirstsDetachLeavesIt) {
  auto* owner = root->AddComponent<ValueHealthOwner>();
  auto* reader = root->AddComponent<ValueHealthReader>();
  hub->AttachListener(owner);
  // The reader has no setter, so this attach takes over the getter slot alone.
  hub->AttachListener(reader);
  EXPECT_EQ(hub->Health->Get(), 7);
  hub->Health->Set(20);  // the setter is still the owner's
  EXPECT_EQ(owner->health, 20);
  hub->DetachListener(owner);  // still owns the setter: both slots reset
  EXPECT_EQ(hub->Health->Get(), 0);

  hub->AttachListener(owner);
  hub->AttachListener(reader);
  auto* other = root->AddComponent<ValueHealthReader>();
  // The getter passes from the first reader to this one, while the setter stays with the owner.
  // The first reader then holds no slot, so its detach has nothing to reset.
  hub->AttachListener(other);
  hub->DetachListener(reader);  // owns nothing any more: untouched
  // Both readers return 7, so only the target object can tell which one is bound.
  EXPECT_EQ(hub->Health->Get.TargetObject(), other);
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
}

TEST_F(PropertyEventTest, AGetterOfAnotherTypeIsRefusedWithOneErrorLine) {
  hub->AttachListener(root->AddComponent<ValueWrongHealthType>());
  EXPECT_EQ(log.ErrorCount(), 1);
  // The int is not converted: the read gives the default 0, not the 1 that the refused getter
  // would return.
  EXPECT_EQ(hub->Health->Get(), 0);
  EXPECT_EQ(hub->Health->Get.MethodName(), framework::EventBase::kDefaultGetterName);
}

}  // namespace property_event_test
