/*
 * Drives StateComponent through its life on small object trees: gathering relatives, renderers and
 * audio sources, listening to a hub while enabled, switching named states down the tree,
 * deactivating once a sound ends and loading presets at run time. BaseProbe counts the calls and
 * messages that reach it, and the tests compare those counts. Components gather their references
 * when they wake, so several tests build the tree under an inactive object and activate it last.
 * Start, timers and sound progress only as the tests step frames.
 */
#include "framework/StateComponent.h"

#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/classlib/File.h"
#include "engine/physics/BoxCollider.h"
#include "framework/EventHub.h"
#include "framework/PresetLoader.h"
#include "framework/ActivityEvent.h"
#include "framework/AttemptEvent.h"
#include "framework/MessageEvent.h"
#include "framework/PropertyEvent.h"
#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace state_component_test {

using framework::StateComponent;
using ::testing::ElementsAre;

// The enable and disable overrides forward to StateComponent, so the base class still does its own
// work there. A probe that left this out would count correctly but change the behaviour under
// test.
class BaseProbe : public StateComponent {
  LANTERN_OBJECT(BaseProbe, StateComponent)
  float speed = 1;
  int inits = 0, refreshes = 0, enables = 0, disables = 0, pings = 0;
  void Init() override { ++inits; }
  void Refresh() override { ++refreshes; }
  void OnEnable() override {
    ++enables;
    StateComponent::OnEnable();
  }
  void OnDisable() override {
    ++disables;
    StateComponent::OnDisable();
  }
  // The hub's Ping event reaches this method by name, which is why it has to be registered as a
  // callable.
  void OnMessage_Ping() { ++pings; }
};
LANTERN_REGISTER(BaseProbe) {
  LANTERN_FIELD(speed);
  LANTERN_CALLABLE(OnMessage_Ping);
}

class ProbeEventHub : public framework::EventHub {
  LANTERN_OBJECT(ProbeEventHub, framework::EventHub)
  framework::HubEvent<framework::MessageEvent> Ping;
};
LANTERN_REGISTER(ProbeEventHub) { LANTERN_FIELD(Ping); }

class StateComponentTest : public lantern_test::EngineTest {
 protected:
  // The object is parented before it is returned, so components the caller then adds under an
  // inactive root sleep until that root is activated.
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->SetParent(parent->transform());
    return g;
  }
  template <typename T = BaseProbe>
  T* ProbeWithState(engine::GameObject* g, const std::string& state) {
    auto* p = g->AddComponent<T>();
    // The state must be in the list before the component wakes, so callers keep the object
    // inactive until this returns. The type name is written as BaseProbe whatever T is.
    p->States.Add(framework::ComponentState("BaseProbe", state));
    return p;
  }
};

