#pragma once
// The eye through which a scene is seen: a perspective or orthographic projection onto the screen
// (or the part of it given by rect), what it draws (culling mask, per-layer cull distances), its
// order among cameras (depth) and how it clears. The conversions between world, viewport (0..1
// from the bottom-left) and screen (pixels from the bottom-left) points use the same matrices, so
// they agree with each other; a point's z is its distance in front of the camera along its forward
// axis. Through an orthographic camera every ray runs along the forward axis, and a screen point at
// depth 0 lies on the camera's own plane.
//
// Once a frame, after LateUpdate, every enabled camera renders, lowest depth first: headless, a
// render writes a new content marker (engine/render/RenderTexture.h) into the camera's image, and
// the image passes through the OnRenderImage(source, destination) of the behaviours on the
// camera's object, in order, on its way to the target texture (or the screen).

#include "engine/core/Ref.h"
#include "engine/core/SwitchableComponent.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/RenderTexture.h"

#include <optional>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class RenderingPath { UsePlayerSettings = -1, VertexLit = 0, Forward = 1, DeferredLighting = 2, DeferredShading = 3 };

// How transparent objects are ordered for drawing; kept, nothing is drawn.
enum class TransparencySortMode { Default = 0, Perspective = 1, Orthographic = 2 };

class Camera : public SwitchableComponent {
  LANTERN_OBJECT(Camera, SwitchableComponent)

  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr int kLayerCount = 32;

  // The first enabled camera (in creation order) on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();
  // The frame's render step: every enabled camera by depth (equal depths in creation order).
  static void RenderAll();

  float fieldOfView() const { return field_of_view_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { field_of_view_ = degrees; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the height of the orthographic view, in world units.
  float orthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size) { orthographic_size_ = size; }
  TransparencySortMode transparencySortMode() const { return transparency_sort_mode_; }
  void SetTransparencySortMode(TransparencySortMode mode) { transparency_sort_mode_ = mode; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  int cullingMask() const { return culling_mask_; }
  void SetCullingMask(int mask) { culling_mask_ = mask; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  CameraClearFlags clearFlags() const { return clear_flags_; }
  void SetClearFlags(CameraClearFlags flags) { clear_flags_ = flags; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  // 0 for a layer means the far plane.
  std::vector<float> layerCullDistances() const { return layer_cull_distances_; }
  // Needs exactly 32 distances; otherwise an error line and nothing changes.
  void SetLayerCullDistances(const std::vector<float>& distances);

  // Null: the camera draws to the screen.
  RenderTexture* targetTexture() const { return target_texture_.get(); }
  void SetTargetTexture(RenderTexture* texture) { target_texture_ = texture; }
  RenderingPath renderingPath() const { return rendering_path_; }
  void SetRenderingPath(RenderingPath path) { rendering_path_ = path; }
  // Every setting of the other camera, and its object's world position and rotation.
  void CopyFrom(const Camera* other);

  // The part of the screen drawn to, as fractions of it, and in pixels.
  Rect rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of pixelRect unless set; ResetAspect goes back to that.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  // The perspective of the settings, unless a matrix was set: then that one, which every
  // conversion below uses, until ResetProjectionMatrix.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m) { custom_projection_ = m; }
  void ResetProjectionMatrix() { custom_projection_.reset(); }
  // World to the camera's space, which looks down its negative z as the projection wants.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane, away from the camera's position through the point (along the forward
  // axis when orthographic); z is ignored.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  void Render();
  // The engine's own image of `slot` (0: the render, 1 and 2: between effects, 3: the screen),
  // made or remade at the size of this render.
  RenderTexture* Image(int slot, int width, int height);

  float field_of_view_ = 60.0f;
  bool orthographic_ = false;
  float orthographic_size_ = 5.0f;
  TransparencySortMode transparency_sort_mode_ = TransparencySortMode::Default;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  LayerMask culling_mask_ = -1;  // read from files as every mask is
  float depth_ = 0.0f;
  CameraClearFlags clear_flags_ = CameraClearFlags::Skybox;
  Color background_ = Color(0.192156866f, 0.301960796f, 0.474509805f, 0.0f);
  Rect rect_ = Rect(0, 0, 1, 1);
  float aspect_ = 0;  // 0: from the pixel rectangle
  std::vector<float> layer_cull_distances_ = std::vector<float>(kLayerCount, 0.0f);
  Ref<RenderTexture> target_texture_;
  RenderingPath rendering_path_ = RenderingPath::UsePlayerSettings;
  std::optional<Matrix4x4> custom_projection_;
  Ref<RenderTexture> images_[4];
};

}  // namespace engine

LANTERN_ENUM_NAMES(engine::CameraClearFlags, {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
LANTERN_ENUM_NAMES(engine::RenderingPath, {{"UsePlayerSettings", -1}, {"VertexLit", 0}, {"Forward", 1},
                                           {"DeferredLighting", 2}, {"DeferredShading", 3}});
LANTERN_ENUM_NAMES(engine::TransparencySortMode, {{"Default", 0}, {"Perspective", 1}, {"Orthographic", 2}});
