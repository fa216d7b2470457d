/*
 * Tests the demo helpers: a browser that shows one effect prefab at a time, a cleanup trigger, a
 * pickup tester and a reader that sets a fader from a mesh's triangle count. The browser is driven
 * as a user would drive it, by finding a button in the last recorded GUI pass and clicking its
 * rectangle, so a step must have drawn the GUI before the first press. The pickup tests send key
 * presses through the input source and step the application around them. Objects expected to
 * vanish are held in Refs, which turn false on destruction.
 */
#include "effects/EffectScene.h"
#include "effects/config/PlayerTag.h"
#include "effects/decor/EffectTintChanger.h"
#include "effects/demo/EffectDemoBrowser.h"
#include "effects/demo/LookPickupTester.h"
#include "effects/demo/MeshTriangleReader.h"
#include "effects/demo/PlayerTriggerCleanup.h"
#include "effects/faders/MaterialFaders.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIRecord.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string>
#include <vector>

namespace effects_test {

using namespace effects;
using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::GUIRecord;
using engine::Vector3;

class EffectDemoBrowserTest : public EffectTest {
 protected:
  // Builds a browser with one prefab asset for each name. The prefabs are turned by 90 degrees so
  // that a clone with identity rotation proves the browser resets it, and the half-transparent
  // green lets the hue test see that alpha is kept. The host's height of 2 is the base for the
  // heights compared later. Kinds may be left empty.
  EffectDemoBrowser* Browser(const std::vector<std::string>& names, std::vector<int> kinds = {}) {
    GameObject* host = GameObject::Create("Browser");
    host->transform()->SetPosition(Vector3(0, 2, 5));
    auto* browser = host->AddComponent<EffectDemoBrowser>();
    browser->prefabKinds = std::move(kinds);
    for (const std::string& name : names) {
      GameObject* prefab = GameObject::CreateAsset(name);
      prefab->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
      auto* shared = new engine::Material();
      shared->SetColor(EffectTintChanger::kMainColor, Color(0, 1, 0, 0.5f));
      prefab->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
      prefab->AddComponent<engine::Light>();
      browser->effectPrefabs.emplace_back(prefab);
    }
    return browser;
  }

