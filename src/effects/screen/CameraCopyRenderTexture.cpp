/*
 * Start builds a copy of the main camera that draws into a render texture, and publishes that
 * texture to the shaders. Two endless coroutines then raise renderRequested_, each at its own
 * rate, while Update compares the copy's pose with that of the previous update to decide which of
 * them may do so. Update also turns the requests into switching the copy camera on and off. With
 * alwaysRender set, the coroutines are not started and Update returns early, so the camera is left
 * on.
 */
#include "effects/screen/CameraCopyRenderTexture.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

namespace effects {

LANTERN_REGISTER(CameraCopyRenderTexture) {
  LANTERN_FIELD(resolutionScale);
  LANTERN_FIELD(textureFormat);
  LANTERN_FIELD(filterMode);
  LANTERN_FIELD(cullingMask);
  LANTERN_FIELD(renderingPath);
  LANTERN_FIELD(movingRate);
  LANTERN_FIELD(stillRate);
  LANTERN_FIELD(alwaysRender);
  t.Field("renderTexture", &CameraCopyRenderTexture::renderTexture_, engine::Access::Private);
  t.Field("copyCamera", &CameraCopyRenderTexture::copyCamera_, engine::Access::Private);
  t.Field("copyObject", &CameraCopyRenderTexture::copyObject_, engine::Access::Private);
  t.Field("lastPosition", &CameraCopyRenderTexture::lastPosition_, engine::Access::Private);
  t.Field("lastRotation", &CameraCopyRenderTexture::lastRotation_, engine::Access::Private);
  t.Field("copyTransform", &CameraCopyRenderTexture::copyTransform_, engine::Access::Private);
  t.Field("renderRequested", &CameraCopyRenderTexture::renderRequested_, engine::Access::Private);
  t.Field("still", &CameraCopyRenderTexture::still_, engine::Access::Private);
  t.Field("movingWait", &CameraCopyRenderTexture::movingWait_, engine::Access::Private);
  t.Field("stillWait", &CameraCopyRenderTexture::stillWait_, engine::Access::Private);
  t.Field("stillFrames", &CameraCopyRenderTexture::stillFrames_, engine::Access::Private);
}

void CameraCopyRenderTexture::Start() {
  engine::Camera* main = engine::Camera::main();
  if (main == nullptr) {
    engine::Debug::LogWarning(kNoMainCamera, this);
    return;
  }
  if (!alwaysRender) {
    // A rate of 40 gives a wait of 0.025 s. The wait computed from a zero rate is never used,
    // since its coroutine is not started below.
    movingWait_ = 1.0f / static_cast<float>(movingRate);
    stillWait_ = 1.0f / static_cast<float>(stillRate);
    renderRequested_ = true;
    if (movingRate > 0) StartCoroutine(RequestWhileMoving());
    if (stillRate > 0) StartCoroutine(RequestWhileStill());
  }
  CreateCopyCamera(main);
}

void CameraCopyRenderTexture::CreateCopyCamera(engine::Camera* main) {
  engine::GameObject* copy = engine::GameObject::Create(kCopyName);
  copyObject_ = copy;
  engine::Camera* camera = copy->AddComponent<engine::Camera>();
  copyCamera_ = camera;
  camera->CopyFrom(main);
  // Drawn after the main camera.
  camera->SetDepth(camera->depth() + 1);
  camera->SetCullingMask(cullingMask);
  camera->SetRenderingPath(renderingPath);
  // As a child the copy follows the main camera by itself, so the pose that Update reads from it
  // is that of the player's view.
  copy->transform()->SetParent(main->transform(), true);
  // The size is taken once: a 1920 by 1080 screen at a scale of 0.5 gives 960 by 540, and a later
  // change of screen size does not alter the texture.
  const int width = engine::Mathf::RoundToInt(static_cast<float>(engine::Screen::width()) * resolutionScale);
  const int height = engine::Mathf::RoundToInt(static_cast<float>(engine::Screen::height()) * resolutionScale);
  auto* texture = new engine::RenderTexture(width, height, kDepthBits, textureFormat);
  texture->DiscardContents();
  texture->SetFilterMode(filterMode);
  renderTexture_ = texture;
  camera->SetTargetTexture(texture);
  copyTransform_ = copy->transform();
  lastPosition_ = copy->transform()->position();
  engine::Shader::SetGlobalTexture(kGlobalTexture, texture);
}

void CameraCopyRenderTexture::Update() {
  engine::Camera* camera = copyCamera_.get();
  engine::Transform* t = copyTransform_.get();
  if (alwaysRender || camera == nullptr || t == nullptr) return;
  const engine::Vector3 position = t->position();
  const engine::Quaternion rotation = t->rotation();
  // lastPosition_ moves on at every update, so the limit applies to a single update's step, about
  // 0.0032 units. A slower drift counts as still however far it adds up.
  if ((position - lastPosition_).sqrMagnitude() <= kMovedSqr && rotation == lastRotation_) {
    // The count is tested before it grows: on the 50th still update in a row it is 49, the first
    // value above 48.
    if (stillFrames_++ > kStillUpdates - 2) still_ = true;
  } else {
    stillFrames_ = 0;
    still_ = false;
  }
  lastPosition_ = position;
  lastRotation_ = rotation;
  // A served request leaves the camera on until the next update, which switches it off unless a
  // new request has come in between.
  if (renderRequested_) {
    if (!camera->enabled()) camera->SetEnabled(true);
    // Without a moving rate a request is never served away: the copy renders every frame.
    if (movingRate >= 1) renderRequested_ = false;
  } else if (camera->enabled()) {
    camera->SetEnabled(false);
  }
}

void CameraCopyRenderTexture::OnEnable() {
  if (engine::GameObject* copy = copyObject_.get()) copy->SetActive(true);
}

void CameraCopyRenderTexture::OnDisable() {
  if (engine::GameObject* copy = copyObject_.get()) copy->SetActive(false);
}

void CameraCopyRenderTexture::OnDestroy() {
  // This component created both objects, so it destroys them itself; the copy goes first because
  // its camera still targets the texture.
  if (engine::GameObject* copy = copyObject_.get()) DestroyImmediate(copy);
  copyObject_ = nullptr;
  if (engine::RenderTexture* texture = renderTexture_.get()) DestroyImmediate(texture);
  renderTexture_ = nullptr;
}

engine::Coroutine CameraCopyRenderTexture::RequestWhileMoving() {
  for (;;) {
    // The loop keeps ticking while the view is still, so renewed movement is picked up at its next
    // tick.
    if (!still_) renderRequested_ = true;
    co_await engine::WaitForSeconds(movingWait_);
  }
}

engine::Coroutine CameraCopyRenderTexture::RequestWhileStill() {
  for (;;) {
    // still_ lets just one of the two loops raise requests at a time, so their rates do not add
    // up.
    if (still_) renderRequested_ = true;
    co_await engine::WaitForSeconds(stillWait_);
  }
}

}  // namespace effects
