/*
 * Checks the render step: which cameras render in a frame, in what order, and how the image
 * travels through their effects to the screen or a target texture. No pixels are compared. Each
 * render gives its texture a new contentMarker, a Blit carries it from source to destination, and
 * 0 means no content, so equal markers prove that an image was passed on. NotingEffect records
 * what it was given, and the tests read those notes after stepping the application.
 */
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace render_step_test {

using engine::Application;
using engine::Camera;
using engine::GameObject;
using engine::Graphics;
using engine::RenderTexture;
using engine::Vector3;

// An image effect that notes every call and passes its image on, through its material when it has one.
class NotingEffect : public engine::Behaviour {
  LANTERN_OBJECT(NotingEffect, engine::Behaviour)
  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
    ++calls;
    // Both textures are kept so that a test can compare, after the frame, which image was handed
    // to which effect.
    seen_source = source;
    seen_destination = destination;
    // Read during the call, since it stands for the image this effect was given and the texture's
    // marker changes with later renders.
    source_marker = source->contentMarker();
    if (order != nullptr) order->push_back(name());
    // Pass 1 is asked for only with a material, and -1 goes with a plain copy, so that lastBlit
    // shows which form was used.
    if (pass_through) Graphics::Blit(source, destination, material, material ? 1 : -1);
  }
  int calls = 0;
  bool pass_through = true;
  engine::Material* material = nullptr;
  RenderTexture* seen_source = nullptr;
  RenderTexture* seen_destination = nullptr;
  uint64_t source_marker = 0;
  // May be shared by several effects to record the order of their calls; null records nothing.
  std::vector<std::string>* order = nullptr;
};
LANTERN_REGISTER(NotingEffect) {}

using RenderStepTest = lantern_test::EngineTest;

TEST_F(RenderStepTest, AnEnabledCamerasEffectsRunOnceAFrameAndABlitPassesTheImageThrough) {
  auto* go = GameObject::Create("Eye");
  auto* camera = go->AddComponent<Camera>();
  auto* effect = go->AddComponent<NotingEffect>();
  Application::Step();
  EXPECT_EQ(effect->calls, 1);
  ASSERT_NE(effect->seen_destination, nullptr) << "the screen has an image of its own";
  EXPECT_NE(effect->source_marker, 0u) << "the camera rendered into the source";
  // The marker seen in the source has arrived in the destination, which proves the copy without
  // looking at pixels.
  EXPECT_EQ(effect->seen_destination->contentMarker(), effect->source_marker);
  EXPECT_EQ(Graphics::lastBlit().material.get(), nullptr);
  EXPECT_EQ(Graphics::lastBlit().pass, -1);

  Application::StepFrames(2);
  // One call from the first step and two from these frames: once per frame, never twice.
  EXPECT_EQ(effect->calls, 3);
  effect->SetEnabled(false);
  Application::Step();
  EXPECT_EQ(effect->calls, 3) << "a disabled effect is passed over";
  effect->SetEnabled(true);
  camera->SetEnabled(false);
  Application::Step();
  EXPECT_EQ(effect->calls, 3) << "a disabled camera renders nothing";
  camera->SetEnabled(true);

  // An effect that writes nothing leaves nothing.
  effect->pass_through = false;
  Application::Step();
  // The destination held a marker from the earlier frames, so 0 shows that it doesn't keep an old
  // image when an effect writes nothing.
  EXPECT_EQ(effect->seen_destination->contentMarker(), 0u);
}

// The camera with depth 5 is created before the one with depth -1, so an order by creation would
// give the opposite result.
TEST_F(RenderStepTest, EffectsChainIntoTheTargetTextureAndCamerasRenderByDepth) {
  std::vector<std::string> order;
  auto* far_eye = GameObject::Create("Far");
  auto* far_camera = far_eye->AddComponent<Camera>();
  far_camera->SetDepth(5);
  auto* late = far_eye->AddComponent<NotingEffect>();
  late->order = &order;
  auto* near_eye = GameObject::Create("Near");
  near_eye->AddComponent<Camera>()->SetDepth(-1);
  auto* first = near_eye->AddComponent<NotingEffect>();
  first->order = &order;

  auto* target = new RenderTexture(320, 200, 16);
  far_camera->SetTargetTexture(target);
  // Added after `late`, so it comes second in the chain. It gets no order list, which leaves one
  // entry for each camera in the result.
  auto* second = far_eye->AddComponent<NotingEffect>();
  auto* tint = new engine::Material(engine::Shader::Find("Unlit/Texture"));
  second->material = tint;
  Application::Step();

  EXPECT_THAT(order, testing::ElementsAre("Near", "Far")) << "by depth, not by creation";
  EXPECT_EQ(second->seen_source, late->seen_destination) << "each effect reads what the one before wrote";
  EXPECT_EQ(second->seen_destination, target);
  // The same marker has passed through two blits, from the camera's image to the one between the
  // effects and on to the target.
  EXPECT_EQ(target->contentMarker(), late->source_marker);
  EXPECT_EQ(late->seen_source->width(), 320) << "images are the target's size";
  // The deeper camera renders last and this is its last effect, so the frame's final blit is the
  // one with the tint.
  EXPECT_EQ(Graphics::lastBlit().material.get(), tint);
  EXPECT_EQ(Graphics::lastBlit().pass, 1);
  EXPECT_EQ(Graphics::lastBlit().destination.get(), target);
}

