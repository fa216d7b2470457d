// The LOD demonstration: the presenter's object choice and forced levels, the orbit camera's
// limits and focus, the clickable parts and the respawn.

#include "LodTestScene.h"

#include "lod/demo/LodDemoController.h"
#include "lod/demo/LodDemoOrbitCamera.h"
#include "lod/demo/LodDemoRespawn.h"
#include "lod/demo/LodDemoSelectable.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"

namespace lod_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using lod::LodDemoController;
using lod::LodDemoOrbitCamera;
using lod::ScreenSizeLodSwitcher;

// Drives the demonstration the way a user would, through object selection, level choice, pointer
// events and input axes, and advances the engine frame by frame to let the components react. The
// fixture puts an orbit camera on the main camera, and the controller and the clickable parts act
// on that camera's focus and target. DemoObject gives its objects a part of the same name, which
// is what lets the focus pass from one to the next. Fields are filled in before the first step,
// because the components read them when they start.
class LodDemoTest : public LodTest {
 protected:
  void SetUp() override {
    LodTest::SetUp();
    camera = MainCamera();
    orbit = camera->gameObject()->AddComponent<LodDemoOrbitCamera>();
    // Placed before the first step and relied on by the respawn test, which measures distances
    // behind the camera from z = -10.
    camera->transform()->SetPosition(Vector3(0, 1, -10));
  }
  void TearDown() override {
    // The overrides sit in the shared input source, not in the fixture, so an axis left held would
    // go on steering the camera in the next test.
    for (const char* axis : {LodDemoOrbitCamera::kForwardAxis, LodDemoOrbitCamera::kSideAxis,
                             LodDemoOrbitCamera::kYawAxis, LodDemoOrbitCamera::kPitchAxis, LodDemoOrbitCamera::kZoomAxis})
      engine::Input::source().ClearAxisOverride(axis);
    LodTest::TearDown();
  }
  // A demonstration object with a part named "Wheel" carrying a switcher of that many thresholds.
  GameObject* DemoObject(const std::string& name, int thresholds) {
    GameObject* root = Drawn(name);
    GameObject* part = Drawn("Wheel", Vector3(1, 0, 0));
    part->transform()->SetParent(root->transform(), true);
    auto* switcher = part->AddComponent<ScreenSizeLodSwitcher>();
    // Runs one past the threshold count, because n thresholds separate n + 1 levels: one threshold
    // gives levels 0 and 1.
    for (int i = 0; i <= thresholds; ++i) switcher->levelMeshes.emplace_back(engine::BuiltinMeshes::Get(engine::PrimitiveType::Sphere));
    switcher->thresholds = Thresholds(std::vector<float>(thresholds, 0.1f));
    return root;
  }

  engine::Camera* camera = nullptr;
  LodDemoOrbitCamera* orbit = nullptr;
};

// Choice 0 returns the switchers to automatic, stored as -1, and a choice n above it forces level
// n - 1. Choice 3 thus asks for level 2: the extra switcher, with three thresholds, takes it,
// while the wheel has one threshold and stops at 1.
TEST_F(LodDemoTest, ControllerShowsOneObjectAndForcesLevelsOnItsSwitchers) {
  GameObject* a = DemoObject("A", 1);
  GameObject* b = DemoObject("B", 1);
  GameObject* c = DemoObject("C", 1);
  GameObject* extra = Drawn("Spoke", Vector3(0, 1, 0));
  extra->transform()->SetParent(c->transform(), true);
  auto* deep = extra->AddComponent<ScreenSizeLodSwitcher>();
  deep->levelMeshes.assign(4, engine::BuiltinMeshes::Get(engine::PrimitiveType::Cube));
  deep->thresholds = Thresholds({0.3f, 0.2f, 0.1f});
  auto* controller = GameObject::Create("Demo")->AddComponent<LodDemoController>();
  controller->demoObjects = {a, b, c};
  // The list is assigned before this step, in which the controller starts, raises the quality to
  // the last level and leaves only the first object active.
  engine::Application::Step();

  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(),
            static_cast<int>(engine::QualitySettings::names().size()) - 1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(orbit->homeObject.get(), a);

  controller->Select(2);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(c->activeSelf());
  auto* wheel = c->transform()->Find("Wheel")->gameObject()->GetComponent<ScreenSizeLodSwitcher>();
  controller->SetLodChoice(3);
  EXPECT_EQ(wheel->forcedLevel, 1) << "clamped to its threshold count";
  EXPECT_EQ(deep->forcedLevel, 2);
  // Forcing only sets a field; the switcher needs frames to run before its current level follows.
  engine::Application::StepFrames(10);
  EXPECT_EQ(deep->CurrentLevel(), 2);
  controller->SetLodChoice(0);
  EXPECT_EQ(wheel->forcedLevel, -1);
  EXPECT_EQ(deep->forcedLevel, -1);
}

