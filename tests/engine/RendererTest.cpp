/*
 * Checks how renderers share and copy materials, how a material's settings are copied and reset,
 * and when a renderer counts as visible. Reading material() gives a renderer its own copy and puts
 * it in the slot, while sharedMaterial() returns whatever the slot holds, so the order of these
 * calls decides what later checks see. The visibility test places cubes around a main camera at
 * the origin and then changes one condition at a time.
 */
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace renderer_test {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;

class RendererTest : public lantern_test::EngineTest {
 protected:
  static MeshRenderer* Cube(const char* name, Material* m, Vector3 at = Vector3::zero()) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* mesh = new engine::Mesh();
    // Two opposite corners are enough for the bounds: a unit cube centred on the object's
    // position. No triangles are set, as these tests need only the bounds.
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(m);
    return r;
  }
};

TEST_F(RendererTest, MaterialIsAnInstanceLeavingTheSharedMaterialUnchanged) {
  auto* shared = new Material(engine::Shader::Find("Standard"));
  shared->SetName("Wood");
  MeshRenderer* a = Cube("a", shared);
  MeshRenderer* b = Cube("b", shared);

  // This first read makes the copy and stores it in the slot; the second read finds it there and
  // returns the same one.
  Material* own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Wood (Instance)");
  EXPECT_EQ(a->material(), own) << "made once";
  own->SetColor(Color::red());
  own->SetFloat("_Glossiness", 0.9f);
  EXPECT_EQ(shared->color(), Color::white()) << "a new standard material starts white and stays so";
  EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.0f);
  EXPECT_EQ(b->sharedMaterial(), shared) << "the other object keeps the shared one";
  EXPECT_EQ(a->sharedMaterial(), own) << "the slot now holds the instance, as on the platform";

  a->SetMaterial(shared);
  Material* again = a->material();
  EXPECT_NE(again, shared) << "a material assigned back is copied again on the next read";
  // White shows that the new copy was taken from the shared material, not from the earlier
  // instance, which is red by now.
  EXPECT_EQ(again->color(), Color::white());
}

TEST_F(RendererTest, SpriteRenderersStartWithOneSharedSpriteMaterial) {
  auto* a = GameObject::Create("a")->AddComponent<engine::SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<engine::SpriteRenderer>();
  Material* shared = a->sharedMaterial();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(a->sharedMaterials().size(), 1u);
  EXPECT_EQ(shared->name(), engine::SpriteRenderer::kDefaultMaterialName);
  EXPECT_EQ(shared->color(), Color::white());

  // The change goes to a copy made for this sprite alone. Colouring through sharedMaterial()
  // instead would tint each sprite that still uses the built-in material.
  a->material()->SetColor(Color::red());
  EXPECT_EQ(a->sharedMaterial()->name(), std::string(engine::SpriteRenderer::kDefaultMaterialName) + " (Instance)");
  EXPECT_EQ(shared->color(), Color::white()) << "the other sprites keep the built-in colour";
  EXPECT_EQ(b->sharedMaterial(), shared);
}

TEST_F(RendererTest, MaterialPropertiesCopyAndShaders) {
  Material m(engine::Shader::Find("Standard"));
  m.SetInt("_ZWrite", 0);
  m.EnableKeyword("_ALPHABLEND_ON");
  m.SetRenderQueue(3000);
  m.SetMainTextureScale(engine::Vector2(2, 2));
  Material copy(m);
  // Set as an int and read as a float: both calls reach the same property.
  EXPECT_EQ(copy.GetFloat("_ZWrite"), 0.0f);
  EXPECT_TRUE(copy.IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_EQ(copy.renderQueue(), 3000);
  EXPECT_EQ(copy.mainTextureScale(), engine::Vector2(2, 2));
  // A negative queue drops the material's own value, here the copied 3000, so the shader's 2000
  // shows again.
  copy.SetRenderQueue(-1);
  EXPECT_EQ(copy.renderQueue(), 2000) << "back to the shader's";
  EXPECT_TRUE(m.HasProperty("_Metallic"));
  EXPECT_FALSE(m.HasProperty("_Rim"));
  EXPECT_EQ(engine::Shader::Find("No/Such Shader"), nullptr);
  EXPECT_EQ(engine::Shader::Find("Standard"), m.shader()) << "one object per name";
}

TEST_F(RendererTest, IsVisibleWhenTheMainCamerasViewHoldsItsBounds) {
  auto* eye = GameObject::Create("eye");
  eye->SetTag(engine::Camera::kMainCameraTag);
  eye->AddComponent<engine::Camera>();
  MeshRenderer* ahead = Cube("ahead", nullptr, Vector3(0, 0, 10));
  MeshRenderer* behind = Cube("behind", nullptr, Vector3(0, 0, -10));
  // The cube spans y from 5.4 to 6.4, so its centre lies above the view's top but its lower part
  // is still inside. Testing the centre alone would call it hidden.
  MeshRenderer* edge = Cube("edge", nullptr, Vector3(0, 5.9f, 10));  // the view's top is at y = 5.77 there
  // Its nearest face is at z = 1000.5, straight ahead but too far away for the view.
  MeshRenderer* far = Cube("far", nullptr, Vector3(0, 0, 1001));
  EXPECT_EQ(ahead->bounds().center, Vector3(0, 0, 10));
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_TRUE(edge->isVisible()) << "partly inside";
  EXPECT_FALSE(far->isVisible());
  // The cube has not moved, so only the disabled renderer can make the answer change.
  ahead->SetEnabled(false);
  EXPECT_FALSE(ahead->isVisible());
  edge->gameObject()->SetLayer(5);
  // The mask has one bit per layer; this one keeps every layer but 5. The edge cube was visible
  // before, so the mask alone hides it.
  eye->GetComponent<engine::Camera>()->SetCullingMask(~(1 << 5));
  EXPECT_FALSE(edge->isVisible()) << "on a layer the camera does not draw";
}

}  // namespace renderer_test
