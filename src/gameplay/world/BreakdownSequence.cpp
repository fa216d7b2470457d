/*
 * Awake records the lamp's rest state, OnEnable writes it back, and Update drives the decay while
 * BrokenDown is set. BreakDown sets that flag and schedules EndBreakdown, which clears it. Hub,
 * lamp, renderer, pulse and audio are each optional: a missing one skips its own part of the
 * effect.
 */
#include "gameplay/world/BreakdownSequence.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/damage/DamageReceiver.h"

namespace gameplay {

LANTERN_REGISTER(BreakdownSequence) {
  LANTERN_FIELD(BreakdownSound);
  LANTERN_FIELD(hub_, Private);
  LANTERN_FIELD(BrokenDown);
  LANTERN_FIELD(pulse_, Private);
  LANTERN_FIELD(player_audio_, Private);
  LANTERN_FIELD(audio_, Private);
  LANTERN_FIELD(LampRestPosition);
  LANTERN_FIELD(LampRestColor);
  LANTERN_FIELD(PulseRestMax);
  LANTERN_CALLABLE(BreakDown);
  LANTERN_CALLABLE(EndBreakdown);
  LANTERN_CALLABLE(OnMessage_ExtraAction);
}

engine::GameObject* BreakdownSequence::Lamp() {
  // A flag rather than a null test marks the search as done, so a scene without the lamp is not
  // searched again on every update.
  if (!lamp_looked_up_) {
    lamp_ = engine::GameObject::Find(kLampName);
    lamp_looked_up_ = true;
  }
  return lamp_.get();
}

engine::Renderer* BreakdownSequence::LampRenderer() {
  if (!lamp_renderer_looked_up_) {
    if (engine::GameObject* lamp = Lamp()) lamp_renderer_ = lamp->GetComponent<engine::Renderer>();
    lamp_renderer_looked_up_ = true;
  }
  return lamp_renderer_.get();
}

void BreakdownSequence::FindHub() {
  hub_ = engine::Object::FindObjectOfType<framework::FirstPersonEventHub>();
  if (hub_) player_audio_ = hub_->GetComponent<engine::AudioSource>();
}

// Must run before OnEnable, which would otherwise write unset rest values to the lamp.
void BreakdownSequence::Awake() {
  FindHub();
  audio_ = GetComponent<engine::AudioSource>();
  engine::GameObject* lamp = Lamp();
  if (lamp == nullptr) return;
  LampRestPosition = lamp->transform()->localPosition();
  if (engine::Renderer* renderer = LampRenderer())
    if (engine::Material* material = renderer->material()) LampRestColor = material->color();
  pulse_ = lamp->GetComponentInChildren<LightPulse>();
  if (pulse_) PulseRestMax = pulse_->MaxIntensity;
}

void BreakdownSequence::Start() {
  // A hub found in Awake was already attached by OnEnable; going on would attach this listener
  // twice.
  if (hub_) return;
  FindHub();
  if (hub_) hub_->AttachListener(this);
}

void BreakdownSequence::OnEnable() {
  if (hub_) hub_->AttachListener(this);
  if (engine::GameObject* lamp = Lamp()) lamp->transform()->SetLocalPosition(LampRestPosition);
  if (engine::Renderer* renderer = LampRenderer())
    if (engine::Material* material = renderer->material()) material->SetColor(LampRestColor);
  if (audio_) {
    audio_->SetPitch(1);
    audio_->SetVolume(1);
  }
  if (pulse_) pulse_->MaxIntensity = PulseRestMax;
}

void BreakdownSequence::OnDisable() {
  if (hub_) hub_->DetachListener(this);
}

void BreakdownSequence::BreakDown() {
  if (BrokenDown) return;
  BrokenDown = true;
  if (engine::GameObject* lamp = Lamp()) lamp->transform()->SetLocalPosition(lamp->transform()->localPosition() + kLampSag);
  if (player_audio_ && BreakdownSound) player_audio_->PlayOneShot(BreakdownSound.get());
  if (hub_) hub_->Quake->TryBeginWithArgument(kQuake);
  // Scheduled by name, so kEndMethod has to match the method's name.
  Invoke(kEndMethod, kDuration);
}

void BreakdownSequence::EndBreakdown() {
  // The flag is still set while Die is handled, so an ExtraAction raised by a handler does not
  // restart the sequence.
  gameObject()->SendMessage(DamageReceiver::kDieMessage, engine::SendMessageOptions::RequireReceiver);
  BrokenDown = false;
}

void BreakdownSequence::Update() {
  if (!BrokenDown) return;
  if (engine::Renderer* renderer = LampRenderer())
    if (engine::Material* material = renderer->material())
      material->SetColor(engine::Color::Lerp(material->color(), LampRestColor * kDimmedShare,
                                             engine::Time::deltaTime() * kDimRate));
  // Three seconds at 0.35 take about 1.05 off the pitch of 1 set on enable, bringing the hum
  // roughly to a standstill.
  if (audio_) audio_->SetPitch(audio_->pitch() - kPitchDropRate * engine::Time::deltaTime());
  if (pulse_) pulse_->MaxIntensity = kBrokenPulseMax;
}

}  // namespace gameplay