// The focus is matched by name within the newly chosen object. Wheel on A leads to Wheel on B, and
// an object without such a part clears the focus instead of keeping one on a hidden object.
TEST_F(LodDemoTest, FocusCarriesOverToThePartOfTheSameName) {
  GameObject* a = DemoObject("A", 1);
  GameObject* b = DemoObject("B", 1);
  GameObject* plain = Drawn("Plain");
  auto* controller = GameObject::Create("Demo")->AddComponent<LodDemoController>();
  controller->demoObjects = {a, b, plain};
  engine::Application::Step();

  GameObject* wheelA = a->transform()->Find("Wheel")->gameObject();
  wheelA->AddComponent<lod::LodDemoSelectable>()->OnPointerClick();
  EXPECT_EQ(orbit->focusObject.get(), wheelA);
  EXPECT_EQ(orbit->shownLevel, wheelA->GetComponent<ScreenSizeLodSwitcher>()->CurrentLevel());
  EXPECT_GT(orbit->triangleTotal, 0);
  controller->Select(0);
  EXPECT_EQ(orbit->focusObject.get(), wheelA) << "the same object again keeps the focus";
  controller->Select(1);
  EXPECT_EQ(orbit->focusObject.get(), b->transform()->Find("Wheel")->gameObject());
  controller->Select(2);
  EXPECT_EQ(orbit->focusObject.get(), nullptr) << "no part of that name";
}

TEST_F(LodDemoTest, OrbitPitchAndTargetHeightStayWithinTheirLimits) {
  engine::Application::Step();
  auto& input = engine::Input::source();
  // Holding forward is what makes the pitch axis count here, as no mouse button is down.
  input.SetAxisOverride(LodDemoOrbitCamera::kForwardAxis, 1);
  input.SetAxisOverride(LodDemoOrbitCamera::kPitchAxis, 5);
  engine::Application::StepFrames(30);
  EXPECT_FLOAT_EQ(orbit->pitch, 40);
  input.SetAxisOverride(LodDemoOrbitCamera::kPitchAxis, -5);
  // Twice the frames of the upward run, since the pitch now has to cross from 40 to -40, a span of
  // 80.
  engine::Application::StepFrames(60);
  EXPECT_FLOAT_EQ(orbit->pitch, -40);
  // Looking down and flying forward, the target stops at the lowest height.
  engine::Application::StepFrames(600);
  EXPECT_FLOAT_EQ(orbit->targetPosition.y, -1);
  EXPECT_GE(camera->transform()->position().y, -1.0f - 1e-4f);

  // Without movement or the mouse button the look axes do nothing.
  input.ClearAxisOverride(LodDemoOrbitCamera::kForwardAxis);
  input.SetAxisOverride(LodDemoOrbitCamera::kYawAxis, 3);
  const float yaw = orbit->yaw;
  engine::Application::StepFrames(5);
  EXPECT_EQ(orbit->yaw, yaw);
  input.PressMouseButton(0);
  engine::Application::StepFrames(5);
  // Five frames at an axis value of 3 turn the camera by 15 times the yaw speed, so the turn
  // depends on the number of frames and not on their duration.
  EXPECT_FLOAT_EQ(orbit->yaw, yaw + 5 * 3 * orbit->yawSpeed);
}

TEST_F(LodDemoTest, ClickingAResettingPartSendsTheCameraHomeAndRespawnPutsObjectsBack) {
  engine::Application::Step();
  GameObject* part = Drawn("Part", Vector3(0, 0, 5));
  auto* selectable = part->AddComponent<lod::LodDemoSelectable>();
  auto* glow = part->AddComponent<lod::LodDemoRespawn>();
  // The highlight can be any component that can be enabled; a respawn component stands in for a
  // glow here. It is assigned before the step that starts the selectable, which then switches it
  // off.
  selectable->highlight = glow;
  engine::Application::Step();
  EXPECT_FALSE(glow->enabled()) << "off at start";
  selectable->OnPointerEnter();
  EXPECT_TRUE(glow->enabled());
  selectable->OnPointerExit();
  EXPECT_FALSE(glow->enabled());

  selectable->OnPointerClick();
  EXPECT_NE(orbit->targetPosition, orbit->startPosition);
  selectable->resetsCamera = true;
  selectable->OnPointerClick();
  EXPECT_EQ(orbit->targetPosition, orbit->startPosition);

  auto* faller = Drawn("Faller", Vector3(0, 3, 0))->AddComponent<lod::LodDemoRespawn>();
  // The respawn component takes its home position in this step, so the object must not be moved
  // before it.
  engine::Application::Step();
  faller->transform()->SetPosition(Vector3(0, -50, -19));
  engine::Application::Step();
  EXPECT_EQ(faller->transform()->position(), Vector3(0, -50, -19)) << "only 9 behind the camera";
  // The camera is at z = -10, so this is 11 behind it and triggers the return, while 9 did not.
  // The height is -50 both times, which shows that falling low is not the trigger.
  faller->transform()->SetPosition(Vector3(0, -50, -21));
  engine::Application::Step();
  EXPECT_EQ(faller->transform()->position(), Vector3(0, 3, 0));
}

}  // namespace
}  // namespace lod_test
