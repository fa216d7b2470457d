/*
 * Checks geometry, visibility and debug-drawing helpers against small scenes built in code. The
 * angle, range and rotation tests pass plain vectors and need no scene objects. The sight and
 * screen tests place colliders, a camera and a renderer along the z axis, so the expected result
 * can be read from the coordinates. The last tests inspect the materials and object hierarchies
 * that the helpers change or create.
 */
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Primitives.h"
#include "framework/Utility3D.h"
#include "support/EngineTest.h"

namespace utility3d_test {

using engine::Quaternion;
using engine::Ray;
using engine::Vector3;
using framework::Utility3D;

class Utility3DTest : public lantern_test::EngineTest {
 protected:
  static engine::GameObject* Box(const char* name, const Vector3& position, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name);
    // The parent is set first and the position given afterwards in world space, so callers pass
    // world coordinates for children too.
    if (parent != nullptr) go->transform()->SetParent(parent);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>();
    return go;
  }
};

TEST_F(Utility3DTest, SignedAngleToTargetIsPositiveToTheRight) {
  struct Case {
    Vector3 from, forward, to;
    float angle;
  };
  // The direction runs from the first point to the last: in the fourth case (2, 0, 0) - (2, 0, 2)
  // = (0, 0, -2). A target straight behind gives +180, not -180.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, 45},
      {{0, 0, 0}, {0, 0, 1}, {-1, 0, 1}, -45},
      {{0, 0, 0}, {0, 0, 1}, {0, 0, -5}, 180},
      {{2, 0, 2}, {1, 0, 0}, {2, 0, 0}, 90},  // forward +x, target at -z is to the right
  };
  for (const Case& c : cases) EXPECT_NEAR(Utility3D::SignedAngleToTarget(c.from, c.forward, c.to), c.angle, 1e-3f);
}

TEST_F(Utility3DTest, TheHorizontalAngleIgnoresHeightAndTilt) {
  Vector3 tiltedForward = Vector3(0, 0.8f, 1);
  // The direction to the target is (1, -8, 1). Without heights it is (1, 0, 1), and the forward
  // becomes (0, 0, 1), which leaves 45 degrees.
  EXPECT_NEAR(Utility3D::HorizontalSignedAngleToTarget({0, 5, 0}, tiltedForward, {1, -3, 1}), 45, 1e-3f);
  // The same input without flattening must miss 45 by more than a degree, which shows that the
  // heights chosen here really matter.
  EXPECT_GT(std::fabs(Utility3D::SignedAngleToTarget({0, 5, 0}, tiltedForward, {1, -3, 1}) - 45), 1.0f);
  EXPECT_EQ(Utility3D::HorizontalVector({1, 2, 3}), Vector3(1, 0, 3));
}

