/*
 * Drives CameraCopyRenderTexture frame by frame and checks the second camera it makes: its set-up,
 * the texture it publishes, how often it renders and how it is taken down. The fixture supplies a
 * main camera found by its tag, and Copy() puts the component on that camera's object. Settings
 * are written between Copy() and the first step. Whether the view moves decides which rate
 * applies, so the tests either call Move() before each step or let frames pass untouched.
 */
#include "effects/EffectScene.h"
#include "effects/screen/CameraCopyRenderTexture.h"
#include "engine/core/Application.h"
#include "engine/render/Shader.h"

namespace effects_test {

using effects::CameraCopyRenderTexture;
using engine::Application;
using engine::GameObject;
using engine::Vector3;

class CameraCopyTest : public EffectTest {
 protected:
  // The base set-up runs first. The tag is what makes this the main camera, and the depth of 2
  // lets a test tell the copy's depth of 3 as one above it.
  void SetUp() override {
    EffectTest::SetUp();
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    main_ = eye->AddComponent<engine::Camera>();
    main_->SetDepth(2);
  }

  CameraCopyRenderTexture* Copy() { return main_->gameObject()->AddComponent<CameraCopyRenderTexture>(); }
  void Move() { main_->transform()->Translate(Vector3(0.1f, 0, 0)); }

