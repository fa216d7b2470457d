/*
 * Drives the trigger zones by handing colliders straight to their enter and exit handlers, then
 * looks at the objects they act on. The zones made by the fixture share one lamp, which starts
 * off, and one wall, which starts on, so a switch shows as both having flipped. Zones that remove
 * themselves are only gone after Application::Step(), so those tests hold a Ref to the zone's
 * object, step once and then ask whether it still exists.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "interaction/zones/EffectBehaviour.h"
#include "interaction/zones/PickupSoundTrigger.h"
#include "interaction/zones/SceneSwitches.h"
#include "interaction/zones/TeleportTrigger.h"
#include "interaction/zones/TriggerListActivator.h"
#include "interaction/zones/ZoneBehaviourToggle.h"
#include "interaction/zones/ZoneSwitch.h"
#include "InteractionFixture.h"
#include "progress/saved/GameTags.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zones_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using interaction::ZoneSwitch;

// The player and a rat (no player), each with a collider, and two objects for the zones to switch.
class ZonesTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* player = GameObject::Create("Player");
    // Apart from their names, this tag is the only thing that tells the player from the rat.
    player->SetTag(progress::GameTags::kPlayer);
    walker = player->AddComponent<engine::BoxCollider>();
    rat = GameObject::Create("Rat")->AddComponent<engine::BoxCollider>();
    lamp = GameObject::Create("Lamp");
    lamp->SetActive(false);
    wall = GameObject::Create("Wall");
  }

  // Puts a Zone on a new object and wires it to the shared lamp and wall. Zone needs showObject
  // and hideObject members. Several zones made in one test act on the same two objects, so call
  // Reset() between them.
  template <typename Zone>
  Zone* MakeZone(const char* name) {
    auto* zone = GameObject::Create(name)->AddComponent<Zone>();
    zone->showObject = lamp;
    zone->hideObject = wall;
    return zone;
  }
  // Restores the lamp and wall but leaves the zones alone, so whatever a zone remembers about
  // having fired survives.
  void Reset() const {
    lamp->SetActive(false);
    wall->SetActive(true);
  }
  // True only when both halves happened: the lamp shown and the wall hidden.
  bool Switched() const { return lamp->activeSelf() && !wall->activeSelf(); }

  engine::Collider* walker = nullptr;
  engine::Collider* rat = nullptr;
  GameObject* lamp = nullptr;
  GameObject* wall = nullptr;
};

TEST_F(ZonesTest, ZoneSwitchReappliesOnEveryEntry) {
  auto* zone = MakeZone<ZoneSwitch>("Hall");
  for (int entry = 0; entry < 3; ++entry) {
    // Without this, the second and third rounds would pass on the first entry's result.
    Reset();
    zone->OnTriggerEnter(walker);
    EXPECT_TRUE(Switched()) << entry;
  }
  EXPECT_TRUE(engine::Object::IsAlive(zone));
}

TEST_F(ZonesTest, OnceOnlyZonesSwitchOnceAndRemoveOrHideThemselves) {
  struct Case {
    const char* name;
    // The factories return the base type, so one loop can drive both classes.
    std::function<ZoneSwitch*()> make;
    bool destroyed;
  };
  const Case cases[] = {
      {"once", [&] { return MakeZone<interaction::ZoneSwitchOnce>("Once"); }, true},
      {"once, hide", [&] { return MakeZone<interaction::ZoneSwitchOnceHide>("Hide"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    ZoneSwitch* zone = c.make();
    // Taken before the zone fires: the raw zone pointer can't be used once the object is
    // destroyed, while the Ref then tests as false.
    engine::Ref<GameObject> zoneObject = zone->gameObject();
    zone->OnTriggerEnter(walker);
    EXPECT_TRUE(Switched());
    // The destroy is still pending in this frame: a second entry must not switch again.
    Reset();
    zone->OnTriggerEnter(walker);
    EXPECT_FALSE(Switched());
    Application::Step();
    EXPECT_EQ(!zoneObject, c.destroyed);
    // Only the hiding zone still has an object to ask; it must have switched that object off.
    if (!c.destroyed) {
      EXPECT_FALSE(zoneObject->activeSelf());
    }
  }
}

TEST_F(ZonesTest, OnlyTheRightWearerSetsAZoneOff) {
  auto* tagZone = MakeZone<interaction::TagZoneSwitchOnce>("Tagged");
  // The player doesn't set off this zone; only the crate carrying kZoneTag does.
  tagZone->OnTriggerEnter(walker);
  EXPECT_FALSE(Switched());
  auto* box = GameObject::Create("Crate");
  box->SetTag(interaction::TagZoneSwitchOnce::kZoneTag);
  tagZone->OnTriggerEnter(box->AddComponent<engine::BoxCollider>());
  EXPECT_TRUE(Switched());

  // From here on the rat enters every zone. All of them aim at the lamp or the wall, so the few
  // checks at the end cover them together: the lamp for the switches, the list and the toggle, the
  // wall's parent for the reparenting.
  Reset();
  MakeZone<ZoneSwitch>("Hall")->OnTriggerEnter(rat);
  MakeZone<interaction::ZoneSwitchOnce>("Once")->OnTriggerEnter(rat);
  auto* list = GameObject::Create("List")->AddComponent<interaction::TriggerListActivator>();
  list->objects = {lamp};
  list->OnTriggerEnter(rat);
  auto* reparent = GameObject::Create("Lift")->AddComponent<interaction::TriggerReparent>();
  reparent->child = wall;
  reparent->newParent = lamp;
  reparent->OnTriggerEnter(rat);
  auto* toggle = GameObject::Create("Fog")->AddComponent<interaction::ZoneBehaviourToggle>();
  toggle->zoneObject = lamp;
  toggle->OnTriggerEnter(rat);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(wall->transform()->parent(), nullptr);
  EXPECT_FALSE(toggle->inside);
}

TEST_F(ZonesTest, BehaviourToggleFollowsThePlayerInAndOut) {
  auto* effect = GameObject::Create("View")->AddComponent<interaction::EffectBehaviour>();
  effect->SetEnabled(false);
  auto* toggle = GameObject::Create("Fog")->AddComponent<interaction::ZoneBehaviourToggle>();
  // The toggle is given the object, not the behaviour, and has to reach the behaviour through it.
  toggle->behaviourObject = effect->gameObject();
  toggle->zoneObject = lamp;
  toggle->OnTriggerEnter(walker);
  EXPECT_TRUE(toggle->inside && effect->enabled() && lamp->activeSelf());
  toggle->OnTriggerExit(walker);
  // Joined with ||, so one thing left on is enough to fail; the entry check above uses && because
  // there all three must be on.
  EXPECT_FALSE(toggle->inside || effect->enabled() || lamp->activeSelf());
}

TEST_F(ZonesTest, ListActivatorAndReparentActThenRemoveThemselvesWhenAsked) {
  for (bool destroyAfter : {true, false}) {
    SCOPED_TRACE(destroyAfter);
    auto* list = GameObject::Create("List")->AddComponent<interaction::TriggerListActivatorB>();
    // The null in the middle must be skipped without ending the walk: the wall comes after it and
    // still has to be activated.
    list->objects = {lamp, nullptr, wall};
    list->activeValue = true;
    list->destroyAfter = destroyAfter;
    wall->SetActive(false);
    auto* reparent = GameObject::Create("Lift")->AddComponent<interaction::TriggerReparent>();
    reparent->child = wall;
    reparent->newParent = lamp;
    reparent->destroyAfter = destroyAfter;
    list->OnTriggerEnter(walker);
    reparent->OnTriggerEnter(walker);
    EXPECT_TRUE(lamp->activeSelf() && wall->activeSelf());
    EXPECT_EQ(wall->transform()->parent(), lamp->transform());
    // A null parent means the top level, so a second entry detaches the wall again. Only the
    // surviving trigger gets that second entry; the other is already waiting to be destroyed.
    reparent->newParent = nullptr;
    engine::Ref<GameObject> listObject = list->gameObject();
    engine::Ref<GameObject> liftObject = reparent->gameObject();
    if (!destroyAfter) reparent->OnTriggerEnter(walker);
    Application::Step();
    EXPECT_EQ(static_cast<bool>(listObject), !destroyAfter);
    EXPECT_EQ(static_cast<bool>(liftObject), !destroyAfter);
    if (!destroyAfter) {
      EXPECT_EQ(wall->transform()->parent(), nullptr);
    }
    // After the destroying round the wall still hangs under the lamp. Detaching it makes the next
    // round prove its own reparenting.
    wall->transform()->SetParent(nullptr);
  }
}

TEST_F(ZonesTest, TeleportArrivesWithoutFiringTheDestinationWhichNeverSendsOn) {
  auto* a = GameObject::Create("A")->AddComponent<interaction::TeleportTrigger>();
  auto* b = GameObject::Create("B")->AddComponent<interaction::TeleportTrigger>();
  // The two point at each other, so without the lock on arrival the player would be sent straight
  // back.
  a->destination = b;
  b->destination = a;
  b->transform()->SetPosition({10, 0, 5});
  a->soundSource = GameObject::Create("Hum")->AddComponent<engine::AudioSource>();
  a->teleportSound = engine::AudioClip::Create("whoosh", 44100, 1, 44100);
  a->OnTriggerEnter(walker);
  EXPECT_EQ(walker->transform()->position(), Vector3(10, 0, 5));
  // The sender sets the lock on the destination, not on itself.
  EXPECT_TRUE(b->arrivalLock);
  EXPECT_TRUE(a->soundSource->isPlaying());
  // Arriving inside B: B is locked and sends nobody back.
  b->OnTriggerEnter(walker);
  EXPECT_EQ(walker->transform()->position(), Vector3(10, 0, 5));
  // A itself is never locked: walking into it again sends the player again.
  walker->transform()->SetPosition({0, 0, 0});
  a->OnTriggerEnter(walker);
  EXPECT_EQ(walker->transform()->position(), Vector3(10, 0, 5));
  // Nor does anyone but the player travel.
  rat->transform()->SetPosition({1, 1, 1});
  a->OnTriggerEnter(rat);
  EXPECT_EQ(rat->transform()->position(), Vector3(1, 1, 1));
}

TEST_F(ZonesTest, PickupSoundTriggerKnocksThePropOnceAndGoes) {
  auto* prop = GameObject::Create("Vase");
  auto* source = prop->AddComponent<engine::AudioSource>();
  prop->AddComponent<engine::Rigidbody>();
  auto* trigger = GameObject::Create("Shelf")->AddComponent<interaction::PickupSoundTrigger>();
  // The audio source is the only link to the vase the trigger gets.
  trigger->knockTarget = source;
  trigger->knockSound = engine::AudioClip::Create("knock", 44100, 1, 44100);
  trigger->force = {0, 0, 3};
  trigger->OnTriggerEnter(rat);
  // The rat must not use up the single knock.
  EXPECT_FALSE(trigger->used);
  trigger->OnTriggerEnter(walker);
  // Both entries fall in the same frame, before the destroy takes effect, so it is the used flag
  // that must keep the history at one sound.
  trigger->OnTriggerEnter(walker);
  EXPECT_TRUE(trigger->used);
  EXPECT_EQ(source->oneShotHistory().size(), 1u);
  engine::Ref<GameObject> shelf = trigger->gameObject();
  Application::Step();
  EXPECT_FALSE(shelf);
}

TEST_F(ZonesTest, SwitchesAnswerTheUseMessage) {
  auto* setter = GameObject::Create("Door")->AddComponent<interaction::ActiveStateSetter>();
  setter->gameObject()->SendMessage(interaction::InteractionVocabulary::kUse);
  // With its fields left at their defaults, the setter switches off its own object.
  EXPECT_FALSE(setter->gameObject()->activeSelf());

  auto* target = GameObject::Create("Bell");
  target->AddComponent<interaction_test::MessageRecorder>();
  // The list is static and outlives a test, so earlier messages have to be cleared.
  interaction_test::MessageRecorder::received.clear();
  auto* sender = GameObject::Create("Rope")->AddComponent<interaction::MessageSender>();
  sender->receiver = target;
  sender->messageName = "Opened";
  // The use message makes the sender pass messageName on to its receiver, recorded as object name,
  // dot, message: "Bell.Opened".
  sender->gameObject()->SendMessage(interaction::InteractionVocabulary::kUse);
  // A name that no component answers must be dropped quietly: nothing recorded and no error
  // logged.
  sender->messageName = "NobodyAnswers";
  sender->Send();
  EXPECT_EQ(interaction_test::MessageRecorder::received, std::vector<std::string>{"Bell.Opened"});
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace zones_test
