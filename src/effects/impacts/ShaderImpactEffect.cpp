/*
 * Runs a shader fade as one small state machine shared by every member, with the row in `kind_`
 * choosing the path. Start, the trigger callback and the messages leave flags behind; Update turns
 * those flags into a set-up of the material and then into one fade step per frame. `pending_` is a
 * one-shot request, `armed_` a standing permission, and `running_` keeps the fade going. The
 * entering member works on the material of whatever entered, the others on their own renderer's.
 */
#include "effects/impacts/ShaderImpactEffect.h"

#include "effects/config/PlayerTag.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

#include <array>
#include <string_view>

namespace effects {

using Trigger = ShaderImpactTrigger;

// clang-format off
const ShaderImpactKind ShaderImpactOnClick::kKind         {Trigger::Click,       0.2f};
const ShaderImpactKind ShaderImpactOnEntering::kKind      {Trigger::Entering,   -0.1f};
const ShaderImpactKind ShaderCutoffFade::kKind            {Trigger::Start,      -0.5f};
const ShaderImpactKind ShaderImpactOnActivate::kKind      {Trigger::Activate,    0.2f, true};
// The flags after the threshold are positional: timed, end object, start sound, hit sound,
// collider. Those left out are false, so a new flag belongs at the end of the struct.
const ShaderImpactKind ShaderImpactDisableCollider::kKind {Trigger::Activate,    0.2f, true, true, false, false, true};
const ShaderImpactKind ShaderImpactReveal::kKind          {Trigger::StartReveal, 0.2f, true};
const ShaderImpactKind ShaderImpactRevealKeep::kKind      {Trigger::StartReveal, 0.2f};
const ShaderImpactKind ShaderImpactPlayerSound::kKind     {Trigger::Player,      0.2f, true, true, true, true};
const ShaderImpactKind ShaderImpactOnClickTimed::kKind    {Trigger::Click,       0.2f, true, true};
const ShaderImpactKind ShaderImpactPlayerTouch::kKind     {Trigger::Player,      0.2f, false, false, false, true};
const ShaderImpactKind ShaderImpactPlayerTimed::kKind     {Trigger::Player,      0.2f, true, true, false, true};
// clang-format on

LANTERN_REGISTER(ShaderImpactEffect) {
  LANTERN_CALLABLE(Activate);
  LANTERN_CALLABLE(Deactivate);
  LANTERN_CALLABLE(Arm);
  LANTERN_CALLABLE(Disarm);
}

// The members keep their fields in the base; each registers its own, in its own order.
#define IMPACT_FIELD(member) t.Field<decltype(Class::member)>(#member, &Class::member)
// State fields end in an underscore in the class but are registered without it:
// IMPACT_STATE(armed) puts `armed_` under the name "armed".
#define IMPACT_STATE(member) t.Field<decltype(Class::member##_)>(#member, &Class::member##_, ::engine::Access::Private)
#define IMPACT_LOOK IMPACT_FIELD(effectShader); IMPACT_FIELD(effectTexture); IMPACT_FIELD(effectColor); IMPACT_FIELD(fadeSpeed)
// The group macros expand to several statements and leave the last semicolon to the place of use,
// so they cannot be the body of an unbraced `if`.
#define IMPACT_ACTIVATED IMPACT_LOOK; IMPACT_FIELD(lifetime); IMPACT_STATE(elapsed); IMPACT_STATE(fadeValue); \
  IMPACT_STATE(running); IMPACT_STATE(pending)

LANTERN_REGISTER(ShaderImpactOnClick) {
  using Class = ShaderImpactOnClick;
  IMPACT_LOOK;
  IMPACT_STATE(fadeValue);
  IMPACT_STATE(running);
  IMPACT_STATE(armed);
}

LANTERN_REGISTER(ShaderImpactOnEntering) {
  using Class = ShaderImpactOnEntering;
  IMPACT_LOOK;
  IMPACT_FIELD(useTagFilter);
  IMPACT_FIELD(targetTag);
  IMPACT_STATE(target);
  IMPACT_STATE(fadeValue);
  IMPACT_STATE(running);
  IMPACT_STATE(triggered);
}

// There is no shader, texture or colour to register because Update never calls SetUp for this
// member; the material keeps the look it came with.
LANTERN_REGISTER(ShaderCutoffFade) {
  using Class = ShaderCutoffFade;
  IMPACT_FIELD(fadeSpeed);
  IMPACT_STATE(fadeValue);
  IMPACT_STATE(running);
}

LANTERN_REGISTER(ShaderImpactOnActivate) {
  using Class = ShaderImpactOnActivate;
  IMPACT_ACTIVATED;
}

LANTERN_REGISTER(ShaderImpactDisableCollider) {
  using Class = ShaderImpactDisableCollider;
  IMPACT_ACTIVATED;
  IMPACT_FIELD(endObject);
  IMPACT_FIELD(colliderObject);
}

LANTERN_REGISTER(ShaderImpactReveal) {
  using Class = ShaderImpactReveal;
  IMPACT_ACTIVATED;
  IMPACT_FIELD(revealObject);
}

// This row is not timed, so `lifetime` and `elapsed` are left out: the fade stops but the object
// stays.
LANTERN_REGISTER(ShaderImpactRevealKeep) {
  using Class = ShaderImpactRevealKeep;
  IMPACT_LOOK;
  IMPACT_STATE(fadeValue);
  IMPACT_STATE(running);
  IMPACT_STATE(pending);
  IMPACT_FIELD(revealObject);
}

LANTERN_REGISTER(ShaderImpactPlayerSound) {
  using Class = ShaderImpactPlayerSound;
  IMPACT_FIELD(hitClip);
  IMPACT_FIELD(startClip);
  IMPACT_FIELD(hitSource);
  IMPACT_FIELD(startSource);
  IMPACT_ACTIVATED;
  IMPACT_STATE(done);
  IMPACT_FIELD(endObject);
}

LANTERN_REGISTER(ShaderImpactOnClickTimed) {
  using Class = ShaderImpactOnClickTimed;
  IMPACT_ACTIVATED;
  IMPACT_FIELD(endObject);
  IMPACT_STATE(armed);
}

LANTERN_REGISTER(ShaderImpactPlayerTouch) {
  using Class = ShaderImpactPlayerTouch;
  IMPACT_FIELD(hitClip);
  IMPACT_FIELD(hitSource);
  IMPACT_LOOK;
  IMPACT_STATE(fadeValue);
  IMPACT_STATE(running);
  IMPACT_STATE(pending);
  IMPACT_STATE(done);
}

LANTERN_REGISTER(ShaderImpactPlayerTimed) {
  using Class = ShaderImpactPlayerTimed;
  IMPACT_FIELD(hitClip);
  IMPACT_FIELD(hitSource);
  IMPACT_ACTIVATED;
  IMPACT_STATE(done);
  IMPACT_FIELD(endObject);
}

#undef IMPACT_ACTIVATED
#undef IMPACT_LOOK
#undef IMPACT_STATE
#undef IMPACT_FIELD

// Finds the text's place in the table and uses it as a bit in `warned_`; kNoHitSource is at index
// 7, so its bit is 128. A text missing from the table gets no bit and would be logged on every
// call, so a new warning must be added here too.
void ShaderImpactEffect::WarnOnce(const char* text) {
  static constexpr std::array kTexts{kNoRenderer,       kNoTargetRenderer, kNoTargetCollider,
                                     kNoOwnCollider,    kNoLinkedCollider, kNoRevealObject,
                                     kNoEndObject,      kNoHitSource,      kNoStartSource};
  uint32_t bit = 0;
  for (size_t i = 0; i < kTexts.size(); ++i)
    if (std::string_view(kTexts[i]) == text) bit = 1u << i;
  if ((warned_ & bit) != 0) return;
  warned_ |= bit;
  engine::Debug::LogWarning(text, this);
}

engine::Material* ShaderImpactEffect::OwnMaterial() {
  auto* renderer = GetComponent<engine::Renderer>();
  engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
  if (material == nullptr) WarnOnce(kNoRenderer);
  return material;
}

// Null means that the entering member neither sets up nor fades in this frame; Update asks again
// in the next one.
engine::Material* ShaderImpactEffect::TargetMaterial() {
  engine::Transform* t = target_.get();
  auto* renderer = t != nullptr ? t->GetComponent<engine::Renderer>() : nullptr;
  engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
  if (material == nullptr) WarnOnce(kNoTargetRenderer);
  return material;
}

// Leaves the material alone: the fade-only member starts running at once, while the reveal members
// wait for Update to show their object and set up. The start sound depends on its own flag, not on
// the trigger.
void ShaderImpactEffect::Start() {
  switch (kind_.trigger) {
    case Trigger::Start: running_ = true; break;
    case Trigger::StartReveal: pending_ = true; break;
    default: break;
  }
  if (kind_.startSound) {
    if (engine::AudioSource* source = startSource.get()) {
      source->SetClip(startClip.get());
      source->Play();
    } else {
      WarnOnce(kNoStartSource);
    }
  }
}

void ShaderImpactEffect::Update() {
  if (kind_.trigger == Trigger::Entering) {
    // The set-up is applied again on every frame after the trigger, for as long as the object lives.
    if (!triggered_) return;
    engine::Material* material = TargetMaterial();
    if (material == nullptr) return;
    SetUp(material);
    if (running_) RunningFrame(material);
    return;
  }
  bool setUp = false;
  if (kind_.trigger == Trigger::Click) {
    // A release is not consumed: each one while armed sets the run up again.
    setUp = armed_ && engine::Input::GetMouseButtonUp(0);
  } else if (pending_) {
    if (kind_.trigger == Trigger::StartReveal) {
      if (engine::GameObject* reveal = revealObject.get())
        reveal->SetActive(true);
      else
        WarnOnce(kNoRevealObject);
    }
    // The request is used up before the material is looked up, so without a material it is
    // dropped, not retried.
    pending_ = false;
    setUp = true;
  }
  // An idle member leaves here, before any renderer lookup or missing-renderer warning.
  if (!setUp && !running_) return;
  engine::Material* material = OwnMaterial();
  if (material == nullptr) return;
  // The fade-only member never sets a run up.
  if (setUp && kind_.trigger != Trigger::Start) SetUp(material);
  // SetUp has just raised `running_`, so the first fade step falls in the same frame as the
  // set-up.
  if (running_) RunningFrame(material);
}

// Applies the look and starts the run, but does not rewind `fadeValue_` or `elapsed_`: a second
// set-up continues the fade from where it stood.
void ShaderImpactEffect::SetUp(engine::Material* material) {
  material->SetShader(effectShader.get());
  material->SetColor(kColorProperty, effectColor);
  material->SetFloat(kBiasProperty, kSetUpBias);
  material->SetTexture(kPatternProperty, effectTexture.get());
  // The entering member comes through here every frame, and a new draw each time would make its
  // pattern jump.
  if (kind_.trigger != Trigger::Entering) {
    const float x = engine::Random::Range(kOffsetMin, kOffsetMax);
    const float y = engine::Random::Range(kOffsetMin, kOffsetMax);
    material->SetTextureOffset(kPatternProperty, engine::Vector2(x, y));
  }
  running_ = true;
}

// Needs a material that is not null, and may destroy the object before it returns.
void ShaderImpactEffect::RunningFrame(engine::Material* material) {
  const float dt = engine::Time::deltaTime();
  // `fadeValue_` starts at 0 and falls, so the property starts near 0.65. With a speed of 0.1,
  // after 2 seconds it is -0.2 * 0.7833 + 0.65, about 0.49.
  fadeValue_ -= dt * fadeSpeed;
  material->SetFloat(kFadeProperty, fadeValue_ * kFadeScale + kFadeBase);
  if (material->GetFloat(kFadeProperty) < kind_.stopThreshold) {
    // Ending at the threshold is this member's only way out: merely clearing `running_` would not
    // last, as the next frame's SetUp raises it again.
    if (kind_.trigger == Trigger::Entering) {
      EndEntering();
      return;
    }
    running_ = false;
  }
  if (!kind_.timed) return;
  // Time is counted in running frames only, including the one that crosses the threshold. With the
  // default speed and lifetime, End comes after 5.1 seconds, when the fade is still about 0.25.
  elapsed_ += dt;
  if (elapsed_ > lifetime) End();
}

// Switches off the collider of the object that entered, then removes the effect's own object,
// which happens even when no collider was found.
void ShaderImpactEffect::EndEntering() {
  engine::Transform* t = target_.get();
  auto* collider = t != nullptr ? t->GetComponent<engine::Collider>() : nullptr;
  if (collider != nullptr)
    collider->SetEnabled(false);
  else
    WarnOnce(kNoTargetCollider);
  Destroy(gameObject());
}

void ShaderImpactEffect::End() {
  if (kind_.switchesEndObject) {
    if (engine::GameObject* end = endObject.get())
      end->SetActive(false);
    else
      WarnOnce(kNoEndObject);
  }
  Destroy(gameObject());
}

// Only records what entered; the material work waits for Update.
void ShaderImpactEffect::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr) return;
  if (kind_.trigger == Trigger::Player) {
    if (other->gameObject()->CompareTag(kPlayerTag)) PlayerEntered();
    return;
  }
  if (kind_.trigger != Trigger::Entering) return;
  // Without the filter each new entry replaces the target, and the fade value carries over to it.
  if (!useTagFilter) {
    triggered_ = true;
    target_ = other->transform();
    return;
  }
  if (other->gameObject()->tag() != targetTag) return;
  // The first match closes the effect to others: its own renderer and collider go off, and the
  // target loses its tag, so another effect filtering on that tag will pass it over. The component
  // itself must stay enabled, since Update does the fading.
  triggered_ = true;
  target_ = other->transform();
  if (auto* renderer = GetComponent<engine::Renderer>())
    renderer->SetEnabled(false);
  else
    WarnOnce(kNoRenderer);
  // A cleared tag is the engine's "no tag" text.
  other->gameObject()->SetTag(engine::GameObject::kUntagged);
  if (auto* collider = GetComponent<engine::Collider>())
    collider->SetEnabled(false);
  else
    WarnOnce(kNoOwnCollider);
}

