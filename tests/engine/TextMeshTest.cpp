/*
 * Tests TextMesh together with the font and the renderer it needs. A mesh from a scene file must
 * use the font and renderer settings of that file, a mesh added in code must get a renderer by
 * itself, and a bad font description must yield null and an error.
 */
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextMesh.h"
#include "TestData.h"

namespace text_mesh_test {

using engine::Font;
using engine::GameObject;
using engine::MeshRenderer;
using engine::TextMesh;

using TextMeshTest = engine_test_data::AssetsTest;

TEST_F(TextMeshTest, ASceneFileNamesTheFontAndSetsTheRendererItDrawsThrough) {
  std::vector<GameObject*> roots;
  ASSERT_TRUE(engine::SceneLoader::Load(engine_test_data::DataFile("scenes/caption.json"), &roots));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
  auto* text = roots.at(0)->GetComponent<TextMesh>();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->font(), nullptr);
  EXPECT_EQ(text->font()->name(), "hud");
  // The font's own size is 28 and the mesh's is 32; the different numbers show that neither
  // replaces the other.
  EXPECT_EQ(text->font()->fontSize(), 28);
  EXPECT_EQ(text->fontSize(), 32);
  EXPECT_EQ(text->anchor(), engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(text->font(), engine::Resources::Load<Font>("media/hud")) << "one font for every file that names it";

  // Counted through the base class, so an extra renderer of another kind would be noticed too.
  ASSERT_EQ(roots[0]->GetComponents<engine::Renderer>().size(), 1u) << "the file's renderer, no second one";
  auto* renderer = roots[0]->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer->shadowCastingMode(), engine::ShadowCastingMode::Off);
  EXPECT_FALSE(renderer->receiveShadows());

  engine::Material* material = text->font()->material();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(text->font()->material(), material) << "made once";
  EXPECT_EQ(material->shader()->name(), Font::kShader);
  EXPECT_EQ(material->color(), engine::Color::white());
}

TEST_F(TextMeshTest, ATextMeshAddedOnItsOwnBringsARenderer) {
  auto* go = GameObject::Create("label");
  go->AddComponent<TextMesh>();
  auto* renderer = go->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Both settings are the opposite of those in the caption scene, which shows that the values
  // there came from the file.
  EXPECT_EQ(renderer->shadowCastingMode(), engine::ShadowCastingMode::On);
  EXPECT_TRUE(renderer->receiveShadows());
}

TEST_F(TextMeshTest, ABadFontDescriptionIsOneErrorNamingTheFile) {
  EXPECT_EQ(engine::Resources::Load<Font>("media/tiny"), nullptr);
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("tiny.font"));
  std::string error;
  // A description that is no object, a size that is too large and a size that is not whole.
  for (const char* text : {"[]", R"({"fontSize": 1001})", R"({"fontSize": 2.5})"}) {
    // Without this, the text left by one case would satisfy the check of the next.
    error.clear();
    EXPECT_EQ(Font::FromDescription(text, "x", error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // An empty object is valid and gives the default size.
  Font* plain = Font::FromDescription("{}", "plain", error);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->fontSize(), Font::kDefaultSize);
}

}  // namespace text_mesh_test