  // The caption must be in the last pass drawn. A failed lookup ends this helper alone, not the
  // test that called it.
  static void Press(const char* caption) {
    const engine::GUICall* button = GUIRecord::LastPass().Find(engine::GUICallKind::Button, caption);
    ASSERT_NE(button, nullptr);
    GUIRecord::Click(button->rect);
  }
};

TEST_F(EffectDemoBrowserTest, TheButtonsStepThroughTheListWrappingAtBothEnds) {
  auto* browser = Browser({"Spark", "Flame", "Frost"}, {0, 1, 2});
  Application::Step();
  ASSERT_NE(browser->currentEffect(), nullptr);
  EXPECT_EQ(browser->currentEffect()->name(), "Spark (Clone)");
  EXPECT_EQ(browser->currentEffect()->transform()->rotation(), engine::Quaternion::identity());
  EXPECT_NE(GUIRecord::LastPass().Find(engine::GUICallKind::Label, "Prefab name is \"Spark\""), nullptr);
  struct Step {
    const char* caption;
    const char* shown;
    float y;
  };
  // With the host at height 2, kind 0 stays at 2, kind 1 sits one unit lower and kind 2 sits 0.8
  // lower. Going back from the first entry reaches Frost, and going on from there wraps to Spark.
  const Step steps[] = {{EffectDemoBrowser::kPreviousCaption, "Frost (Clone)", 1.2f},
                        {EffectDemoBrowser::kNextCaption, "Spark (Clone)", 2},
                        {EffectDemoBrowser::kNextCaption, "Flame (Clone)", 1}};
  for (const Step& s : steps) {
    // Held before the press to show that the old clone is destroyed and not merely hidden.
    engine::Ref<GameObject> before = browser->currentEffect();
    Press(s.caption);
    Application::StepFrames(2);
    EXPECT_FALSE(before);
    ASSERT_NE(browser->currentEffect(), nullptr);
    EXPECT_EQ(browser->currentEffect()->name(), s.shown);
    EXPECT_NEAR(browser->currentEffect()->transform()->position().y, s.y, 1e-5f) << s.shown;
    EXPECT_EQ(GameObject::FindObjectsOfType<EffectDemoBrowser>().size(), 1u);
  }
}

TEST_F(EffectDemoBrowserTest, AnEmptyOrShortListShowsNothing) {
  auto* empty = Browser({});
  Application::Step();
  // Stepping either way through an empty list must leave nothing shown, though there is no entry
  // for an index to wrap to.
  empty->ChangeEffect(1);
  empty->ChangeEffect(-1);
  EXPECT_EQ(empty->currentEffect(), nullptr);
  auto* shortList = Browser({"Only"}, {});
  // Index 4 lies beyond the single entry, so nothing is shown at first. One ChangeEffect brings
  // the index back into range, and the prefab appears without a kind of its own.
  shortList->currentIndex = 4;
  Application::Step();
  EXPECT_EQ(shortList->currentEffect(), nullptr);
  shortList->ChangeEffect(1);
  ASSERT_NE(shortList->currentEffect(), nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(EffectDemoBrowserTest, TheHueWheelAndTheScreenDensitySetColoursAndScale) {
  struct Hue {
    float h;
    Color c;
  };
  // The whole part picks the segment and the rest blends within it: 2.5 is halfway through the
  // third, with blue full and green at 0.5. Values outside the six segments, such as 6 and -1,
  // give red.
  for (const Hue& c : {Hue{0, Color(1, 0, 0, 1)}, Hue{0.5f, Color(1, 0, 0.5f, 1)}, Hue{2.5f, Color(0, 0.5f, 1, 1)},
                       Hue{5.5f, Color(1, 0.5f, 0, 1)}, Hue{6, Color(1, 0, 0, 1)}, Hue{-1, Color(1, 0, 0, 1)}})
    EXPECT_EQ(EffectDemoBrowser::HueColor(c.h), c.c) << c.h;

  engine::Screen::SetDpi(326);
  auto* browser = Browser({"Spark"});
  Application::Step();
  // 326 / 200 = 1.63.
  EXPECT_NEAR(browser->guiScale(), 1.63f, 1e-6f);
  EXPECT_EQ(browser->labelStyle().fontSize(), 24);
  // The slider runs at 255 to a segment: 1530 / 255 = 6.
  browser->hueValue = 1530;  // hue 6 lies in no segment: red
  browser->ApplyHue();
  engine::Material* m = browser->currentEffect()->GetComponent<engine::Renderer>()->material();
  EXPECT_EQ(m->GetColor(EffectTintChanger::kMainColor), Color(1, 0, 0, 0.5f));
  // The light takes the whole material colour, with its alpha of 0.5.
  EXPECT_EQ(browser->currentEffect()->GetComponent<engine::Light>()->color(), Color(1, 0, 0, 0.5f));
  // Halfway through the fourth segment green is full and blue at 0.5. The alpha is still the
  // prefab's, so a second change does not wear it away.
  browser->hueValue = 255 * 3.5f;
  browser->ApplyHue();
  EXPECT_EQ(m->GetColor(EffectTintChanger::kMainColor), Color(0, 1, 0.5f, 0.5f));
}

TEST_F(EffectTest, PlayerTriggerCleanupRemovesItsListWhenThePlayerEnters) {
  GameObject* zone = Box("Zone", Vector3::zero());
  auto* cleanup = zone->AddComponent<PlayerTriggerCleanup>();
  engine::Ref<GameObject> a = GameObject::Create("A"), b = GameObject::Create("B");
  // The null entry stands between two real ones, so it must be skipped without ending the pass
  // over the list.
  cleanup->listedObjects = {a, nullptr, b};
  GameObject* stranger = Box("Stranger", Vector3(3, 0, 0));
  GameObject* player = Box("Player", Vector3(-3, 0, 0));
  player->SetTag(kPlayerTag);
  engine::Ref<GameObject> self = zone;
  // The handler is called directly, first with an untagged box, which must leave the list and the
  // zone alone.
  cleanup->OnTriggerEnter(stranger->GetComponent<engine::Collider>());
  Application::Step();
  EXPECT_TRUE(a && b && self);
  cleanup->OnTriggerEnter(player->GetComponent<engine::Collider>());
  // The step lets the deferred destruction happen. The zone goes along with its list.
  Application::Step();
  EXPECT_FALSE(a || b || self);
}

class LookPickupTest : public EffectTest {
 protected:
  // The tester looks from the main camera, so the tagged eye is made first. itemA and itemB are
  // the held forms, separate from the tagged items lying in the scene.
  void SetUp() override {
    EffectTest::SetUp();
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    tester_ = GameObject::Create("Tester")->AddComponent<LookPickupTester>();
    tester_->itemA = GameObject::Create("HeldA");
    tester_->itemB = GameObject::Create("HeldB");
  }

  // An item two units ahead of the eye.
  static GameObject* Item(const char* tag) {
    GameObject* item = Box(tag, Vector3(0, 0, 2), Vector3(0.5f, 0.5f, 0.5f));
    item->SetTag(tag);
    return item;
  }

  // The key is down for one frame and up for the next, so a second Tap of the same key counts as a
  // new press.
  static void Tap(engine::KeyCode key) {
    engine::Input::source().PressKey(key);
    Application::Step();
    engine::Input::source().ReleaseKey(key);
    Application::Step();
  }

  LookPickupTester* tester_ = nullptr;
};

TEST_F(LookPickupTest, PickingUpBHidesAAndKeyABringsABack) {
  engine::Ref<GameObject> a = Item(LookPickupTester::kItemTagA);
  Application::Step();
  EXPECT_TRUE(tester_->showHint);
  Tap(engine::KeyCode::E);
  EXPECT_FALSE(a);
  EXPECT_EQ(tester_->hasItemA, 1);
  EXPECT_TRUE(tester_->itemA->activeSelf());
  EXPECT_FALSE(tester_->showHint);

  // B is placed after A has been taken, as both would stand on the same spot and the look could
  // meet the wrong one.
  engine::Ref<GameObject> b = Item(LookPickupTester::kItemTagB);
  Tap(engine::KeyCode::E);
  EXPECT_FALSE(b);
  EXPECT_TRUE(tester_->showB && !tester_->showA);
  EXPECT_TRUE(tester_->itemB->activeSelf());
  EXPECT_FALSE(tester_->itemA->activeSelf());

  // A's held form returns although its scene object is gone, since the tester remembers that it
  // was picked up.
  Tap(engine::KeyCode::Alpha1);
  EXPECT_TRUE(tester_->showA && !tester_->showB);
  EXPECT_TRUE(tester_->itemA->activeSelf());
  EXPECT_FALSE(tester_->itemB->activeSelf());
}

TEST_F(LookPickupTest, AKeyForAnItemNotYetHeldOrAMissingHeldFormChangesNothingElse) {
  Tap(engine::KeyCode::Alpha2);
  EXPECT_FALSE(tester_->showB);
  // With the held form of A gone, picking up A still sets showA and must not log an error.
  GameObject::DestroyImmediate(tester_->itemA.get());
  Item(LookPickupTester::kItemTagA);
  Tap(engine::KeyCode::E);
  EXPECT_TRUE(tester_->showA);
  EXPECT_FALSE(tester_->itemB->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(EffectTest, MeshTriangleReaderSetsTheFaderFromItsParentsMeshSize) {
  struct Case {
    int triangles;
    bool readable;
    float expected;
  };
  // 200 triangles give 0.1, 400 leave the 7 set below in place, and 100 give 0. A mesh that cannot
  // be read gives 0 as well, even at a count that would otherwise give 0.1.
  const Case cases[] = {{200, true, 0.1f}, {400, true, 7}, {100, true, 0}, {200, false, 0}};
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("Body");
    auto* mesh = new engine::Mesh();
    mesh->SetVertices({Vector3::zero(), Vector3::right(), Vector3::up()});
    // Three indices make a triangle. They all point at vertex 0, as the count matters here and not
    // the shape.
    mesh->SetTriangles(std::vector<int>(static_cast<size_t>(c.triangles) * 3, 0));
    // Passing true gives up the readable copy, so this has to follow the vertices and triangles.
    if (!c.readable) mesh->UploadMeshData(true);
    parent->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    GameObject* child = Child("Fade", parent);
    // The child stays inactive while its components are added, so the reader starts up with the
    // fader present and its maxValue already 7.
    child->SetActive(false);
    auto* fader = child->AddComponent<MaterialFloatFader>();
    fader->maxValue = 7;
    child->AddComponent<MeshTriangleReader>();
    child->SetActive(true);
    Application::Step();
    EXPECT_NEAR(fader->maxValue, c.expected, 1e-6f) << c.triangles << (c.readable ? "" : " unreadable");
    GameObject::DestroyImmediate(parent);
  }
}

}  // namespace effects_test