// `done_` is never cleared, so the sounds and the set-up request happen once per component,
// however often the player comes back.
void ShaderImpactEffect::PlayerEntered() {
  if (done_) return;
  if (kind_.startSound) {
    // The start sound is stopped before the hit sound plays; if both fields name one source, the
    // reverse order would silence the hit.
    if (engine::AudioSource* source = startSource.get())
      source->Stop();
    else
      WarnOnce(kNoStartSource);
  }
  engine::AudioSource* hit = hitSource.get();
  if (hit != nullptr)
    hit->SetClip(hitClip.get());
  else
    WarnOnce(kNoHitSource);
  pending_ = true;
  done_ = true;
  if (hit != nullptr) hit->Play();
}

// Each call asks for another set-up, with a new pattern offset. The linked collider goes off at
// once, without waiting for Update.
void ShaderImpactEffect::Activate() {
  if (kind_.trigger != Trigger::Activate) return;
  if (kind_.disablesCollider) {
    engine::GameObject* holder = colliderObject.get();
    auto* collider = holder != nullptr ? holder->GetComponent<engine::Collider>() : nullptr;
    if (collider != nullptr)
      collider->SetEnabled(false);
    else
      WarnOnce(kNoLinkedCollider);
  }
  pending_ = true;
}

// Withdraws a request that Update has not yet taken; a fade already running goes on, and a
// collider switched off by Activate stays off.
void ShaderImpactEffect::Deactivate() {
  if (kind_.trigger == Trigger::Activate) pending_ = false;
}

void ShaderImpactEffect::Arm() {
  if (kind_.trigger == Trigger::Click) armed_ = true;
}

// Stops later clicks from setting up, but leaves a running fade alone.
void ShaderImpactEffect::Disarm() {
  if (kind_.trigger == Trigger::Click) armed_ = false;
}

}  // namespace effects
