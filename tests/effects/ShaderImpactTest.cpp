/*
 * Tests a family of components that dissolve a surface by driving shader properties on its
 * material, together with two small helpers that write such properties themselves. A member is set
 * off by its start, a message, a click or an entering collider; the set-up then follows in the
 * next frame, and from there the fade runs until a lifetime or a threshold ends it. That gap of
 * one frame is why the tests step between trigger and check. Durations are counted in frames of
 * 0.05 s. Trigger calls are made by hand, with the boxes placed apart.
 */
#include "effects/EffectScene.h"
#include "effects/config/PlayerTag.h"
#include "effects/impacts/RandomTextureOffset.h"
#include "effects/impacts/ShaderImpactEffect.h"
#include "effects/impacts/ShaderPropertyBench.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <vector>

namespace effects_test {

using namespace effects;
using engine::Application;
using engine::GameObject;
using engine::Material;

class ShaderImpactTest : public EffectTest {
 protected:
  static constexpr const char* kShaderName = "Lantern/Dissolve";

  void SetUp() override {
    EffectTest::SetUp();
    // Has to come before Surface, which looks the shader up by this name.
    engine::Shader::Register(kShaderName);
  }

  // A surface with a renderer and collider, carrying the member set up with a shader and pattern.
  // A box whose renderer draws with a material of its own.
  static GameObject* Painted(const std::string& name, const engine::Vector3& at = engine::Vector3::zero()) {
    GameObject* box = Box(name, at);
    box->GetComponent<engine::Renderer>()->SetSharedMaterial(new Material());
    return box;
  }

  // T needs the three look fields. ShaderCutoffFade does not register them, so its test starts
  // from Painted. The fields are filled before the component's first frame, in time for members
  // that begin at start.
  template <typename T>
  T* Surface(const std::string& name = "Surface") {
    auto* effect = Painted(name)->AddComponent<T>();
    effect->effectShader = engine::Shader::Find(kShaderName);
    effect->effectTexture = new engine::Texture2D(4, 4);
    effect->effectColor = engine::Color(0.2f, 0.4f, 0.6f, 1);
    return effect;
  }

  // The component's object must carry a renderer with a material; neither is checked here.
  static Material* MaterialOf(engine::Component* c) { return c->GetComponent<engine::Renderer>()->material(); }
  static float Fade(engine::Component* c) { return MaterialOf(c)->GetFloat(ShaderImpactEffect::kFadeProperty); }

  static engine::Collider* Player() {
    // Five units from a surface at the origin, so the boxes do not touch and the test decides when
    // the player enters.
    GameObject* player = Box("Player", engine::Vector3(5, 0, 0));
    player->SetTag(kPlayerTag);
    return player->GetComponent<engine::Collider>();
  }