TEST_F(StateComponentTest, AwakeCollectsChildrenSiblingsFamilyRenderersAndSources) {
  auto* root = engine::GameObject::Create("Root");
  root->SetActive(false);  // everything below wakes together
  auto* r = root->AddComponent<BaseProbe>();
  auto* rRenderer = root->AddComponent<engine::MeshRenderer>();
  auto* rSource = root->AddComponent<engine::AudioSource>();
  auto* c1 = Child(root, "C1");
  auto* p1 = c1->AddComponent<BaseProbe>();
  auto* p1b = c1->AddComponent<BaseProbe>();
  auto* c1Renderer = c1->AddComponent<engine::MeshRenderer>();
  auto* g = Child(c1, "G");
  auto* pg = g->AddComponent<BaseProbe>();
  auto* c2 = Child(root, "C2");
  // Switched off by itself, so it stays inactive when the root is activated. Its probe and its
  // source are still expected in the root's lists, because gathering includes inactive objects.
  c2->SetActive(false);
  auto* p2 = c2->AddComponent<BaseProbe>();
  auto* c2Source = c2->AddComponent<engine::AudioSource>();
  root->SetActive(true);

  // Unwraps the references to plain pointers, so that ElementsAre compares identity and order.
  auto refs = [](const auto& list) {
    std::vector<const engine::Object*> out;
    for (const auto& x : list) out.push_back(x.get());
    return out;
  };
  // Children stops at the nearest object with a state component on each branch: both probes on C1
  // count, while the one on G belongs to p1.
  EXPECT_THAT(refs(r->Children()), ElementsAre(p1, p1b, p2));
  EXPECT_THAT(refs(p1->Children()), ElementsAre(pg));
  EXPECT_THAT(refs(p1->Siblings()), ElementsAre(p1b));
  EXPECT_TRUE(r->Siblings().empty());
  // Family takes in the whole tree from the root down except the component itself, so p1 sees its
  // parent r and also p2 on the other branch.
  EXPECT_THAT(refs(p1->Family()), ElementsAre(r, p1b, pg, p2));
  EXPECT_THAT(refs(r->Renderers()), ElementsAre(rRenderer, c1Renderer));
  EXPECT_THAT(refs(r->AudioSources()), ElementsAre(rSource, c2Source));
  // The search goes downwards only: the root's source is not found from C1.
  EXPECT_THAT(refs(p1->AudioSources()), ElementsAre());
  EXPECT_FALSE(pg->Rendering());  // no renderers
  EXPECT_TRUE(r->Rendering());
  // The default state was created and appended.
  ASSERT_EQ(r->States.size(), 1u);
  EXPECT_EQ(r->States[0].Name, "Default");
  EXPECT_EQ(r->States[0].TypeName, "BaseProbe");
  EXPECT_EQ(r->DefaultState(), &r->States[0]);
  EXPECT_EQ(r->Audio(), rSource);
  // Audio looks at the component's own object, so the source on the root does not count for p1.
  EXPECT_EQ(p1->Audio(), nullptr);
  EXPECT_EQ(r->Collider(), nullptr);
  auto* box = root->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(r->Collider(), box);  // a missing collider is searched again on the next read
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(StateComponentTest, AComponentDisabledInTheSceneWarnsAtAwakeAndKeepsItsDefault) {
  auto* g = engine::GameObject::Create("Off");
  g->SetActive(false);
  auto* p = g->AddComponent<BaseProbe>();
  p->SetEnabled(false);
  g->SetActive(true);
  // Waking while disabled acts as a request to switch the default off, which is refused with a
  // warning.
  EXPECT_THAT(log.Texts(engine::LogType::Warning), ElementsAre("StateSwitcher: the default state can't be switched off"));
  EXPECT_TRUE(p->IsStateEnabled("Default"));
}

TEST_F(StateComponentTest, LifecycleInitOnceStartResetsHubAttachedWhileEnabled) {
  auto* root = engine::GameObject::Create("Player");
  auto* hub = root->AddComponent<ProbeEventHub>();
  auto* p = Child(root, "Body")->AddComponent<BaseProbe>();
  // The hub sits on the root and the probe on a child. The hub is already known on waking, before
  // the first frame, whereas Init has to wait for a frame.
  EXPECT_EQ(p->EventHub(), hub);
  EXPECT_EQ(p->inits, 0);
  // Three frames instead of one also show that neither Init nor the reset in Start runs again.
  engine::Application::StepFrames(3);
  EXPECT_EQ(p->inits, 1);
  EXPECT_TRUE(p->Initialised());
  EXPECT_EQ(p->refreshes, 2);  // awake switches the default on, start resets
  hub->Ping->Send();
  EXPECT_EQ(p->pings, 1);
  // Disabling detaches the probe from the hub, so the next Ping is lost to it and is not delivered
  // later: the count goes from 1 to 2 after enabling, not to 3.
  p->SetEnabled(false);
  hub->Ping->Send();
  EXPECT_EQ(p->pings, 1);
  p->SetEnabled(true);
  hub->Ping->Send();
  EXPECT_EQ(p->pings, 2);

  // Without a hub under the root, enabling and disabling do nothing.
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<BaseProbe>();
  lone->SetEnabled(false);
  EXPECT_EQ(lone->EventHub(), nullptr);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(StateComponentTest, RecursiveSetNamedStateGoesThroughParentsAndSkipsDisabledChildren) {
  auto* root = engine::GameObject::Create("Root");
  root->SetActive(false);
  auto* r = ProbeWithState(root, "Crouch");
  auto* c1 = Child(root, "C1");
  auto* p1 = ProbeWithState(c1, "Crouch");
  auto* pg = ProbeWithState(Child(c1, "G"), "Crouch");
  auto* off = ProbeWithState(Child(root, "Off"), "Crouch");
  auto* hiddenObject = Child(root, "Hidden");
  auto* hidden = ProbeWithState(hiddenObject, "Crouch");
  auto* plain = Child(root, "Plain");  // no state component: its subtree is not reached
  auto* deep = ProbeWithState(Child(plain, "Deep"), "Crouch");
  root->SetActive(true);
  // Disabled only after waking. A component that wakes disabled logs a warning about its default
  // state, and this test ends by expecting no warnings.
  off->SetEnabled(false);
  hiddenObject->SetActive(false);
  engine::Application::Step();

  // The third argument makes the call recurse. The fourth, false here, leaves out disabled
  // components and those on inactive objects.
  r->SetNamedState("Crouch", true, true, false);
  EXPECT_TRUE(r->IsStateEnabled("Crouch"));
  EXPECT_TRUE(p1->IsStateEnabled("Crouch"));
  EXPECT_TRUE(pg->IsStateEnabled("Crouch"));
  EXPECT_FALSE(off->IsStateEnabled("Crouch"));
  EXPECT_FALSE(hidden->IsStateEnabled("Crouch"));
  EXPECT_FALSE(deep->IsStateEnabled("Crouch"));

  r->SetNamedState("Crouch", true, true, true);
  EXPECT_TRUE(off->IsStateEnabled("Crouch"));
  EXPECT_TRUE(hidden->IsStateEnabled("Crouch"));
  EXPECT_FALSE(deep->IsStateEnabled("Crouch"));

  r->SetNamedState("Crouch", false);  // not recursive: only here
  EXPECT_FALSE(r->IsStateEnabled("Crouch"));
  EXPECT_TRUE(p1->IsStateEnabled("Crouch"));
  r->SetNamedState("Unknown", true, true, true);  // ignored at every level
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 0u);
}

class DeactivateTest : public StateComponentTest {
 protected:
  void SetUp() override {
    StateComponentTest::SetUp();
    object = engine::GameObject::Create("Flare");
    // Inactive while the renderer and the sound child are added, so that the probe finds both when
    // it wakes.
    object->SetActive(false);
    probe = object->AddComponent<BaseProbe>();
    renderer = object->AddComponent<engine::MeshRenderer>();
    sound = Child(object, "Sound")->AddComponent<engine::AudioSource>();
    // Each test starts the sound itself, or leaves it silent to check the immediate path.
    sound->SetPlayOnAwake(false);
    // 0.35 s at 44100 samples a second.
    sound->SetClip(engine::AudioClip::Create("bang", 15435, 1, 44100));
    object->SetActive(true);
  }
  // Steps frames until the object is inactive or `seconds` have passed; answers the time it took.
  float StepUntilInactive(float seconds) {
    // The time limit keeps the loop from running forever if the object never goes inactive. Time
    // moves in whole frames, so the result can exceed the limit by part of a frame.
    const float start = engine::Time::time();
    while (object->activeSelf() && engine::Time::time() - start < seconds) engine::Application::Step();
    return engine::Time::time() - start;
  }

  engine::GameObject* object = nullptr;
  BaseProbe* probe = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  engine::AudioSource* sound = nullptr;
};

TEST_F(DeactivateTest, HidesAtOnceAndDeactivatesAtTheFirstPollAfterTheSoundEnds) {
  sound->Play();
  engine::Application::Step();
  // The renderers go off within this call, but the object has to stay active while the sound
  // plays, so a timer polls every 0.1 s.
  probe->DeactivateAfterSound();
  EXPECT_FALSE(renderer->enabled());
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(probe->DeactivationTimer().Active());
  EXPECT_FLOAT_EQ(probe->DeactivationTimer().Interval(), 0.1f);
  // Each poll that still hears the sound schedules the next one.
  const int firstPoll = probe->DeactivationTimer().Id();
  // 0.15 s is past the first poll at 0.1 s and before the second at about 0.2 s. The 0.35 s sound
  // is still playing then, so the poll has set a new timer with another id.
  engine::Application::StepSeconds(0.15f);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(probe->DeactivationTimer().Active());
  EXPECT_NE(probe->DeactivationTimer().Id(), firstPoll);
  // The 0.15 s already stepped is added, so that the time counts from the DeactivateAfterSound
  // call.
  float took = 0.15f + StepUntilInactive(2.0f);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(sound->isPlaying());
  // The sound had 0.35 s less one frame to go; the poll that finds it silent comes within 0.1 s
  // and one frame of its end.
  EXPECT_GT(took, 0.3f);
  // The limit comes to about 0.483 s: the sound, one full poll interval and two frames.
  EXPECT_LT(took, 0.35f + 0.1f + 2.0f / 60.0f);
}

TEST_F(DeactivateTest, ALoopingSoundDoesNotDelayIt) {
  sound->SetLoop(true);
  sound->Play();
  engine::Application::Step();
  // A loop would never fall silent, so it is not waited for: the object goes inactive within the
  // call and no timer is started.
  probe->DeactivateAfterSound();
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(probe->DeactivationTimer().Active());
}

TEST_F(DeactivateTest, ActivateDuringTheWaitCancelsThePollAndLeavesTheRenderersHidden) {
  sound->Play();
  probe->DeactivateAfterSound();
  engine::Application::StepFrames(3);
  probe->Activate();
  EXPECT_FALSE(probe->DeactivationTimer().Active());
  // One second outlasts the 0.35 s sound and the next poll, so a poll that had survived Activate
  // would have deactivated the object by now.
  engine::Application::StepSeconds(1.0f);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FALSE(probe->Rendering());
}

TEST_F(DeactivateTest, ADestroyedComponentStopsPolling) {
  sound->Play();
  probe->DeactivateAfterSound();
  // Only the component goes; its object and the sound live on. The object is still active a second
  // later, so no poll acted for the destroyed probe.
  engine::Object::Destroy(probe);
  engine::Application::StepSeconds(1.0f);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DeactivateTest, WithSiblingsActivatesAllAndDeactivatesAfterSound) {
  auto* sibling = object->AddComponent<BaseProbe>();
  // The sibling was added after the probe woke, so the list gathered at that time lacks it.
  probe->CollectSiblings();
  probe->ActivateWithSiblings(false);
  EXPECT_FALSE(object->activeSelf());  // nothing plays
  // Taken after the object went inactive, so that the difference below covers the second call
  // alone.
  const int enables = sibling->enables;
  probe->ActivateWithSiblings(true);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(sibling->enables, enables + 1);  // the sibling's activation finds the object active already
}

TEST_F(StateComponentTest, SetObjectActiveOnAnActiveObjectRunsDisableAndEnable) {
  auto* g = engine::GameObject::Create("Lamp");
  auto* p = g->AddComponent<BaseProbe>();
  // The object is active already, so it is switched off and on again: one disable, and a second
  // enable after the one from AddComponent.
  StateComponent::SetObjectActive(g, true);
  EXPECT_EQ(p->disables, 1);
  EXPECT_EQ(p->enables, 2);
  StateComponent::SetObjectActive(g, false);
  // From inactive, a plain activation is enough. The pair of calls adds one disable and one
  // enable, not two of each.
  StateComponent::SetObjectActive(g, true);
  EXPECT_EQ(p->disables, 2);
  EXPECT_EQ(p->enables, 3);
}

TEST_F(StateComponentTest, RenderersAreCollectedAgainOnlyWhenTheFirstLeftTheTree) {
  auto* root = engine::GameObject::Create("Gun");
  auto* p = root->AddComponent<BaseProbe>();
  auto* model = Child(root, "Model");
  auto* first = model->AddComponent<engine::MeshRenderer>();
  // The renderer was added after the probe woke, so it has to be gathered by hand.
  p->CollectRenderers();
  auto* later = Child(root, "Flash")->AddComponent<engine::MeshRenderer>();
  p->RecollectRenderersIfMoved();
  EXPECT_EQ(p->Renderers().size(), 1u);  // the first is still below: nothing collected
  // Moving the first collected renderer out of the tree is what makes the next call gather again.
  // It then finds only the one on Flash.
  model->transform()->SetParent(nullptr);
  p->RecollectRenderersIfMoved();
  ASSERT_EQ(p->Renderers().size(), 1u);
  EXPECT_EQ(p->Renderers()[0].get(), later);
  // Works on the collected list, so the renderer that left the tree keeps its state.
  p->SetRendering(false);
  EXPECT_FALSE(later->enabled());
  EXPECT_TRUE(first->enabled());
}

TEST_F(StateComponentTest, PresetsLoadedAtRunTimeFromResources) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path assets = std::filesystem::temp_directory_path() /
                                       ("lantern_state_assets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "resources" / "presets");
  engine::File::WriteAllText(assets / "resources" / "presets" / "fast.txt", "ComponentType BaseProbe\nspeed 9\n");
  // Held in an optional so that the override can be ended by hand before remove_all deletes the
  // folder it points to.
  std::optional<lantern_test::ScopedAssetsFolder> folder(assets);

  auto* p = engine::GameObject::Create("Motor")->AddComponent<BaseProbe>();
  const int refreshes = p->refreshes;
  // The path is relative to the resources folder and leaves out the .txt extension.
  auto preset = p->LoadPresetFromResources("presets/fast");
  EXPECT_EQ(p->speed, 9.0f);
  EXPECT_EQ(preset->ComponentType(), &BaseProbe::StaticType());
  EXPECT_EQ(p->refreshes, refreshes + 1);
  // The loaded values have become the base, so a reset gives 9 and not the initial 1.
  p->ResetState();
  EXPECT_EQ(p->speed, 9.0f);
  p->LoadPresetFromResources("presets/none");
  EXPECT_THAT(log.Texts(engine::LogType::Error), ::testing::Contains("PresetLoader: can't find the preset 'presets/none'"));

  folder.reset();
  std::filesystem::remove_all(assets);
}

TEST_F(StateComponentTest, DeltaCountsFramesAtSixty) {
  engine::Application::Step();
  // A frame of 1/60 s gives 1 and one of 1/30 s gives 2, so amounts meant per frame at sixty can
  // be scaled by it.
  EXPECT_FLOAT_EQ(StateComponent::Delta(), engine::Time::deltaTime() * 60.0f);
  EXPECT_FLOAT_EQ(StateComponent::SmoothDelta(), engine::Time::smoothDeltaTime() * 60.0f);
}

}  // namespace state_component_test