  engine::Camera* main_ = nullptr;
};

TEST_F(CameraCopyTest, TheCopyFollowsTheMainCameraAndRendersIntoAPublishedTextureOfTheScaledScreen) {
  engine::Screen::SetResolution(1023, 767, false);
  main_->transform()->SetPosition(Vector3(1, 2, 3));
  auto* copy = Copy();
  copy->resolutionScale = 0.5f;
  Application::Step();
  engine::RenderTexture* texture = copy->renderTexture();
  ASSERT_NE(texture, nullptr);
  // Half of 1023 by 767 is 511.5 by 383.5, and the odd sizes show that the halves are rounded up,
  // not cut off.
  EXPECT_EQ(texture->width(), 512);
  EXPECT_EQ(texture->height(), 384);
  EXPECT_EQ(texture->depth(), 16);
  EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
  EXPECT_EQ(engine::Shader::GetGlobalTexture(CameraCopyRenderTexture::kGlobalTexture), texture);
  engine::Camera* camera = copy->copyCamera();
  EXPECT_EQ(camera->gameObject()->name(), CameraCopyRenderTexture::kCopyName);
  EXPECT_EQ(camera->transform()->parent(), main_->transform());
  EXPECT_EQ(camera->transform()->position(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(camera->depth(), 3);
  // -17 is every bit set but bit 4 (value 16), so the copy draws all layers except layer 4.
  EXPECT_EQ(camera->cullingMask(), -17);
  EXPECT_EQ(camera->renderingPath(), engine::RenderingPath::VertexLit);
  EXPECT_EQ(camera->targetTexture(), texture);
  EXPECT_NE(texture->contentMarker(), 0u) << "the first request renders";
}

TEST_F(CameraCopyTest, TheViewIsStillOnTheFiftiethMotionlessUpdateAndAnyMovementResetsIt) {
  auto* copy = Copy();
  Application::Step();  // the first update sees the rotation change from nothing
  // One step that counts as movement and 49 quiet ones leave the count at 49, one short of the
  // limit. The single step after that is the fiftieth.
  Application::StepFrames(49);
  EXPECT_FALSE(copy->still());
  EXPECT_EQ(copy->stillFrames(), 49);
  Application::Step();
  EXPECT_TRUE(copy->still());
  Move();
  Application::Step();
  EXPECT_FALSE(copy->still());
  EXPECT_EQ(copy->stillFrames(), 0);
  main_->transform()->Rotate(Vector3(0, 5, 0));
  Application::StepFrames(49);
  EXPECT_FALSE(copy->still());
}

TEST_F(CameraCopyTest, TheCopyRendersOnlyInFramesAfterARequest) {
  // The frame length is fixed so that the waits come out in whole frames, which the expected
  // counts below rely on.
  Application::SetFrameDelta(1.0f / 60);
  auto* copy = Copy();
  Application::Step();
  engine::RenderTexture* texture = copy->renderTexture();
  int moving = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Move();
    // The marker changes when the texture is rendered into, so comparing it across one step tells
    // whether the camera being enabled and the texture being redrawn go together.
    const uint64_t before = texture->contentMarker();
    Application::Step();
    const bool on = copy->copyCamera()->enabled();
    EXPECT_EQ(on, texture->contentMarker() != before) << "frame " << frame;
    moving += on ? 1 : 0;
  }
  // A wait of 1/40 s spans two frames at 60 a second: 30 renders; 1/20 s spans three: 20.
  EXPECT_NEAR(moving, 30, 1);
  // Sixty untouched frames take the view past the fifty it needs to count as still, so the next
  // loop measures the still rate alone.
  Application::StepFrames(60);
  int still = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Application::Step();
    still += copy->copyCamera()->enabled() ? 1 : 0;
  }
  EXPECT_NEAR(still, 20, 2);
}

TEST_F(CameraCopyTest, TheRatesDecideWhetherTheCopyStaysOnOrOff) {
  // A moving rate of 0 keeps the copy on whether or not the view moves. A still rate of 0 keeps it
  // on while moving and off once still.
  struct Case {
    const char* what;
    bool always;
    int movingRate, stillRate;
    bool onWhileMoving, onWhileStill;
  };
  const Case cases[] = {
      {"always", true, 40, 20, true, true},
      {"no moving rate", false, 0, 20, true, true},
      {"no still rate", false, 40, 0, true, false},
  };
  for (const Case& c : cases) {
    auto* copy = Copy();
    copy->alwaysRender = c.always;
    copy->movingRate = c.movingRate;
    copy->stillRate = c.stillRate;
    // The first request is served in the starting frame; the coroutine's next comes a frame on.
    Application::StepFrames(2);
    bool allOn = true;
    for (int frame = 0; frame < 20; ++frame) {
      Move();
      Application::Step();
      allOn = allOn && copy->copyCamera()->enabled();
    }
    EXPECT_EQ(allOn, c.onWhileMoving) << c.what;
    Application::StepFrames(60);
    // The always-on copy never tests for movement.
    ASSERT_EQ(copy->still(), !c.always) << c.what;
    const uint64_t last = copy->renderTexture()->contentMarker();
    bool anyOn = false;
    allOn = true;
    for (int frame = 0; frame < 40; ++frame) {
      Application::Step();
      anyOn = anyOn || copy->copyCamera()->enabled();
      allOn = allOn && copy->copyCamera()->enabled();
    }
    // An expected "on" must hold in all forty frames, an expected "off" must not be broken by one.
    // In the third row anyOn has to stay false to equal onWhileStill.
    EXPECT_EQ(c.onWhileStill ? allOn : anyOn, c.onWhileStill) << c.what;
    if (!c.onWhileStill) {
      EXPECT_EQ(copy->renderTexture()->contentMarker(), last) << "keeps the last image";
    }
    if (c.always) {
      EXPECT_FALSE(copy->renderRequested()) << "no coroutine asks";
    }
    // Removed at once, since the next round adds a new component to the same camera object. The
    // lookup after the loop shows that the copies went with their components.
    GameObject::DestroyImmediate(copy);
  }
  EXPECT_EQ(GameObject::Find(CameraCopyRenderTexture::kCopyName), nullptr);
}

TEST_F(CameraCopyTest, DisablingSwitchesTheCopyOffAndDestroyingRemovesItAndTheTexture) {
  auto* copy = Copy();
  Application::Step();
  // Refs turn false when their object is destroyed, which raw pointers could not show. They are
  // taken while both objects exist.
  engine::Ref<GameObject> object = copy->copyObject();
  engine::Ref<engine::RenderTexture> texture = copy->renderTexture();
  copy->SetEnabled(false);
  EXPECT_FALSE(object->activeSelf());
  copy->SetEnabled(true);
  EXPECT_TRUE(object->activeSelf());
  GameObject::Destroy(copy);
  // Destroy takes effect at the end of a frame, so a step must pass before the Refs are tested.
  Application::Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(texture);
}

TEST_F(CameraCopyTest, WithoutAMainCameraTheCopyWarnsOnceAndStaysIdle) {
  // The camera component stays in place; losing the tag is enough for no main camera to be found.
  main_->gameObject()->SetTag(GameObject::kUntagged);
  auto* copy = Copy();
  Application::StepFrames(10);
  EXPECT_EQ(copy->copyCamera(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(CameraCopyRenderTexture::kNoMainCamera));
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace effects_test
