/*
 * Keeps one shared list of enabled cameras, runs their render each frame and converts points
 * between world, viewport and screen space. The lifecycle hooks maintain the list, and main(),
 * allCameras() and RenderAll() read it. RenderAll() sorts a copy by depth and calls Render(),
 * which stamps a content marker and passes the image through the object's effects, using textures
 * cached by Image(). The conversions rest on pixelRect(), projectionMatrix() and
 * worldToCameraMatrix(), so a change to one of these moves points and rays alike.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

#include <algorithm>

namespace engine {

// aspect_, custom_projection_ and images_ are not registered: the first two are overrides set by
// code, the last a cache that Image() rebuilds.
LANTERN_REGISTER(Camera) {
  t.Field("fieldOfView", &Camera::field_of_view_);
  t.Field("orthographic", &Camera::orthographic_);
  t.Field("orthographicSize", &Camera::orthographic_size_);
  t.Field("transparencySortMode", &Camera::transparency_sort_mode_);
  t.Field("nearClipPlane", &Camera::near_);
  t.Field("farClipPlane", &Camera::far_);
  t.Field("cullingMask", &Camera::culling_mask_);
  t.Field("depth", &Camera::depth_);
  t.Field("clearFlags", &Camera::clear_flags_);
  t.Field("backgroundColor", &Camera::background_);
  t.Field("rect", &Camera::rect_);
  t.Field("layerCullDistances", &Camera::layer_cull_distances_);
  t.Field("targetTexture", &Camera::target_texture_);
  t.Field("renderingPath", &Camera::rendering_path_);
}

namespace {
// Enabled cameras on active objects, kept in creation order.
std::vector<Camera*>& Enabled() {
  // The pointers own nothing, so both disabling and destroying a camera must take it out of here.
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::LifecycleEnable() {
  auto& list = Enabled();
  // Inserting by instance id puts a camera that is switched off and on again back in its old place
  // instead of at the end, which keeps main() and the order of equal depths stable.
  auto at = std::lower_bound(list.begin(), list.end(), this,
                             [](Camera* a, Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  list.insert(at, this);
}

void Camera::LifecycleDisable() { std::erase(Enabled(), this); }

void Camera::LifecycleDestroy() {
  std::erase(Enabled(), this);
  // The camera owns these images and destroys them with itself; target_texture_ belongs to others
  // and is left alone.
  for (auto& image : images_)
    if (image) Object::DestroyImmediate(image.get());
}

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->IsAlive() && c->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Enabled())
    if (c->IsAlive()) out.push_back(c);
  return out;
}

void Camera::RenderAll() {
  // Works on a copy, because an effect that enables or disables a camera changes the shared list
  // during the loop.
  std::vector<Camera*> cameras = allCameras();
  // The sort must be stable to keep creation order among equals: depths 1, 0, 0 run as second,
  // third, first.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
  for (Camera* c : cameras)
    // An image effect of an earlier camera may have switched this one off or destroyed it.
    if (c->IsAlive() && c->isActiveAndEnabled()) c->Render();
}

// Reuses the slot's texture while the size matches. A change of size destroys the old one at once,
// so a pointer from an earlier call must not be kept across renders.
RenderTexture* Camera::Image(int slot, int width, int height) {
  RenderTexture* image = images_[slot].get();
  if (image == nullptr || image->width() != width || image->height() != height) {
    if (image != nullptr) Object::DestroyImmediate(image);
    image = new RenderTexture(width, height, 24);
    image->SetName(name() + " image");
    images_[slot] = image;
  }
  return image;
}

void Camera::Render() {
  RenderTexture* target = target_texture_.get();
  // A rect that covers no whole pixel still gets an image of at least 1 x 1.
  const int width = target ? target->width() : std::max(pixelWidth(), 1);
  const int height = target ? target->height() : std::max(pixelHeight(), 1);
  if (target == nullptr) target = Image(3, width, height);

  // Collected before any effect runs, so components added or removed by an effect don't disturb
  // the walk over the object's components.
  std::vector<Behaviour*> effects;
  for (Component* c : gameObject()->components()) {
    auto* b = ObjectCast<Behaviour>(c);
    if (b != nullptr && (b->GetType().MessageMask() & kMsgOnRenderImage) && b->isActiveAndEnabled()) effects.push_back(b);
  }
  if (effects.empty()) {
    target->SetContentMarker(RenderTexture::NewContentMarker());
    return;
  }
  RenderTexture* source = Image(0, width, height);
  source->SetContentMarker(RenderTexture::NewContentMarker());
  for (size_t i = 0; i < effects.size(); ++i) {
    // The last effect writes to the target and the others alternate between slots 1 and 2, so no
    // effect reads the image it writes. Four effects go 0 to 1, 1 to 2, 2 to 1, 1 to target.
    RenderTexture* destination = i + 1 == effects.size() ? target : Image(1 + static_cast<int>(i % 2), width, height);
    // An effect that writes nothing leaves nothing, not the previous frame's image.
    destination->DiscardContents();
    Behaviour* effect = effects[i];
    if (effect->IsAlive()) SafeCall(effect, "OnRenderImage", [&] { effect->OnRenderImage(source, destination); });
    source = destination;
  }
}

void Camera::CopyFrom(const Camera* other) {
  if (other == nullptr || other == this) return;
  field_of_view_ = other->field_of_view_;
  orthographic_ = other->orthographic_;
  orthographic_size_ = other->orthographic_size_;
  transparency_sort_mode_ = other->transparency_sort_mode_;
  near_ = other->near_;
  far_ = other->far_;
  culling_mask_ = other->culling_mask_;
  depth_ = other->depth_;
  clear_flags_ = other->clear_flags_;
  background_ = other->background_;
  rect_ = other->rect_;
  // A copied 0 keeps its meaning, so this camera goes on deriving its aspect from its own pixel
  // rectangle.
  aspect_ = other->aspect_;
  layer_cull_distances_ = other->layer_cull_distances_;
  target_texture_ = other->target_texture_;
  rendering_path_ = other->rendering_path_;
  custom_projection_ = other->custom_projection_;
  transform()->SetPositionAndRotation(other->transform()->position(), other->transform()->rotation());
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
  if (distances.size() != kLayerCount) {
    Debug::LogError("Camera.layerCullDistances needs exactly 32 distances.");
    return;
  }
  layer_cull_distances_ = distances;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Clamps the corners, not the size, so a rect hanging over the edge is cut off there: x -0.5
  // with width 1 on an 800 pixel screen gives 400 pixels starting at 0.
  float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
  float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
  return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

// The fraction is dropped: 33.3 pixels count as 33.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  Rect r = pixelRect();
  // A rectangle without height gives 1 instead of a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  // A set matrix wins over both the perspective and the orthographic settings.
  if (custom_projection_) return *custom_projection_;
  if (orthographic_) {
    // Size 5 at aspect 2 shows 10 units of height and 20 of width.
    float half_height = orthographic_size_, half_width = orthographic_size_ * aspect();
    return Matrix4x4::Ortho(-half_width, half_width, -half_height, half_height, near_, far_);
  }
  return Matrix4x4::Perspective(field_of_view_, aspect(), near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Scale one is passed in place of the transform's own, so scaling the camera's object doesn't
  // distort the view.
  const Transform* t = transform();
  // The world is left-handed with the camera looking down +z; the projection wants -z.
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
  // Under a perspective w is 0 for points in the camera's own plane, which have no projection;
  // they are reported at the centre of the view.
  if (clip.w == 0) return Vector3(0.5f, 0.5f, -view.z);
  // Dividing by w gives -1..1, which is mapped to 0..1: 0.5 becomes 0.75. A point behind the
  // camera still gets an x and y, so callers must check for a negative z.
  return Vector3((clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // An empty pixel rectangle yields 0 on that axis instead of dividing by zero.
  return Vector3(r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // The point at view depth d (view z = -d) has the clip z and w that the projection's last two
  // rows give it: w = d under a perspective, 1 under an orthographic one. Undo the projection
  // there, then the view.
  Matrix4x4 p = projectionMatrix();
  float d = v.z;
  float w = p(3, 2) * -d + p(3, 3);
  // Multiplying by w reverses the divide in WorldToViewportPoint: viewport x 0.75 at depth 10
  // under a perspective gives 0.5 * 10 = 5. At depth 0 x and y vanish, so every viewport point
  // lands on the camera's position.
  Vector4 clip((v.x * 2.0f - 1.0f) * w, (v.y * 2.0f - 1.0f) * w, p(2, 2) * -d + p(2, 3), w);
  // No divide by view.w is needed, since clip carries its true w and the inverse brings back 1.
  Vector4 view = p.inverse() * clip;
  return cameraToWorldMatrix().MultiplyPoint3x4(Vector3(view.x, view.y, view.z));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // The incoming z is replaced by the near distance. A perspective ray needs that distance to be
  // nonzero, as its direction is the step from the camera's position to this origin.
  Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, near_));
  return Ray(origin, orthographic_ ? transform()->forward() : origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// The list outlives individual cameras, so a reset empties it rather than carry old pointers over.
LANTERN_STATIC_RESET(Camera) { Enabled().clear(); }

}  // namespace engine