  static engine::AudioSource* Source(const std::string& name) {
    return GameObject::Create(name)->AddComponent<engine::AudioSource>();
  }
};

TEST_F(ShaderImpactTest, EachMemberIsRegisteredUnderItsNameWithItsOwnFieldsAndTheDefaults) {
  struct Case {
    const char* member;
    std::vector<std::string> fields;
  };
  const std::vector<std::string> look{"effectShader", "effectTexture", "effectColor", "fadeSpeed"};
  // Puts the common look fields between a member's own leading and trailing ones. The position
  // counts, because whole vectors are compared: a field registered in another order fails as well
  // as a missing one.
  auto with = [&](std::vector<std::string> before, std::vector<std::string> after) {
    std::vector<std::string> all = std::move(before);
    all.insert(all.end(), look.begin(), look.end());
    all.insert(all.end(), after.begin(), after.end());
    return all;
  };
  const std::vector<Case> cases{
      {"ShaderImpactOnClick", with({}, {"fadeValue", "running", "armed"})},
      {"ShaderImpactOnEntering", with({}, {"useTagFilter", "targetTag", "target", "fadeValue", "running", "triggered"})},
      {"ShaderCutoffFade", {"fadeSpeed", "fadeValue", "running"}},
      {"ShaderImpactDisableCollider",
       with({}, {"lifetime", "elapsed", "fadeValue", "running", "pending", "endObject", "colliderObject"})},
      {"ShaderImpactRevealKeep", with({}, {"fadeValue", "running", "pending", "revealObject"})},
      {"ShaderImpactPlayerSound", with({"hitClip", "startClip", "hitSource", "startSource"},
                                       {"lifetime", "elapsed", "fadeValue", "running", "pending", "done", "endObject"})},
      {"ShaderImpactOnClickTimed",
       with({}, {"lifetime", "elapsed", "fadeValue", "running", "pending", "endObject", "armed"})},
      {"ShaderImpactPlayerTouch", with({"hitClip", "hitSource"}, {"fadeValue", "running", "pending", "done"})},
  };
  for (const Case& c : cases) {
    const engine::Type* type = engine::Type::Find(c.member);
    ASSERT_NE(type, nullptr) << c.member;
    std::vector<std::string> own;
    // Fields() can also return fields of base types; comparing the owner keeps those that this
    // type registered itself.
    for (const engine::FieldInfo* f : type->Fields())
      if (f->owner == type) own.push_back(f->name);
    EXPECT_EQ(own, c.fields) << c.member;
  }
  // The defaults are read before any frame has run, so nothing has been able to change them yet.
  auto* timed = GameObject::Create("T")->AddComponent<ShaderImpactPlayerTimed>();
  EXPECT_FLOAT_EQ(timed->fadeSpeed, 0.1f);
  EXPECT_FLOAT_EQ(timed->lifetime, 5.1f);
  EXPECT_EQ(timed->effectColor, engine::Color(0, 0, 0, 0));
  EXPECT_FALSE(timed->running() || timed->pending() || timed->done());
}

TEST_F(ShaderImpactTest, ATimedMemberEndsAfterItsLifetimeWhileTheFadeIsStillNearAQuarter) {
  auto* effect = Surface<ShaderImpactDisableCollider>();
  // Held as Refs because the test goes on asking about these objects after one of them has been
  // destroyed.
  engine::Ref<GameObject> end = GameObject::Create("End");
  GameObject* gate = Box("Gate", engine::Vector3(3, 0, 0));
  effect->endObject = end;
  effect->colliderObject = gate;
  engine::Ref<GameObject> self = effect->gameObject();
  Application::Step();
  // Found by its name as text, so renaming the method would break callers without a compile error.
  effect->SendMessage("Activate");
  // The gate's collider goes off within the message itself; shader, colour and texture wait for
  // the next frame.
  EXPECT_FALSE(gate->GetComponent<engine::Collider>()->enabled());
  Application::Step();
  Material* m = MaterialOf(effect);
  EXPECT_EQ(m->shader(), engine::Shader::Find(kShaderName));
  EXPECT_EQ(m->GetColor(ShaderImpactEffect::kColorProperty), effect->effectColor);
  EXPECT_FLOAT_EQ(m->GetFloat(ShaderImpactEffect::kBiasProperty), -0.05f);
  EXPECT_EQ(m->GetTexture(ShaderImpactEffect::kPatternProperty), effect->effectTexture.get());
  // The offset is random, so a range is all that can be checked: 1 to 10 on both axes.
  const engine::Vector2 offset = m->GetTextureOffset(ShaderImpactEffect::kPatternProperty);
  EXPECT_TRUE(offset.x >= 1 && offset.x <= 10 && offset.y >= 1 && offset.y <= 10);
  // The set-up must work on the material the renderer keeps, otherwise later property writes would
  // not show.
  EXPECT_TRUE(effect->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial() == m);
  Application::StepFrames(100);  // 101 running frames, 5.05 s
  ASSERT_TRUE(self);
  EXPECT_NEAR(Fade(effect), 0.25f, 0.01f);
  EXPECT_TRUE(end->activeSelf());
  // Frame 102 would land on the lifetime of 5.1 s, where rounding decides; frame 103, at 5.15 s,
  // is clearly past it. The end object is switched off at the same time as the surface is
  // destroyed.
  Application::StepFrames(2);
  EXPECT_FALSE(self);
  EXPECT_FALSE(end->activeSelf());
}

TEST_F(ShaderImpactTest, TheKeepingRevealStopsBelowTheThresholdAndStays) {
  auto* effect = Surface<ShaderImpactRevealKeep>();
  engine::Ref<GameObject> reveal = GameObject::Create("Reveal");
  // Off beforehand, so that finding it active after the first frame is the component's doing.
  reveal->SetActive(false);
  effect->revealObject = reveal;
  Application::Step();
  EXPECT_TRUE(reveal->activeSelf());
  EXPECT_TRUE(effect->running());
  Application::StepFrames(113);  // 5.7 s of running
  EXPECT_TRUE(effect->running());
  // 114 frames have run by now and the fade still goes on; after 116, at 5.8 s, it has stopped.
  // The two-frame margin leaves room for rounding.
  Application::StepFrames(2);
  EXPECT_FALSE(effect->running());
  const float stoppedAt = Fade(effect);
  EXPECT_LT(stoppedAt, 0.2f);
  // Ten more seconds, to show that the stopped fade value no longer moves and that this member,
  // unlike the timed one, does not destroy its object.
  Application::StepFrames(200);
  EXPECT_FALSE(effect->running());
  EXPECT_FLOAT_EQ(Fade(effect), stoppedAt);
  EXPECT_EQ(GameObject::Find("Surface"), effect->gameObject());
}

TEST_F(ShaderImpactTest, AReleaseWhileArmedAfterAFinishedRunSetsUpAgainAndStopsAfterOneFrame) {
  auto* effect = Surface<ShaderImpactOnClick>();
  auto& input = engine::Input::source();
  // Press and release need a frame each, because the component sees the button's state once a
  // frame and acts on the release.
  auto click = [&] {
    input.PressMouseButton(0);
    Application::Step();
    input.ReleaseMouseButton(0);
    Application::Step();
  };
  Application::Step();
  click();
  EXPECT_FALSE(effect->running()) << "not armed";
  effect->SendMessage("Arm");
  click();
  ASSERT_TRUE(effect->running());
  // Six seconds, enough for the fade to fall to its threshold and end the run.
  Application::StepFrames(120);
  ASSERT_FALSE(effect->running());
  Material* m = MaterialOf(effect);
  // Values that the set-up never writes, so a second set-up can be recognised by their being
  // replaced.
  m->SetFloat(ShaderImpactEffect::kBiasProperty, 7);
  m->SetColor(ShaderImpactEffect::kColorProperty, engine::Color::white());
  m->SetTextureOffset(ShaderImpactEffect::kPatternProperty, engine::Vector2(0, 0));
  // Still armed, so the click starts another run. The fade value is where the last run left it,
  // already at the end, so the run is over within its first frame; the set-up has nevertheless
  // written bias, colour and a new offset.
  click();
  EXPECT_FALSE(effect->running()) << "the fade value was never reset";
  EXPECT_FLOAT_EQ(m->GetFloat(ShaderImpactEffect::kBiasProperty), -0.05f);
  EXPECT_EQ(m->GetColor(ShaderImpactEffect::kColorProperty), effect->effectColor);
  EXPECT_GE(m->GetTextureOffset(ShaderImpactEffect::kPatternProperty).x, 1);
  effect->SendMessage("Disarm");
  // The marker again, this time expected to survive: once disarmed, a click must not lead to a
  // set-up.
  m->SetFloat(ShaderImpactEffect::kBiasProperty, 7);
  click();
  EXPECT_FLOAT_EQ(m->GetFloat(ShaderImpactEffect::kBiasProperty), 7);
}

TEST_F(ShaderImpactTest, ThePlayerEnteringTwiceFiresOnce) {
  auto* effect = Surface<ShaderImpactPlayerSound>();
  effect->hitSource = Source("Hit");
  effect->startSource = Source("Start");
  // 44100 samples at 44100 a second last one second. The start clip has ten times as many and
  // lasts ten, so when it is found silent later it was stopped and did not run out.
  effect->hitClip = engine::AudioClip::Create("hit", 44100, 1, 44100);
  effect->startClip = engine::AudioClip::Create("start", 441000, 1, 44100);
  Application::Step();
  EXPECT_TRUE(effect->startSource->isPlaying());
  engine::Collider* stranger = Box("Stranger", engine::Vector3(-5, 0, 0))->GetComponent<engine::Collider>();
  // The stranger has no player tag, and the entry must not use up the one shot.
  effect->OnTriggerEnter(stranger);
  EXPECT_FALSE(effect->done());
  engine::Collider* player = Player();
  effect->OnTriggerEnter(player);
  // Sounds and the done flag change within the call, while the run itself begins with the next
  // frame.
  EXPECT_TRUE(effect->done());
  EXPECT_FALSE(effect->startSource->isPlaying());
  EXPECT_TRUE(effect->hitSource->isPlaying());
  EXPECT_EQ(effect->hitSource->clip(), effect->hitClip.get());
  Application::Step();
  EXPECT_TRUE(effect->running());
  // One and a half seconds into the run. The elapsed time is kept, and the hit sound is stopped so
  // that a second firing would be heard as playing again.
  Application::StepFrames(30);
  const float elapsed = effect->elapsed();
  effect->hitSource->Stop();
  effect->OnTriggerEnter(player);
  EXPECT_FALSE(effect->pending());
  EXPECT_FALSE(effect->hitSource->isPlaying());
  Application::Step();
  // A restarted run would have begun counting from zero; a larger value shows that the first one
  // simply went on.
  EXPECT_GT(effect->elapsed(), elapsed);
}

TEST_F(ShaderImpactTest, DeactivateCancelsOnlyARunNotYetSetUp) {
  auto* effect = Surface<ShaderImpactOnActivate>();
  Application::Step();
  effect->Activate();
  // Both calls fall between two frames, so the request is withdrawn before a frame has picked it
  // up.
  effect->Deactivate();
  Application::Step();
  EXPECT_FALSE(effect->running());
  effect->Activate();
  Application::Step();
  // Here the set-up has already been done, and from then on the run can no longer be called back.
  effect->Deactivate();
  Application::Step();
  EXPECT_TRUE(effect->running());
}

TEST_F(ShaderImpactTest, TheFilteredEnteringObjectIsDrivenUntilItsThresholdThenItsColliderGoesOff) {
  auto* effect = Surface<ShaderImpactOnEntering>();
  effect->useTagFilter = true;
  effect->targetTag = "Crate";
  engine::Ref<GameObject> self = effect->gameObject();
  Application::Step();
  GameObject* other = Box("Other", engine::Vector3(3, 0, 0));
  // The other box does not carry the wanted tag, so the trigger stays unused and remains available
  // for the crate.
  effect->OnTriggerEnter(other->GetComponent<engine::Collider>());
  EXPECT_FALSE(effect->triggered());
  GameObject* crate = Painted("Crate", engine::Vector3(-3, 0, 0));
  crate->SetTag("Crate");
  effect->OnTriggerEnter(crate->GetComponent<engine::Collider>());
  EXPECT_TRUE(effect->triggered());
  // Taking the tag away means the crate no longer passes a filter for it.
  EXPECT_EQ(crate->tag(), GameObject::kUntagged);
  // The surface goes out of sight and out of the way at once, but its object must live on, since
  // its component drives the crate's fade.
  EXPECT_FALSE(effect->GetComponent<engine::Renderer>()->enabled());
  EXPECT_FALSE(effect->GetComponent<engine::Collider>()->enabled());
  Application::Step();
  // The look is applied to the crate's material and not to the surface's own.
  Material* m = crate->GetComponent<engine::Renderer>()->material();
  EXPECT_EQ(m->GetColor(ShaderImpactEffect::kColorProperty), effect->effectColor);
  // This member leaves the pattern where it is, in contrast to those that draw a random offset.
  EXPECT_EQ(m->GetTextureOffset(ShaderImpactEffect::kPatternProperty), engine::Vector2(0, 0));
  // A value the set-up never writes; finding -0.05 one frame later shows that it was written
  // again.
  m->SetFloat(ShaderImpactEffect::kBiasProperty, 3);
  Application::Step();
  EXPECT_FLOAT_EQ(m->GetFloat(ShaderImpactEffect::kBiasProperty), -0.05f) << "set up again every frame";
  Application::StepFrames(187);  // 9.5 s of running
  ASSERT_TRUE(self);
  EXPECT_TRUE(crate->GetComponent<engine::Collider>()->enabled());
  // After 189 frames the surface is still there, three frames later it is gone. The crate outlives
  // it and merely loses its collider, so the plain pointer remains usable.
  Application::StepFrames(3);
  EXPECT_FALSE(self);
  EXPECT_FALSE(crate->GetComponent<engine::Collider>()->enabled());
}

TEST_F(ShaderImpactTest, MissingReferencesWarnOnceAndSkipWhatNeedsThem) {
  // No renderer and no object to reveal, so this one must not start running.
  auto* bare = GameObject::Create("Bare")->AddComponent<ShaderImpactReveal>();
  auto* touch = Surface<ShaderImpactPlayerTimed>("Touch");
  auto* timed = Surface<ShaderImpactOnActivate>("Short");
  // Two frames long, well within the ten that follow. No end object is set, and the surface must
  // be destroyed all the same.
  timed->lifetime = 0.1f;
  Application::Step();
  touch->OnTriggerEnter(Player());
  timed->Activate();
  Application::StepFrames(10);
  EXPECT_FALSE(bare->running());
  // A missing sound source costs the sound, not the run.
  EXPECT_TRUE(touch->running());
  // Three warnings in total and three different texts below, so none was repeated over the eleven
  // frames. The texts are printed on failure, to show which one was too many.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3) << ::testing::PrintToString(log.Texts(engine::LogType::Warning));
  EXPECT_TRUE(log.Contains(ShaderImpactEffect::kNoRenderer));
  EXPECT_TRUE(log.Contains(ShaderImpactEffect::kNoRevealObject));
  EXPECT_TRUE(log.Contains(ShaderImpactEffect::kNoHitSource));
  EXPECT_EQ(GameObject::Find("Short"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ShaderImpactTest, TheCutoffFadeRunsFromStartAndTheOffsetAndBenchSetTheirProperties) {
  auto* fade = Painted("Fade")->AddComponent<ShaderCutoffFade>();
  Application::Step();
  EXPECT_TRUE(fade->running());
  EXPECT_NE(MaterialOf(fade)->shader(), nullptr) << "no set-up: the shader stays";
  // Bias is one of the properties a set-up writes, so its absence shows that this member goes
  // straight to fading.
  EXPECT_FALSE(MaterialOf(fade)->HasProperty(ShaderImpactEffect::kBiasProperty));

  auto* offset = Painted("Offset")->AddComponent<RandomTextureOffset>();
  auto* bench = Painted("Bench")->AddComponent<ShaderPropertyBench>();
  bench->textureA = new engine::Texture2D(2, 2);
  bench->textureB = new engine::Texture2D(2, 2);
  // Both textures are assigned but the flag selects B, so B arrives at the material and A's
  // property stays empty.
  bench->showTextureB = true;
  Application::Step();
  const engine::Vector2 o = MaterialOf(offset)->GetTextureOffset(ShaderImpactEffect::kPatternProperty);
  EXPECT_TRUE(o.x >= 1 && o.x <= 10 && o.y >= 1 && o.y <= 10);
  Material* m = MaterialOf(bench);
  // The numeric fields were left alone, so these are the bench's defaults reaching the material.
  EXPECT_FLOAT_EQ(m->GetFloat(ShaderImpactEffect::kFadeProperty), 0.6f);
  EXPECT_FLOAT_EQ(m->GetFloat(ShaderImpactEffect::kBiasProperty), -0.02f);
  EXPECT_EQ(m->GetTexture(ShaderPropertyBench::kTextureAProperty), nullptr);
  EXPECT_EQ(m->GetTexture(ShaderPropertyBench::kTextureBProperty), bench->textureB.get());
}

}  // namespace effects_test
