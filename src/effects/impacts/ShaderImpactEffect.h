#pragma once
// Timed shader effects on a surface: on its trigger a member puts a shader, colour and pattern on
// a material and drives one fade property down frame by frame until it reads back below the
// member's threshold; timed members then switch an object off and remove their own object. The
// members differ only by the rows of one table (trigger, threshold, end action, sounds), and
// each is registered under its own name with only the fields it uses, as scenes name them.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>

namespace effects {

enum class ShaderImpactTrigger {
  Click,          // a left-button release while armed
  Entering,       // any collider (or one with the filter tag) entering the trigger volume
  Start,          // the component starting; fade only
  Activate,       // the Activate message, cancelled by Deactivate before the next frame
  StartReveal,    // the component starting, revealing an object first
  Player,         // the player entering the trigger volume, once
};

struct ShaderImpactKind {
  ShaderImpactTrigger trigger;
  float stopThreshold;
  bool timed = false;               // ends after `lifetime` seconds of running
  bool switchesEndObject = false;   // ... switching `endObject` off first
  bool startSound = false;          // plays its start clip at start, stopped by the player
  bool hitSound = false;            // plays its hit clip when the player enters
  bool disablesCollider = false;    // Activate switches `colliderObject`'s collider off
};

class ShaderImpactEffect : public engine::Behaviour {
  LANTERN_OBJECT(ShaderImpactEffect, engine::Behaviour)

 public:
  // The four material properties every member drives.
  static constexpr const char* kColorProperty = "_EffectColor";
  static constexpr const char* kBiasProperty = "_EffectBias";
  static constexpr const char* kPatternProperty = "_EffectPattern";
  static constexpr const char* kFadeProperty = "_EffectFade";
  static constexpr float kSetUpBias = -0.05f;
  static constexpr float kFadeBase = 0.65f;
  static constexpr float kFadeScale = 0.7833269f;
  static constexpr float kOffsetMin = 1, kOffsetMax = 10;
  // Warnings, each written once per component, followed by what the effect skips.
  static constexpr const char* kNoRenderer = "Shader impact has no renderer with a material to drive";
  static constexpr const char* kNoTargetRenderer = "Shader impact target has no renderer with a material to drive";
  static constexpr const char* kNoTargetCollider = "Shader impact target has no collider to switch off";
  static constexpr const char* kNoOwnCollider = "Shader impact has no collider of its own to switch off";
  static constexpr const char* kNoLinkedCollider = "Shader impact's collider object is missing or has no collider";
  static constexpr const char* kNoRevealObject = "Shader impact has no object to reveal";
  static constexpr const char* kNoEndObject = "Shader impact has no end object to switch off";
  static constexpr const char* kNoHitSource = "Shader impact has no hit sound source";
  static constexpr const char* kNoStartSource = "Shader impact has no start sound source";

  engine::Ref<engine::AudioClip> hitClip;
  engine::Ref<engine::AudioClip> startClip;
  engine::Ref<engine::AudioSource> hitSource;
  engine::Ref<engine::AudioSource> startSource;
  engine::Ref<engine::Shader> effectShader;
  engine::Ref<engine::Texture> effectTexture;
  engine::Color effectColor = engine::Color(0, 0, 0, 0);
  float fadeSpeed = 0.1f;
  float lifetime = 5.1f;
  bool useTagFilter = false;
  std::string targetTag;
  engine::Ref<engine::GameObject> endObject;
  engine::Ref<engine::GameObject> revealObject;
  engine::Ref<engine::GameObject> colliderObject;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Members without that trigger ignore these.
  void Activate();
  void Deactivate();
  void Arm();
  void Disarm();

  const ShaderImpactKind& kind() const { return kind_; }
  float fadeValue() const { return fadeValue_; }
  float elapsed() const { return elapsed_; }
  bool running() const { return running_; }
  bool pending() const { return pending_; }
  bool armed() const { return armed_; }
  bool done() const { return done_; }
  bool triggered() const { return triggered_; }
  engine::Transform* target() const { return target_.get(); }

 protected:
  explicit ShaderImpactEffect(const ShaderImpactKind& kind) : kind_(kind) {}

  float elapsed_ = 0;
  float fadeValue_ = 0;
  bool running_ = false;
  bool pending_ = false;
  bool armed_ = false;
  bool done_ = false;
  bool triggered_ = false;
  engine::Ref<engine::Transform> target_;

 private:
  engine::Material* OwnMaterial();
  engine::Material* TargetMaterial();
  void SetUp(engine::Material* material);
  void RunningFrame(engine::Material* material);
  void EndEntering();
  void End();
  void PlayerEntered();
  // One warning line per text and component.
  void WarnOnce(const char* text);

  const ShaderImpactKind& kind_;
  uint32_t warned_ = 0;
};

#define LANTERN_SHADER_IMPACT_MEMBER(Name)                       \
  class Name : public ShaderImpactEffect {                       \
    LANTERN_OBJECT(Name, ShaderImpactEffect)                     \
                                                                 \
   public:                                                       \
    static const ShaderImpactKind kKind;                         \
    Name() : ShaderImpactEffect(kKind) {}                        \
  };

LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactOnClick)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactOnEntering)
LANTERN_SHADER_IMPACT_MEMBER(ShaderCutoffFade)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactOnActivate)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactDisableCollider)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactReveal)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactRevealKeep)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactPlayerSound)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactOnClickTimed)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactPlayerTouch)
LANTERN_SHADER_IMPACT_MEMBER(ShaderImpactPlayerTimed)

#undef LANTERN_SHADER_IMPACT_MEMBER

}  // namespace effects