TEST_F(Utility3DTest, SignedAngleAroundAxisProjectsOntoThePlane) {
  // Projecting (1, 5, 0) onto the ground plane drops the 5 and leaves (1, 0, 0), a quarter turn
  // from forward. Swapping the two vectors only flips the sign.
  EXPECT_NEAR(Utility3D::SignedAngleAroundAxis({0, 0, 1}, {1, 5, 0}, {0, 1, 0}), 90, 1e-3f);
  EXPECT_NEAR(Utility3D::SignedAngleAroundAxis({1, 5, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-3f);
  // A zero normal projects nothing away.
  EXPECT_NEAR(Utility3D::SignedAngleAroundAxis({1, 0, 0}, {0, 1, 0}, {0, 0, 0}), 90, 1e-3f);
}

TEST_F(Utility3DTest, RangeAndRayDistances) {
  float d = 0;
  // The distance is the 3-4-5 triangle's 5, and it is handed back through the last argument.
  EXPECT_TRUE(Utility3D::WithinRange({0, 0, 0}, {3, 4, 0}, 5, d)) << "exactly at the range";
  EXPECT_FLOAT_EQ(d, 5);
  EXPECT_FALSE(Utility3D::WithinRange({0, 0, 0}, {3, 4, 0}, 4.99f, d));
  EXPECT_FLOAT_EQ(Utility3D::DistanceToRay(Ray({0, 0, 0}, {0, 0, 1}), {0, 2, 10}), 2);
  EXPECT_FLOAT_EQ(Utility3D::DistanceToRay(Ray({0, 0, 0}, {0, 0, 1}), {0, 2, -10}), 2) << "the line, both ways";
  // The directions are random, so only their unit length can be checked, over several draws.
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(Utility3D::RandomDirection().magnitude(), 1, 1e-5f);
}

TEST_F(Utility3DTest, LineOfSightCountsHitsOnTheTargetOnlyForARootTarget) {
  const int all = engine::Physics::AllLayers;
  // A root target whose child collider stands in front of it.
  auto* target = Box("target", {0, 0, 10});
  Box("shield", {0, 0, 8}, target->transform());
  // The ray meets the shield at z = 8 before the target at z = 10. The shield belongs to the
  // target's hierarchy, so the view still counts as clear.
  EXPECT_TRUE(Utility3D::InLineOfSight({0, 0, 0}, target->transform(), Vector3::zero(), all));
  // Another hierarchy in between blocks the view.
  auto* wall = Box("wall", {0, 0, 5});
  EXPECT_FALSE(Utility3D::InLineOfSight({0, 0, 0}, target->transform(), Vector3::zero(), all));
  // ... unless the mask leaves its layer out.
  wall->SetLayer(9);
  EXPECT_TRUE(Utility3D::InLineOfSight({0, 0, 0}, target->transform(), Vector3::zero(), all & ~(1 << 9)));
  // Removes the wall at once, not at the end of the frame. The next target lies on the -z side, so
  // the boxes used so far are out of its line as well.
  engine::Object::DestroyImmediate(wall);
  // A target with a parent: its own collider is hit, and that is not a clear sight.
  auto* holder = engine::GameObject::Create("holder");
  auto* held = Box("held", {0, 0, -10}, holder->transform());
  EXPECT_FALSE(Utility3D::InLineOfSight({0, 0, 0}, held->transform(), Vector3::zero(), all));
  // Nothing at all in the way, towards an empty point beside it: clear.
  EXPECT_TRUE(Utility3D::InLineOfSight({0, 0, 0}, held->transform(), Vector3(5, 0, 0), all));
}

TEST_F(Utility3DTest, AlignedRotationPointsTheAxisAtTheTarget) {
  const Vector3 forward(0, 0, 1), up(0, 1, 0);
  struct Case {
    Vector3 target;
  };
  // Covers targets to the side, above, below and behind. They are not unit vectors, which does not
  // matter because only the angle between directions is compared.
  const Case cases[] = {{{1, 0, 0}}, {{0, 1, 1}}, {{-1, -0.5f, 2}}, {{0.3f, 0.2f, -1}}};
  for (const Case& c : cases) {
    Quaternion r = Utility3D::ComputeAlignedRotation(Quaternion::identity(), Quaternion::identity(), c.target, 1,
                                                     forward, up, Quaternion::identity());
    Vector3 pointed = r * forward;
    EXPECT_NEAR(Vector3::Angle(pointed, c.target), 0, 0.05f) << c.target.x << " " << c.target.y << " " << c.target.z;
  }
  // Weight 0 leaves the rotation; a reference frame turns the axis with it.
  Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(Utility3D::ComputeAlignedRotation(q, Quaternion::identity(), {1, 0, 0}, 0, forward, up,
                                                Quaternion::identity()) == q);
  // A bone at its reference pose: the axis is taken in the reference's frame.
  Quaternion reference = Quaternion::Euler(0, 90, 20);
  const Vector3 target(0.2f, -0.4f, 1);
  // Bone and reference share the same rotation here, so the bone has not turned away from its
  // reference, and the result must still carry the forward axis onto the target.
  Quaternion r = Utility3D::ComputeAlignedRotation(reference, reference, target, 1, forward, up, Quaternion::identity());
  EXPECT_NEAR(Vector3::Angle(r * forward, target), 0, 0.05f);
}

TEST_F(Utility3DTest, IsOnScreenNeedsACameraAndAVisibleRendererInFront) {
  auto* eye = engine::GameObject::Create("eye");
  eye->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = eye->AddComponent<engine::Camera>();
  auto* renderer = engine::GameObject::Create("thing")->AddComponent<engine::MeshRenderer>();
  renderer->transform()->SetPosition({0, 0, 10});
  // Starts at a value no check expects, so it is clear that the call fills it in.
  Vector3 screen(9, 9, 9);
  ASSERT_TRUE(Utility3D::IsOnScreen(camera, renderer, {0, 0, 10}, screen));
  // The camera sits at the origin looking along +z and the point lies on that axis, so it lands in
  // the middle of the screen. The z component is the distance in front of the camera.
  EXPECT_NEAR(screen.x, engine::Screen::width() / 2.0f, 0.01f);
  EXPECT_NEAR(screen.y, engine::Screen::height() / 2.0f, 0.01f);
  EXPECT_NEAR(screen.z, 10, 1e-4f);
  // A visible renderer, but the point asked about is behind the camera.
  EXPECT_FALSE(Utility3D::IsOnScreen(camera, renderer, {0, 0, -10}, screen));
  // The screen point is still computed when the answer is no, and its negative z tells that the
  // point is behind.
  EXPECT_LT(screen.z, 0);
  struct Case {
    const engine::Camera* camera;
    const engine::Renderer* renderer;
  };
  // A missing camera or renderer gives false and a zero screen point. The point is set to 9 again
  // before each call, so the zero must come from that call.
  for (const Case& c : {Case{nullptr, renderer}, Case{camera, nullptr}}) {
    screen = Vector3(9, 9, 9);
    EXPECT_FALSE(Utility3D::IsOnScreen(c.camera, c.renderer, {0, 0, 10}, screen));
    EXPECT_EQ(screen, Vector3::zero());
  }
  // The point asked about is in front again, so only the renderer's own visibility can make the
  // answer false.
  renderer->transform()->SetPosition({0, 0, -10});  // out of view: not visible
  EXPECT_FALSE(Utility3D::IsOnScreen(camera, renderer, {0, 0, 10}, screen));
  EXPECT_EQ(screen, Vector3::zero());
}

TEST_F(Utility3DTest, SetMaterialTransparentSwitchesToTheFadeMode) {
  engine::Material material;
  // Both keywords are switched on first, so the checks below show that the call turns them off
  // instead of finding them off already.
  material.EnableKeyword("_ALPHATEST_ON");
  material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
  Utility3D::SetMaterialTransparent(&material);
  EXPECT_EQ(material.GetFloat("_Mode"), 2);
  EXPECT_EQ(material.GetInt("_SrcBlend"), 5);
  EXPECT_EQ(material.GetInt("_DstBlend"), 10);
  EXPECT_EQ(material.GetInt("_ZWrite"), 0);
  EXPECT_FALSE(material.IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_TRUE(material.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(material.renderQueue(), 3000);
}

TEST_F(Utility3DTest, ADebugPrimitiveWithAnOffsetHangsFromAPivot) {
  auto* holder = engine::GameObject::Create("holder");
  // Away from the origin, so a pivot placed in world space instead of on its parent would have a
  // different local position.
  holder->transform()->SetPosition({5, 0, 0});
  engine::GameObject* pointer = Utility3D::DebugPointer(holder->transform());
  EXPECT_EQ(pointer->name(), "Debug Sphere");
  EXPECT_EQ(pointer->transform()->parent(), holder->transform());
  EXPECT_EQ(pointer->transform()->localPosition(), Vector3::zero());
  // The returned object is the pivot, which carries the prefixed name. The sphere hangs below it
  // under its plain name and holds the offset and the stretch, so turning the pivot swings the
  // needle around the holder's position.
  ASSERT_EQ(pointer->transform()->childCount(), 1);
  engine::Transform* needle = pointer->transform()->GetChild(0);
  EXPECT_EQ(needle->name(), "Sphere");
  EXPECT_EQ(needle->localPosition(), Vector3(0, 0, 1));
  EXPECT_EQ(needle->localScale(), Vector3(0.01f, 0.01f, 3));
  // A disabled collider keeps the debug shape from being hit by ray casts such as the sight test.
  EXPECT_FALSE(needle->gameObject()->GetComponent<engine::Collider>()->enabled());
  engine::Material* material = needle->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader(), engine::Shader::Find("Standard"));
  EXPECT_TRUE(material->color() == engine::Color(1, 1, 0, 0.75f));
  EXPECT_EQ(material->renderQueue(), 3000);

  // No offset, no parent: the primitive itself, prefixed.
  engine::GameObject* ball = Utility3D::DebugBall(nullptr);
  // There is no pivot in this case, so the returned object carries the renderer and the scale
  // itself and has no child.
  EXPECT_EQ(ball->name(), "Debug Sphere");
  EXPECT_EQ(ball->transform()->parent(), nullptr);
  EXPECT_EQ(ball->transform()->childCount(), 0);
  EXPECT_EQ(ball->transform()->localScale(), Vector3(0.25f, 0.25f, 0.25f));
  EXPECT_TRUE(ball->GetComponent<engine::Renderer>()->sharedMaterial()->color() == engine::Color(1, 0, 0, 0.5f));
}

}  // namespace utility3d_test