TEST_F(RenderStepTest, ATargetTextureKeepsItsLastImageWhileTheCameraIsOff) {
  auto* camera = GameObject::Create("Copy")->AddComponent<Camera>();
  // A width of 0 and a height of -4 are both raised to 1, so a texture always has a pixel to
  // render into.
  auto* target = new RenderTexture(0, -4, 16, engine::RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(target->width(), 1);
  EXPECT_EQ(target->height(), 1);
  EXPECT_EQ(target->format(), engine::RenderTextureFormat::ARGBHalf);
  camera->SetTargetTexture(target);
  Application::Step();
  uint64_t first = target->contentMarker();
  EXPECT_NE(first, 0u);
  Application::Step();
  // A marker is not reused from one frame to the next, which is what lets the check after
  // switching the camera off mean something.
  EXPECT_NE(target->contentMarker(), first) << "every render is a new image";
  uint64_t last = target->contentMarker();
  camera->SetEnabled(false);
  Application::StepFrames(3);
  EXPECT_EQ(target->contentMarker(), last);
  // Discarding takes the marker back to 0, the same value as for a texture with nothing in it.
  target->DiscardContents();
  EXPECT_EQ(target->contentMarker(), 0u);
}

TEST_F(RenderStepTest, CopyFromTakesEverySettingAndThePoseAndAProjectionMatrixServesTheConversions) {
  auto* main_eye = GameObject::Create("Main");
  main_eye->transform()->SetPosition({1, 2, 3});
  // Turned as well as moved, so that a copy which took over the position alone would fail the
  // rotation check.
  main_eye->transform()->SetEulerAngles({0, 90, 0});
  auto* main = main_eye->AddComponent<Camera>();
  // The settings below are given distinct values, so one that is left out or mixed up with another
  // shows in the copy.
  main->SetFieldOfView(40);
  main->SetFarClipPlane(50);
  main->SetDepth(2);
  main->SetCullingMask(0x0F);
  main->SetRenderingPath(engine::RenderingPath::Forward);
  main->SetOrthographic(true);
  main->SetOrthographicSize(2);
  auto* target = new RenderTexture(16, 16, 0);
  main->SetTargetTexture(target);

  auto* copy = GameObject::Create("Copy")->AddComponent<Camera>();
  copy->CopyFrom(main);
  EXPECT_EQ(copy->fieldOfView(), 40);
  EXPECT_EQ(copy->farClipPlane(), 50);
  EXPECT_EQ(copy->depth(), 2);
  EXPECT_EQ(copy->cullingMask(), 0x0F);
  EXPECT_EQ(copy->renderingPath(), engine::RenderingPath::Forward);
  EXPECT_TRUE(copy->orthographic());
  EXPECT_EQ(copy->orthographicSize(), 2);
  EXPECT_EQ(copy->targetTexture(), target);
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->rotation(), main_eye->transform()->rotation());

  // A projection that halves the view's x: a point right of centre moves halfway back.
  Vector3 point = main_eye->transform()->TransformPoint({1, 0, 5});
  Vector3 before = main->WorldToViewportPoint(point);
  // Scaling from the left acts on x after the projection, so the point's distance from the centre
  // of the view is halved.
  engine::Matrix4x4 squeezed = engine::Matrix4x4::Scale({0.5f, 1, 1}) * main->projectionMatrix();
  main->SetProjectionMatrix(squeezed);
  EXPECT_EQ(main->projectionMatrix(), squeezed);
  Vector3 after = main->WorldToViewportPoint(point);
  // Viewport x runs from 0 to 1 with the centre at 0.5, so the halving is measured from there: a
  // point at 0.75 would move to 0.625.
  EXPECT_NEAR(after.x - 0.5f, (before.x - 0.5f) * 0.5f, 1e-5f);
  // Drops the matrix that was set, and the camera goes back to the one that follows from its own
  // settings.
  main->ResetProjectionMatrix();
  EXPECT_NEAR(main->WorldToViewportPoint(point).x, before.x, 1e-6f);
}

}  // namespace render_step_test
