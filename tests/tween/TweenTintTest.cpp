/*
 * Runs colour and alpha tweens on GUI images, GUI text, renderers and lights, and checks the
 * colour after a known number of frames. A frame advances a quarter second, so a one-second tween
 * is half way after three frames and done after five; the usual sixth is a spare. The "from" calls
 * change the colour at once and run back to what was there, while the "towards" calls leave it to
 * the frames. The fade overlay is static state shared by its functions, so its test has to begin
 * with no overlay in place and walks through creating, fading and destroying in that order.
 */
#include "engine/core/Application.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tween/TweenProbe.h"

#include <functional>
#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Application;
using engine::Color;
using engine::GameObject;
using engine::GUIText;
using engine::GUITexture;
using engine::Hashtable;
using engine::Light;
using engine::Material;
using engine::MeshRenderer;
using engine::SpriteRenderer;
using engine::Texture2D;
using engine::Vector3;
using tween::HashtableTween;
using tween::TweenEaseKind;

// Compares channel by channel within a few float rounding steps, for colours that come out of
// interpolation.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Demands equal floats in each channel, for the one claim that needs it: a finished tween leaves
// its end colour itself, not a value computed close to it.
void ExpectExactColor(const Color& actual, const Color& expected) {
  EXPECT_EQ(actual.r, expected.r);
  EXPECT_EQ(actual.g, expected.g);
  EXPECT_EQ(actual.b, expected.b);
  EXPECT_EQ(actual.a, expected.a);
}

class TweenTintTest : public TweenTest {
 protected:
  // Built on a probe object, so that start and complete messages can be read back. The lamp and
  // mesh helpers below have no probe and show colours only.
  GameObject* WithImage(const char* name, const Color& color) {
    GameObject* object = MakeProbe(name);
    object->AddComponent<GUITexture>()->SetColor(color);
    return object;
  }
  static GameObject* WithLight(const Color& color) {
    auto* object = GameObject::Create("Lamp");
    object->AddComponent<Light>()->SetColor(color);
    return object;
  }
  // Makes one new material per colour, in order, and hands them over as shared materials. A test
  // can then tell these originals from the copies the renderer makes for itself.
  static GameObject* WithMaterials(const std::vector<Color>& colors) {
    auto* object = GameObject::Create("Mesh");
    std::vector<Material*> shared;
    for (const Color& c : colors) {
      shared.push_back(new Material());
      shared.back()->SetColor(c);
    }
    object->AddComponent<MeshRenderer>()->SetSharedMaterials(shared);
    return object;
  }
  // Names the probe's handlers for the start and complete calls, which the object's probe then
  // records in its script.
  static Hashtable WithCalls(Hashtable t) {
    t.Set("startcall", TweenProbe::kStart);
    t.Set("completecall", TweenProbe::kComplete);
    return t;
  }
};

TEST_F(TweenTintTest, EveryDescendantGetsATweenOfItsOwnUnlessTheTableSaysNo) {
  struct Case {
    const char* what;
    Hashtable extra;
    bool children;
  };
  const Case cases[] = {
      {"absent", HashtableTween::PairsToTable(), true},
      {"true", HashtableTween::PairsToTable("recursechildren", true), true},
      {"false", HashtableTween::PairsToTable("recursechildren", false), false},
  };
  const Color start(0.2f, 0.2f, 0.2f, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = WithImage("Parent", start);
    GameObject* child = WithImage("Child", start);
    GameObject* grandchild = WithImage("Grandchild", start);
    child->transform()->SetParent(parent->transform());
    grandchild->transform()->SetParent(child->transform());
    Hashtable t = WithCalls(HashtableTween::PairsToTable("color", Color::red(), "time", 1));
    // Lays the row's own entries over the common table; the "absent" row has none, so
    // `recursechildren` stays unset and the default is tested.
    for (const auto& e : c.extra) t.Set(e.key, e.value);
    HashtableTween::TintTowards(parent, t);
    // The tweens for descendants are enlisted during the call itself, before any frame: parent,
    // child and grandchild make three, the parent alone makes one.
    EXPECT_EQ(Registered(), c.children ? 3 : 1);
    Application::StepFrames(6);

    EXPECT_EQ(ProbeOf(parent)->Script(), (std::vector<std::string>{"start", "complete"}));
    for (GameObject* below : {child, grandchild}) {
      // The descendants have probes too, yet record nothing: the start and complete calls of the
      // table are made for the object that was passed in, not once per descendant.
      EXPECT_TRUE(ProbeOf(below)->events.empty());
      ExpectColor(below->GetComponent<GUITexture>()->color(), c.children ? Color::red() : start);
    }
    ExpectColor(parent->GetComponent<GUITexture>()->color(), Color::red());
    EXPECT_EQ(Registered(), 0);
    // The child and grandchild hang below the parent and go with it, so the next row starts
    // afresh.
    GameObject::DestroyImmediate(parent);
  }
}

