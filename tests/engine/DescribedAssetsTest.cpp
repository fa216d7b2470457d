/*
 * Loads assets from their descriptions and checks the values they end up with, the input they
 * refuse and the lines they log. Some go through Resources by path, others hand text straight to a
 * type's FromDescription. Bad input has two outcomes: a refused description returns null and can
 * fill the error string, while a tolerated flaw still yields the asset and writes a log line. The
 * last test loads a prefab, instantiates it and drives the copy's sound, animation and buttons.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DescriptionFile.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIButton.h"
#include "TestData.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace described_assets_test {

using engine::Resources;
using ::testing::ElementsAre;

class PressCounter : public engine::Behaviour {
  LANTERN_OBJECT(PressCounter, engine::Behaviour)
  void Count() { ++presses; }
  int presses = 0;
};
// No code here connects Count to a button. The presses reach it through what the prefab's file
// sets up, so it has to be callable by name.
LANTERN_REGISTER(PressCounter) { LANTERN_CALLABLE(Count); }

using DescribedAssetsTest = engine_test_data::AssetsTest;

TEST_F(DescribedAssetsTest, ClipsAndControllersLoadFromTheirDescriptions) {
  auto* step = Resources::Load<engine::AudioClip>("media/step");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->name(), "step");
  EXPECT_FLOAT_EQ(step->length(), 0.5f);
  auto* walk = Resources::Load<engine::AnimationClip>("media/walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->wrapMode(), engine::WrapMode::Loop);
  auto* guard = Resources::Load<engine::AnimatorController>("media/guard");
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->layers().at(0).states.size(), 2u);
  // Also the baseline for the broken clip below: with no errors so far, a count of one there
  // belongs to that load alone.
  EXPECT_EQ(log.ErrorCount(), 0);

  EXPECT_EQ(Resources::Load<engine::AudioClip>("media/broken"), nullptr);
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("broken.audio")) << "the error line names the file";
}

TEST_F(DescribedAssetsTest, PlainTexturesLoadFromTheirDescriptions) {
  auto* shade = Resources::Load<engine::Texture2D>("media/shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->width(), 2);
  EXPECT_EQ(shade->height(), 3);
  // A texture of 2 by 3 has six pixels, so index 5 is the last one and shows that the colour
  // reached the end.
  EXPECT_EQ(shade->appliedPixels().at(5), engine::Color(0, 0, 0, 0.5f)) << "painted and applied";

  std::string error;
  // An empty description is valid: the size and colour fall back to defaults, and the pixels are
  // white.
  auto* white = engine::Texture2D::FromDescription("{}", "white", error);
  ASSERT_NE(white, nullptr) << error;
  EXPECT_EQ(white->GetPixel(0, 0), engine::Color::white());
  // In turn: not an object, a zero size, a size that is too large, a fraction, and a colour that
  // is not a list of numbers. Each refuses the whole texture.
  for (const char* text : {"[]", R"({"width": 0})", R"({"height": 5000})", R"({"width": 1.5})", R"({"color": "red"})"}) {
    // Cleared each round, so that a message left by the previous text cannot pass for this one's.
    error.clear();
    EXPECT_EQ(engine::Texture2D::FromDescription(text, "x", error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(DescribedAssetsTest, MaterialsLoadFromTheirDescriptions) {
  std::string error;
  auto* burn = engine::Material::FromDescription(
      R"({"renderQueue": 3001, "colors": {"_TintColor": [1, 0.5, 0, 0.5]}, "floats": {"_Cutout": 0.25}})", "burn", error);
  ASSERT_NE(burn, nullptr) << error;
  EXPECT_EQ(burn->name(), "burn");
  // The description names no shader, so this is the default.
  EXPECT_EQ(burn->shader()->name(), engine::Shader::kStandard);
  EXPECT_EQ(burn->renderQueue(), 3001);
  EXPECT_EQ(burn->GetColor("_TintColor"), engine::Color(1, 0.5f, 0, 0.5f));
  EXPECT_FLOAT_EQ(burn->GetFloat("_Cutout"), 0.25f);
  // A value of the wrong kind refuses the whole material. A number that is merely out of range
  // does not: "late" as a render queue gives null here, while 99999999999 in the next test costs
  // only that field.
  for (const char* text : {"[]", R"({"shader": "NoSuchShader"})", R"({"renderQueue": "late"})",
                           R"({"colors": {"_Color": "red"}})", R"({"floats": {"_Cutout": true}})", R"({"floats": 1})"}) {
    error.clear();
    EXPECT_EQ(engine::Material::FromDescription(text, "x", error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// What a description holds beyond what it can use: a number its value cannot hold is one error
// line naming the file and the value, which keeps its default; a key the reader does not know one
// warning; the rest loads.
TEST_F(DescribedAssetsTest, MaterialsAndFontsTellWhatTheyCannotUseAndLoadTheRest) {
  struct Case {
    const char* text;
    const char* error;    // after "odd: ", or null
    const char* warning;  // after "odd: ", or null
  };
  // Each text also sets _Cutout to 0.25, which shows that the rest still loads. The value 1e39
  // fits a double but is beyond the largest float, about 3.4e38. In the colour case one bad
  // component drops the whole colour, although the 1 before it is fine.
  const Case materials[] = {
      {R"({"renderQueue": 99999999999, "floats": {"_Cutout": 0.25}})",
       "renderQueue: 99999999999 is outside the range of an int (-2147483648 to 2147483647)", nullptr},
      {R"({"renderQueue": -99999999999, "floats": {"_Cutout": 0.25}})",
       "renderQueue: -99999999999 is outside the range of an int (-2147483648 to 2147483647)", nullptr},
      {R"({"floats": {"_Glow": 1e39, "_Cutout": 0.25}})", "floats._Glow: 1e+39 is not a finite value of a float", nullptr},
      {R"({"colors": {"_Glow": [1, 1e39, 0]}, "floats": {"_Cutout": 0.25}})",
       "colors._Glow: 1e+39 is not a finite value of a float", nullptr},
      {R"({"shaderName": "Unlit", "floats": {"_Cutout": 0.25}})", nullptr, "unknown key 'shaderName'; skipped"},
      {R"({"floats": {"_Cutout": 0.25}, "textures": {"_MainTex": "media/none"}})", nullptr, "unknown key 'textures'; skipped"},
  };
  for (const Case& c : materials) {
    SCOPED_TRACE(c.text);
    log.Clear();
    std::string error;
    // The second argument names the material; the last one is the prefix of the log lines.
    engine::Material* m = engine::Material::FromDescription(c.text, "odd", error, "odd");
    ASSERT_NE(m, nullptr) << error;
    // One set of expectations serves all cases: the queue is the default whether its number was
    // refused or not given, and _Glow is either refused or not mentioned.
    EXPECT_EQ(m->renderQueue(), engine::Shader::kGeometryQueue);
    EXPECT_FALSE(m->HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutout"), 0.25f);
    using Lines = std::vector<std::string>;
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              c.error ? Lines{std::string("odd: ") + c.error + "; the field keeps its default"} : Lines{});
    // A null entry expects an empty list, so a case also fails when it logs a line of the other
    // kind.
    EXPECT_EQ(log.Texts(engine::LogType::Warning), c.warning ? Lines{std::string("odd: ") + c.warning} : Lines{});
  }

  log.Clear();
  std::string error;
  engine::Font* font = engine::Font::FromDescription(R"({"fontSize": 28, "style": "bold"})", "odd", error, "odd");
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->fontSize(), 28);
  EXPECT_THAT(log.Texts(engine::LogType::Warning), ElementsAre("odd: unknown key 'style'; skipped"));
  // Unlike a material's render queue, a font size out of range refuses the whole font. The second
  // number is the largest unsigned 64-bit value, which would become -1 if it were narrowed to an
  // int; zero is refused as well.
  for (const char* text : {R"({"fontSize": 99999999999})", R"({"fontSize": 18446744073709551615})", R"({"fontSize": 0})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(engine::Font::FromDescription(text, "odd", error, "odd"), nullptr);
  }

  // Loaded from a file, the lines name it.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / fmt::format("lantern-odd-{}.mat", getpid());
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the load below reads it. The process id in the name keeps test processes running side by side
  // from sharing a file.
  std::ofstream(file) << R"({"shaderName": "Unlit"})";
  log.Clear();
  engine::Object* loaded = engine::LoadDescriptionFile<&engine::Material::FromDescription>(file, "odd");
  EXPECT_NE(loaded, nullptr);
  // The prefix is now the file's path, although the asset's name is still "odd".
  EXPECT_THAT(log.Texts(engine::LogType::Warning), ElementsAre(file.string() + ": unknown key 'shaderName'; skipped"));
  std::filesystem::remove(file);
}

TEST_F(DescribedAssetsTest, APrefabSetsUpSoundAnimationAndButtonsFromItsFile) {
  auto* prefab = Resources::Load<engine::GameObject>("media/Speaker");
  ASSERT_NE(prefab, nullptr);
  // The checks below use the copy, not the prefab. The warning count that follows covers both the
  // load and the instantiation.
  auto* go = engine::Object::Instantiate(prefab);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);

  auto* source = go->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->isPlaying()) << "plays on awake";
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_TRUE(go->GetComponent<engine::Animation>()->IsPlaying("walk")) << "plays automatically";

  auto* animator = go->GetComponent<engine::Animator>();
  animator->SetTrigger("Alert");
  // The state is read after a frame has run: one step is enough for the trigger to bring layer 0
  // to Chase.
  engine::Application::Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Chase"));

  go->GetComponent<engine::UIButton>()->Press();
  go->GetComponent<engine::Button>()->Press();
  // One press from each of the two kinds of button. Had the copy's buttons stayed bound to the
  // prefab's counter, this one would still be 0.
  EXPECT_EQ(go->GetComponent<PressCounter>()->presses, 2) << "bound to the copy's own counter";
}

}  // namespace described_assets_test
