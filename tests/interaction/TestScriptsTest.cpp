/*
 * Drives small test scripts through simulated input and checks what they leave in the scene:
 * swapped textures, dropped copies, drawn buttons and a baked ramp texture. Pointer scripts get
 * their messages directly and answer at once, while the spawner and the menu work from input or a
 * GUI pass and need frames in between. The ramp builder is called directly for its colours and its
 * baking, and through a frame for its start, which behaves differently in the editor.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIRecord.h"
#include "engine/gui/GUIText.h"
#include "engine/input/Input.h"
#include "engine/input/PointerMessages.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "interaction/testscripts/EffectTestMenu.h"
#include "interaction/testscripts/GradientTextureBuilder.h"
#include "interaction/testscripts/PointerTestScripts.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace test_scripts_test {

using engine::Application;
using engine::GameObject;
using engine::GUICallKind;
using engine::GUIRecord;
using engine::Input;
using engine::KeyCode;
using engine::Vector3;

using TestScriptsTest = lantern_test::EngineTest;

// An object with a renderer, its own sound and the four textures of the cycle.
TEST_F(TestScriptsTest, FourPressesCycleTheTexturesAndEndInSilence) {
  auto* panel = GameObject::Create("Panel");
  auto* renderer = panel->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(new engine::Material(engine::Shader::Find(engine::Shader::kStandard)));
  auto* sound = panel->AddComponent<engine::AudioSource>();
  // A whole second of sound, and no frame runs between the presses. A source found silent has
  // therefore been stopped and has not simply run out.
  sound->SetClip(engine::AudioClip::Create("click", 44100, 1, 44100));
  auto* swap = panel->AddComponent<interaction::TextureSwapOnTouch>();
  std::vector<engine::Texture2D*> textures;
  for (int i = 0; i < 4; ++i) {
    textures.push_back(new engine::Texture2D(2, 2));
    swap->textures[i] = textures.back();
  }
  Application::Step();
  std::vector<engine::Texture*> shown;
  std::vector<bool> playing;
  // The state is recorded after each press and compared as a whole at the end, so a failure shows
  // the full cycle.
  for (int press = 0; press < 4; ++press) {
    panel->SendMessage(engine::PointerMessages::kDown);
    shown.push_back(renderer->material()->mainTexture());
    playing.push_back(sound->isPlaying());
  }
  // The object counts as showing texture 0 at first, so the first press brings texture 1. The
  // fourth comes back to texture 0, stops the sound and returns the count to 0, ready for the next
  // round.
  EXPECT_EQ(shown, (std::vector<engine::Texture*>{textures[1], textures[2], textures[3], textures[0]}));
  EXPECT_EQ(playing, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(swap->clicks, 0);

  // The flag is set by leaving, not by entering, so a pointer that has just come in must find it
  // still false.
  panel->SendMessage(engine::PointerMessages::kEnter);
  EXPECT_FALSE(swap->imageHidden);
  panel->SendMessage(engine::PointerMessages::kExit);
  EXPECT_TRUE(swap->imageHidden);
}

TEST_F(TestScriptsTest, PressSwapShowsItsSecondTextureWhileHeld) {
  auto* button = GameObject::Create("Button");
  auto* renderer = button->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(new engine::Material(engine::Shader::Find(engine::Shader::kStandard)));
  auto* sound = button->AddComponent<engine::AudioSource>();
  sound->SetClip(engine::AudioClip::Create("hum", 44100, 1, 44100));
  auto* swap = button->AddComponent<interaction::TexturePressSwap>();
  auto* up = new engine::Texture2D(2, 2);
  auto* down = new engine::Texture2D(2, 2);
  // Index 0 is the released texture and index 1 the held one. No frame runs before the first
  // message, so the script must work without having started.
  swap->textures = {up, down};
  button->SendMessage(engine::PointerMessages::kDown);
  EXPECT_EQ(renderer->material()->mainTexture(), down);
  EXPECT_TRUE(sound->isPlaying());
  button->SendMessage(engine::PointerMessages::kUp);
  EXPECT_EQ(renderer->material()->mainTexture(), up);
  EXPECT_FALSE(sound->isPlaying());
}

// A main camera looking down z at a floor, a marker and three prefabs.
class ClickSpawnTestTest : public TestScriptsTest {
 protected:
  void SetUp() override {
    TestScriptsTest::SetUp();
    auto* eye = GameObject::Create("Eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    auto* floor = GameObject::Create("Floor");
    // The floor is 1 thick and centred at z 10, so its near face lies at 9.5. That is where the
    // marker is expected.
    floor->transform()->SetPosition({0, 0, 10});
    floor->AddComponent<engine::BoxCollider>()->SetSize({50, 50, 1});
    spawner = GameObject::Create("Spawner")->AddComponent<interaction::ClickSpawnTest>();
    spawner->marker = GameObject::Create("Marker");
    spawner->label = spawner->gameObject()->AddComponent<engine::GUIText>();
    // Made as assets and not as scene objects, so the scene holds no ball, box or cone until a
    // copy is dropped.
    for (const char* name : {"Ball", "Box", "Cone"}) spawner->prefabs.emplace_back(GameObject::CreateAsset(name));
    // The middle of the screen sends the pointer's ray straight along z. The step that follows
    // then already puts the marker on the floor.
    Input::source().SetMousePosition({static_cast<float>(engine::Screen::width()) / 2,
                                      static_cast<float>(engine::Screen::height()) / 2});
    Application::Step();
  }
  // Holds the key for exactly one frame, then lets ten frames pass so that the next tap starts
  // from a settled state.
  static void TapKey(KeyCode key) {
    Input::source().PressKey(key);
    Application::Step();
    Input::source().ReleaseKey(key);
    Application::StepFrames(10);
  }
  // Counts copies by the suffix that copying adds to the name. The search goes over transforms
  // because every object has exactly one.
  static int Clones(const std::string& name) {
    int n = 0;
    for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>())
      if (t->name() == name + " (Clone)") ++n;
    return n;
  }

  interaction::ClickSpawnTest* spawner = nullptr;
};

TEST_F(ClickSpawnTestTest, ArrowsChooseThePrefabAroundTheList) {
  EXPECT_EQ(spawner->label->text(), "0");
  TapKey(KeyCode::DownArrow);
  // Stepping down from 0 goes round to the last of the three prefabs, and stepping up from 2 comes
  // back to 0. The label follows in the same frame.
  EXPECT_EQ(spawner->index, 2);
  EXPECT_EQ(spawner->label->text(), "2");
  TapKey(KeyCode::UpArrow);
  EXPECT_EQ(spawner->index, 0);
  // Space and the up arrow in one frame advance once.
  Input::source().PressKey(KeyCode::Space);
  Input::source().PressKey(KeyCode::UpArrow);
  Application::Step();
  // From 0 to 1, not 2: the two keys are alternatives for one step and are not counted separately.
  EXPECT_EQ(spawner->index, 1);
}

TEST_F(ClickSpawnTestTest, HoldingTheButtonDropsAboutTenCopiesASecondAtTheMarker) {
  EXPECT_NEAR(spawner->marker->transform()->position().z, 9.5f, 1e-3f);
  Input::source().PressMouseButton(0);
  Application::StepSeconds(1.0f);
  Input::source().ReleaseMouseButton(0);
  // Frames after the release would add more copies if the dropping did not stop, and the count
  // would then leave its tolerance of one.
  Application::StepFrames(30);
  EXPECT_NEAR(Clones("Ball"), 10, 1);
}

// A finger is the pointer: the marker follows it off the mouse's place, and holding it drops copies.
TEST_F(ClickSpawnTestTest, AHeldFingerDropsCopiesWhereItPoints) {
  // Three quarters across and halfway up, so the finger lies to the right of the mouse, which
  // stays in the middle. A marker that still followed the mouse would stay near x 0.
  const engine::Vector2 aside(static_cast<float>(engine::Screen::width()) * 0.75f,
                              static_cast<float>(engine::Screen::height()) / 2);
  Input::source().BeginTouch(0, aside);
  Application::StepSeconds(1.0f);
  EXPECT_GT(spawner->marker->transform()->position().x, 1) << "the ray goes through the finger";
  Input::source().EndTouch(0, aside);
  Application::StepFrames(30);
  EXPECT_NEAR(Clones("Ball"), 10, 1);
}

TEST_F(TestScriptsTest, EffectMenuSpawnsAtItsHeightsAndShowsTheTooltip) {
  auto* menu = GameObject::Create("Menu")->AddComponent<interaction::EffectTestMenu>();
  // Collects the separate fields in button order, so that slot i belongs to button i + 1 and holds
  // the asset with that number in its name.
  engine::Ref<GameObject>* slots[] = {&menu->effect1, &menu->effect2, &menu->effect3, &menu->effect4,
                                      &menu->effect5, &menu->effect6, &menu->effect7, &menu->effect8,
                                      &menu->effect9, &menu->effect10, &menu->effect11};
  for (int i = 0; i < 11; ++i) *slots[i] = GameObject::CreateAsset("Effect" + std::to_string(i + 1));
  // The menu draws in the GUI pass of this frame. Until then there are no recorded buttons to
  // click.
  Application::Step();
  const auto buttons = GUIRecord::LastPass().OfKind(GUICallKind::Button);
  ASSERT_EQ(buttons.size(), 11u);
  struct Case {
    int button;
    float height;
  };
  // Each case gives a button and the height its effect appears at. Button 2 comes twice to show
  // that a second click makes a second copy.
  for (const Case c : {Case{5, 0}, Case{11, 0.5f}, Case{2, 2.1f}, Case{2, 2.1f}}) {
    GUIRecord::Click(GUIRecord::LastPass().OfKind(GUICallKind::Button)[c.button - 1]->rect);
    auto* copy = GameObject::Find("Effect" + std::to_string(c.button) + " (Clone)");
    ASSERT_NE(copy, nullptr) << c.button;
    EXPECT_EQ(copy->transform()->position(), Vector3(0, c.height, 0));
    // Renaming takes the copy out of the way, so the next search by name cannot find it again. It
    // also lets the count below check that four clicks made four objects.
    copy->SetName("spawned");
  }
  int spawned = 0;
  for (engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>()) spawned += t->name() == "spawned";
  EXPECT_EQ(spawned, 4);

  // The tooltip is the last label the menu draws, so the line reads the end of the latest pass.
  auto tooltipLine = [] { return GUIRecord::LastPass().OfKind(GUICallKind::Label).back()->content.text; };
  Input::source().SetMousePosition({600, 300});
  Application::Step();
  EXPECT_EQ(tooltipLine(), "");
  const engine::Rect eighth = GUIRecord::LastPass().OfKind(GUICallKind::Button)[7]->rect;
  // The pointer's y counts up from the bottom of the screen and the GUI's counts down from the
  // top, so it has to be turned over. On a screen 600 high, a button centred at 100 needs the
  // pointer at 500.
  Input::source().SetMousePosition(
      {eighth.center().x, static_cast<float>(engine::Screen::height()) - eighth.center().y});
  Application::Step();
  EXPECT_EQ(tooltipLine(), interaction::EffectTestMenu::kButtons[7].tooltip);
}

TEST_F(TestScriptsTest, EffectMenuEmptySlotEndsThatPassWithAnError) {
  // The slots are left empty on purpose. The click ends that pass with a single error, and the
  // menu has to recover by itself in the next frame.
  GameObject::Create("Menu")->AddComponent<interaction::EffectTestMenu>();
  Application::Step();
  GUIRecord::Click(GUIRecord::LastPass().OfKind(GUICallKind::Button)[0]->rect);
  EXPECT_EQ(log.ErrorCount(), 1);
  Application::Step();
  EXPECT_EQ(GUIRecord::LastPass().OfKind(GUICallKind::Button).size(), 11u) << "the next pass draws again";
}

// Puts the builder on an object with a renderer and a material but runs no frame, so each test
// chooses whether to bake directly or to go through the start.
class RampBuilderTest : public TestScriptsTest {
 protected:
  void SetUp() override {
    TestScriptsTest::SetUp();
    auto* statue = GameObject::Create("Statue");
    renderer = statue->AddComponent<engine::MeshRenderer>();
    material = new engine::Material(engine::Shader::Find(engine::Shader::kStandard));
    renderer->SetSharedMaterial(material);
    builder = statue->AddComponent<interaction::GradientTextureBuilder>();
  }

  engine::MeshRenderer* renderer = nullptr;
  engine::Material* material = nullptr;
  interaction::GradientTextureBuilder* builder = nullptr;
};

TEST_F(RampBuilderTest, TexelsFollowTheRampAndTheSpecularTerm) {
  const engine::Color dark = builder->PixelColour(0, 0);
  // The first argument runs along the ramp: 0 gives the dark colour exactly and 0.5 the middle
  // one. With the second at 0 there is no specular part, and alpha is 0.
  EXPECT_EQ(dark, builder->darkColour);
  EXPECT_EQ(dark.a, 0.0f);
  const engine::Color mid = builder->PixelColour(0.5f, 0);
  EXPECT_EQ(mid, builder->midColour);
  // The second argument sets alpha as 0.6664 times its tenth power: 0.5 gives 0.6664 / 1024, about
  // 0.000651, and 127/128 gives about 0.616. Close to 1 it nears the full 0.6664, and that check
  // uses another ramp position, which makes no difference to alpha.
  EXPECT_NEAR(builder->PixelColour(0.3f, 0.5f).a, 0.000651f, 1e-6f);
  EXPECT_NEAR(builder->PixelColour(0.3f, 127.0f / 128).a, 0.6664f * std::pow(127.0f / 128, 10.0f), 1e-4f);
  EXPECT_NEAR(builder->PixelColour(0, 0.99999f).a, 0.6664f, 1e-3f);
}

TEST_F(RampBuilderTest, BakeReusesItsOwnTextureAndLeavesAHandAssignedOneAlone) {
  builder->Bake();
  // This reference does not keep the texture alive. It turns false once the texture is destroyed,
  // which is how the test later sees that the old one is gone.
  engine::Ref<engine::Texture2D> first = builder->texture.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 128);
  EXPECT_EQ(first->format(), engine::TextureFormat::ARGB32);
  EXPECT_EQ(material->GetTexture(interaction::GradientTextureBuilder::kRampTextureProperty), first.get());
  EXPECT_EQ(material->renderQueue(), 2000);
  EXPECT_EQ(first->appliedPixels()[0], builder->darkColour);
  builder->Bake();
  EXPECT_EQ(builder->texture.get(), first.get()) << "same size: reused";
  // A new size cannot use the old texture, so the builder destroys the one it made and creates
  // another. Otherwise each change of size would leave a texture behind.
  builder->width = 64;
  builder->Bake();
  EXPECT_FALSE(first);
  EXPECT_EQ(builder->texture->width(), 64);

  auto* byHand = new engine::Texture2D(16, 16);
  // Here the field holds a texture the builder did not make. It is replaced in the field but must
  // not be destroyed, since others may still use it.
  builder->texture = byHand;
  builder->Bake();
  EXPECT_TRUE(engine::Object::IsAlive(byHand));
  EXPECT_NE(builder->texture.get(), byHand);
  // The builder remembers its own texture separately, and comparing the two fields tells it
  // whether the current one may be destroyed.
  EXPECT_EQ(builder->ownTexture.get(), builder->texture.get());
}

TEST_F(RampBuilderTest, StartInAGameOnlyClampsAndInTheEditorBakesAPreviewWithTheShader) {
  auto* given = new engine::Texture2D(4, 4);
  builder->texture = given;
  Application::Step();
  // In a game the start keeps the given texture and only sets its wrap mode. It looks up no shader
  // and assigns nothing to the material, so a finished material stays as it was.
  EXPECT_EQ(given->wrapMode(), engine::TextureWrapMode::Clamp);
  EXPECT_FALSE(builder->rampShader);
  EXPECT_EQ(material->GetTexture(interaction::GradientTextureBuilder::kRampTextureProperty), nullptr);

  // Set before the second builder exists, because its start reads this to choose between clamping
  // and baking.
  engine::Application::SetIsEditor(true);
  auto* statue = GameObject::Create("Bust");
  auto* r = statue->AddComponent<engine::MeshRenderer>();
  auto* m = new engine::Material(engine::Shader::Find(engine::Shader::kStandard));
  r->SetSharedMaterial(m);
  auto* editorBuilder = statue->AddComponent<interaction::GradientTextureBuilder>();
  Application::Step();
  ASSERT_TRUE(editorBuilder->texture);
  // The preview is 32 by 64, smaller than the 128 wide texture of a full bake. The material also
  // gets the ramp shader, whose property then receives the preview.
  EXPECT_EQ(editorBuilder->texture->width(), 32);
  EXPECT_EQ(editorBuilder->texture->height(), 64);
  EXPECT_EQ(m->shader(), engine::Shader::Find(interaction::GradientTextureBuilder::kRampShaderName));
  EXPECT_EQ(m->GetTexture(interaction::GradientTextureBuilder::kRampTextureProperty), editorBuilder->texture.get());
}

}  // namespace test_scripts_test