TEST_F(TweenTintTest, FadingFromAnAlphaJumpsToItAndReturnsToTheColourBefore) {
  GameObject* object = WithImage("Image", Color(0.2f, 0.4f, 0.6f, 1));
  // The arguments are alpha 0 and one second. The next check comes before any frame, so the jump
  // has to happen inside the call.
  HashtableTween::FadeAlphaFrom(object, 0, 1);
  ExpectColor(object->GetComponent<GUITexture>()->color(), Color(0.2f, 0.4f, 0.6f, 0));
  Application::StepFrames(3);
  // No ease was given, so this also pins that the default curve is at one half at half time: alpha
  // goes from 0 to 1 and stands at 0.5.
  ExpectColor(object->GetComponent<GUITexture>()->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
  Application::StepFrames(3);
  ExpectColor(object->GetComponent<GUITexture>()->color(), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(TweenTintTest, TheEndColourTakesItsAlphaFromAmountThenAlphaButNeverFromAWithAColour) {
  struct Case {
    const char* what;
    Hashtable table;
    Color end;
  };
  const Color red = Color::red();
  const Case cases[] = {
      {"a colour", HashtableTween::PairsToTable("color", red), red},
      {"a colour and a", HashtableTween::PairsToTable("color", red, "a", 0.3f), red},
      {"a colour and amount", HashtableTween::PairsToTable("color", red, "amount", 0.3f), Color(1, 0, 0, 0.3f)},
      {"a colour and alpha", HashtableTween::PairsToTable("color", red, "alpha", 0.4f), Color(1, 0, 0, 0.4f)},
      {"amount over alpha", HashtableTween::PairsToTable("amount", 0.3f, "alpha", 0.4f), Color(0, 0, 1, 0.3f)},
      {"channels", HashtableTween::PairsToTable("r", 0.5f, "a", 0.25f), Color(0.5f, 0, 1, 0.25f)},
      {"the fade entry", HashtableTween::PairsToTable("alpha", 0), Color(0, 0, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lamp starts as (0, 0, 1, 1), and channels that a table does not mention keep these
    // values. With r 0.5 and a 0.25 the end is therefore (0.5, 0, 1, 0.25): green and blue come
    // from the lamp.
    GameObject* lamp = WithLight(Color::blue());
    // Even rows with a full colour go through the fade entry point, which reads the same keys as a
    // tint.
    HashtableTween::FadeAlphaTowards(lamp, c.table);
    Application::StepFrames(6);
    ExpectColor(lamp->GetComponent<Light>()->color(), c.end);
    GameObject::DestroyImmediate(lamp);
  }
}

TEST_F(TweenTintTest, EachMaterialRunsFromItsOwnColourButTintFromSetsTheFirstAlone) {
  // The third colour is half transparent, so the test also sees whether alpha runs from each
  // material's own value.
  const std::vector<Color> own{Color::red(), Color::green(), Color(0, 0, 1, 0.5f)};
  const Color white = Color::white();

  GameObject* towards = WithMaterials(own);
  // The property may be named in any letter case.
  HashtableTween::TintTowards(towards, HashtableTween::PairsToTable("color", white, "time", 1, "colorproperty", "_COLOR"));
  Application::StepFrames(3);
  const std::vector<Material*> mats = towards->GetComponent<MeshRenderer>()->materials();
  // Each material is half way between its own colour and white: red, for one, stands at (1, 0.5,
  // 0.5, 1). Starting all of them from the first material's colour would fail for the second and
  // third.
  for (size_t i = 0; i < own.size(); ++i) ExpectColor(mats[i]->color(), Color::Lerp(own[i], white, 0.5f));
  Application::StepFrames(3);
  for (Material* m : mats) ExpectColor(m->color(), white);
  // A property name that was not recognised could pass unnoticed in the colours alone, so the log
  // must be empty as well.
  EXPECT_EQ(log.ErrorCount() + log.Count(engine::LogType::Warning), 0);

  GameObject* from = WithMaterials(own);
  // Taken before the tint, while the renderer still holds the originals, so that they can be
  // compared once it has copies of its own.
  const std::vector<Material*> shared = from->GetComponent<MeshRenderer>()->sharedMaterials();
  HashtableTween::TintFrom(from, white, 1);
  const std::vector<Material*> fromMats = from->GetComponent<MeshRenderer>()->materials();
  ExpectColor(fromMats[0]->color(), white);
  // Only the first material jumps to white. The green one keeps its colour here and then runs from
  // green to red, the colour that the first one had before the call.
  ExpectColor(fromMats[1]->color(), own[1]);
  ExpectColor(fromMats[2]->color(), own[2]);
  Application::StepFrames(6);
  // Every material runs to the colour that the first one had.
  for (Material* m : fromMats) ExpectColor(m->color(), own[0]);
  // The renderer's own copies change; the materials that other objects may share do not.
  for (size_t i = 0; i < own.size(); ++i) ExpectColor(shared[i]->color(), own[i]);
}

TEST_F(TweenTintTest, EverySurfaceLandsExactlyOnItsEndColourAndTheFirstSurfaceFoundWins) {
  const Color start(0, 0, 0, 1);
  // The four channels differ from one another, so a swapped or forgotten channel shows up.
  const Color end(1, 0.5f, 0.25f, 0.75f);
  // Read before any row runs, because the sprite row must leave this shared material alone and the
  // last check needs the value to compare with.
  const Color defaultSprite = SpriteRenderer::DefaultMaterial()->color();
  // Each row pairs a maker with a reader, so one loop can serve surfaces that keep their colour in
  // different places, directly on the component or in a material.
  struct Case {
    const char* what;
    std::function<GameObject*()> make;
    std::function<Color(GameObject*)> read;
  };
  const Case cases[] = {
      {"GUI texture over a light",
       [&] {
         GameObject* o = WithLight(start);
         // The light was added first and the texture second, yet the texture is the one tinted:
         // the order of adding does not decide which surface wins.
         o->AddComponent<GUITexture>()->SetColor(start);
         return o;
       },
       [](GameObject* o) { return o->GetComponent<GUITexture>()->color(); }},
      {"GUI text",
       [&] {
         auto* o = GameObject::Create("Text");
         o->AddComponent<GUIText>()->material()->SetColor(start);
         return o;
       },
       [](GameObject* o) { return o->GetComponent<GUIText>()->material()->color(); }},
      {"renderer over a light",
       [&] {
         GameObject* o = WithMaterials({start});
         o->AddComponent<Light>()->SetColor(start);
         return o;
       },
       [](GameObject* o) { return o->GetComponent<MeshRenderer>()->material()->color(); }},
      {"light", [&] { return WithLight(start); }, [](GameObject* o) { return o->GetComponent<Light>()->color(); }},
      {"sprite renderer", [] { return GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->gameObject(); },
       [](GameObject* o) { return o->GetComponent<SpriteRenderer>()->material()->color(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = c.make();
    // This curve stops a thousandth short of its end.
    HashtableTween::TintTowards(object, HashtableTween::PairsToTable("color", end, "time", 1, "ease", TweenEaseKind::ExpoOut));
    Application::StepFrames(6);
    // Stopping on the curve's last value would leave red at about 0.999 instead of 1. The exact
    // comparison passes only if the end colour itself is written when the tween completes.
    ExpectExactColor(c.read(object), end);
    // Where a light shares the object with another surface, it must still have its start colour.
    // The name is compared as std::string because comparing two char pointers would compare
    // addresses, not text.
    if (auto* light = object->GetComponent<Light>(); light != nullptr && c.what != std::string("light"))
      ExpectColor(light->color(), start);
    GameObject::DestroyImmediate(object);
  }
  // The sprite renderer tinted its own instance; the material all sprites share is as it was.
  ExpectColor(SpriteRenderer::DefaultMaterial()->color(), defaultSprite);
}

TEST_F(TweenTintTest, ARendererWithoutMaterialsIsNoSurfaceAndTheTweenStillRuns) {
  auto* object = MakeProbe("Bare");
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(nullptr);  // a slot without a material, as a scene may leave it
  HashtableTween::TintFrom(object, WithCalls(HashtableTween::PairsToTable("color", Color::red(), "time", 1)));
  Application::StepFrames(6);
  // With no colour to read or write the tween still takes its full time and makes both calls, so
  // code waiting for completion is not left hanging.
  EXPECT_EQ(ProbeOf(object)->Script(), (std::vector<std::string>{"start", "complete"}));
  EXPECT_EQ(renderer->material(), nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);

  auto* empty = MakeProbe("Empty");
  // This renderer has no material slots at all, whereas the one above has a slot holding null.
  // Both must count as having no surface.
  empty->AddComponent<MeshRenderer>();
  HashtableTween::TintTowards(empty, WithCalls(HashtableTween::PairsToTable("color", Color::red(), "time", 1)));
  Application::StepFrames(6);
  EXPECT_EQ(ProbeOf(empty)->Script(), (std::vector<std::string>{"start", "complete"}));
  // Looking for a surface must not create a material in passing. The log is not cleared between
  // the two halves, so the last count covers both.
  EXPECT_TRUE(empty->GetComponent<MeshRenderer>()->sharedMaterials().empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TweenTintTest, AKeyOfTheWrongTypeStopsTheEntryPoint) {
  GameObject* lamp = WithLight(Color::blue());
  // The "from" call has to read the colour to jump to it, so a vector in its place throws to the
  // caller instead of being logged in a later frame.
  EXPECT_THROW(HashtableTween::TintFrom(lamp, HashtableTween::PairsToTable("color", Vector3(1, 0, 0))),
               engine::InvalidCastException);
  // The number 1 is not taken as true: the key needs a bool.
  EXPECT_THROW(HashtableTween::TintTowards(lamp, HashtableTween::PairsToTable("recursechildren", 1)),
               engine::InvalidCastException);
  // Both calls failed before enlisting a table and before touching the lamp, so there is nothing
  // to undo.
  EXPECT_EQ(Registered(), 0);
  ExpectColor(lamp->GetComponent<Light>()->color(), Color::blue());
}

TEST_F(TweenTintTest, TheFadeOverlayIsMadeOnceAndFadesTheScreen) {
  // There is no overlay yet. Both fades log the same message, once per call, and enlist nothing.
  HashtableTween::OverlayFadeTowards(1, 1);
  HashtableTween::OverlayFadeFrom(HashtableTween::PairsToTable("amount", 1));
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            (std::vector<std::string>{HashtableTween::kOverlayMissing, HashtableTween::kOverlayMissing}));
  EXPECT_EQ(Registered(), 0);

  auto* texture = new Texture2D(4, 4);
  GameObject* overlay = HashtableTween::CreateFadeOverlay(texture, 12);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->name(), HashtableTween::kFadeOverlayName);
  // The depth argument becomes z, while x and y stay at 0.5.
  EXPECT_EQ(overlay->transform()->position(), Vector3(0.5f, 0.5f, 12));
  auto* image = overlay->GetComponent<GUITexture>();
  EXPECT_EQ(image->texture(), texture);
  // The overlay starts with alpha 0, so creating it shows nothing until a fade raises the alpha.
  ExpectColor(image->color(), Color(0.5f, 0.5f, 0.5f, 0));

  // While an overlay exists, creating another returns null and leaves the texture and depth of the
  // first unchanged, whether or not arguments are given.
  EXPECT_EQ(HashtableTween::CreateFadeOverlay(new Texture2D(2, 2), 3), nullptr);
  EXPECT_EQ(HashtableTween::CreateFadeOverlay(), nullptr);
  EXPECT_EQ(image->texture(), texture);
  EXPECT_EQ(overlay->transform()->position(), Vector3(0.5f, 0.5f, 12));

  // Alpha jumps to 1 and then runs back to the 0 it had before the call, the reverse of the
  // "towards" fade further down.
  HashtableTween::OverlayFadeFrom(1, 1);
  EXPECT_FLOAT_EQ(image->color().a, 1);
  Application::StepFrames(3);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  Application::StepFrames(3);
  ExpectColor(image->color(), Color(0.5f, 0.5f, 0.5f, 0));

  HashtableTween::OverlayFadeTowards(1, 1);
  Application::StepFrames(6);
  EXPECT_FLOAT_EQ(image->color().a, 1);
  HashtableTween::OverlayFadeTowards(0, 1);
  Application::StepFrames(6);
  EXPECT_FLOAT_EQ(image->color().a, 0);

  HashtableTween::SetFadeOverlayDepth(40);
  EXPECT_EQ(overlay->transform()->position(), Vector3(0.5f, 0.5f, 40));
  auto* other = new Texture2D(2, 2);
  HashtableTween::SetFadeOverlayTexture(other);
  EXPECT_EQ(image->texture(), other);

  HashtableTween::DestroyFadeOverlay();
  // The check for a cleared handle comes after a frame, which gives the destruction time to take
  // effect.
  Application::Step();
  EXPECT_FALSE(HashtableTween::fadeOverlay);
  // Gone: the next overlay is a new one, black over the screen at the default depth.
  GameObject* second = HashtableTween::CreateFadeOverlay();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform()->position(), Vector3(0.5f, 0.5f, 999999));
  // The image hands out its texture as a more general type, and pixels can be read only from a
  // Texture2D.
  auto* black = dynamic_cast<Texture2D*>(second->GetComponent<GUITexture>()->texture());
  ASSERT_NE(black, nullptr);
  ExpectColor(black->GetPixel(0, 0), Color::black());
}

TEST_F(TweenTintTest, ASolidScreenTextureHasTheScreensSizeAndOneColour) {
  // The size is set before the call because the texture takes its dimensions from the screen at
  // the time it is made.
  engine::Screen::SetResolution(1024, 768, false);
  const Color colour(0.25f, 0.5f, 0.75f, 1);
  Texture2D* texture = HashtableTween::MakeSolidScreenTexture(colour);
  EXPECT_EQ(texture->width(), 1024);
  EXPECT_EQ(texture->height(), 768);
  EXPECT_EQ(texture->format(), engine::TextureFormat::ARGB32);
  EXPECT_FALSE(texture->mipmap());
  // Checks the pixels that were applied, not just those that were set. The size has to be asserted
  // first, since front and back of an empty list are undefined.
  ASSERT_EQ(texture->appliedPixels().size(), 1024u * 768u);
  for (const Color& c : {texture->appliedPixels().front(), texture->appliedPixels().back()}) ExpectColor(c, colour);
}

}  // namespace
}  // namespace tween_test
