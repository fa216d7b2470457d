/*
 * Hub events only change state here, and OnGUI turns that state into three layers of drawing. A
 * hit raises the flash alpha and adds or refreshes one entry per attacker; the drawing pass then
 * fades the flash, ages the entries and removes the spent ones, so nothing decays unless OnGUI
 * runs. The kind of the fatal hit has to arrive before Dead starts, because OnStart_Dead reads
 * LastDamageKind to decide whether an image is dealt.
 */
#include "gameplay/world/DamageIndicatorOverlay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "framework/Utility3D.h"
#include "gameplay/damage/DamageRecord.h"

namespace gameplay {

using engine::Color;
using engine::GUI;
using engine::Rect;
using engine::Screen;

LANTERN_REGISTER(DamageIndicatorOverlay) {
  LANTERN_FIELD(FlashImage);
  LANTERN_FIELD(DeathImage);
  LANTERN_FIELD(ArrowImage);
  LANTERN_FIELD(FlashPerDamage);
  LANTERN_FIELD(ArrowSize);
  LANTERN_FIELD(ArrowAngleBias);
  LANTERN_FIELD(ArrowLifetime);
  LANTERN_FIELD(ArrowPopTime);
  LANTERN_FIELD(LastHitTime);
  LANTERN_FIELD(LastDamageKind);
  LANTERN_FIELD(FlashColor);
  LANTERN_FIELD(ArrowColor);
  LANTERN_FIELD(FlashFadeColor);
  LANTERN_FIELD(DeathColor);
  LANTERN_FIELD(DeathRect);
  LANTERN_FIELD(hub_, Private);
  LANTERN_CALLABLE(OnMessage_HudDamageFlash);
  LANTERN_CALLABLE(OnStart_Dead);
  LANTERN_CALLABLE(OnStop_Dead);
}

void DamageIndicatorOverlay::Awake() { hub_ = GetComponent<framework::FirstPersonEventHub>(); }

void DamageIndicatorOverlay::OnEnable() {
  if (hub_) hub_->AttachListener(this);
}

void DamageIndicatorOverlay::OnDisable() {
  if (hub_) hub_->DetachListener(this);
}

void DamageIndicatorOverlay::OnMessage_HudDamageFlash(engine::Value value) {
  const DamageRecord* record = value.TryAs<DamageRecord>();
  // The hub's reset sends no record.
  if (record == nullptr || record->Damage == 0) {
    FlashColor.a = 0;
    return;
  }
  // Stored before the source check, so damage without an attacker still sets the kind that
  // OnStart_Dead reads.
  LastDamageKind = record->Kind;
  // Hits add up: at 0.2 per point, a hit of 2 adds 0.4 to whatever is left of the last flash. The
  // sum is not capped here.
  FlashColor.a += record->Damage * FlashPerDamage;
  // A hit without a source flashes but gets no arrow, and leaves LastHitTime alone so the existing
  // arrows do not pop.
  if (!record->Source) return;
  const float now = engine::Time::time();
  LastHitTime = now;
  // An attacker already listed has its time renewed, which restarts its arrow's lifetime instead
  // of adding a second arrow.
  for (HitEntry& entry : HitEntries) {
    if (entry.Source.get() == record->Source.get()) {
      entry.Time = now;
      return;
    }
  }
  HitEntries.push_back(HitEntry{record->Source, now});
}

void DamageIndicatorOverlay::OnStart_Dead() {
  if (LastDamageKind == DamageRecord::kFall) {
    // Zero alpha is the mark DrawDeathOverlay reads as no overlay; it also wipes the colour left
    // by an earlier death.
    DeathColor.a = 0;
    return;
  }
  const float brightness = engine::Random::value() * kDeathBrightnessRange + kDeathDarkest;
  DeathColor = Color(brightness, brightness, brightness, 1);
  const int parts = engine::Random::value() < 0.5f ? engine::Random::Range(kNarrowOverhangMin, kNarrowOverhangMax)
                                                   : engine::Random::Range(kWideOverhangMin, kWideOverhangMax);
  // At 1920 wide with 5 parts the overhang is 384: the rectangle is 2304 wide and starts no
  // further left than -384, so its right edge stays at 1920 or beyond and the screen is covered at
  // any offset.
  const int overhang = Screen::width() / parts;
  const float x = static_cast<float>(engine::Random::Range(-overhang, 0));
  const float y = static_cast<float>(engine::Random::Range(-overhang, 0));
  DeathRect = Rect(x, y, static_cast<float>(Screen::width() + overhang), static_cast<float>(Screen::height() + overhang));
  if (engine::Random::value() < kMirrorSidewaysChance) {
    // The start moves to the opposite edge and the width turns negative: x -100 becomes 2020, and
    // a width of -2304 reaches back to -284, still covering the screen.
    DeathRect.x = static_cast<float>(Screen::width()) - DeathRect.x;
    DeathRect.width = -DeathRect.width;
  }
  if (engine::Random::value() < kMirrorUpsideDownChance) {
    // The upside-down variant is also drawn at half brightness, so 0.7 becomes 0.35.
    DeathColor = Color(brightness / 2, brightness / 2, brightness / 2, 1);
    DeathRect.y = static_cast<float>(Screen::height()) - DeathRect.y;
    DeathRect.height = -DeathRect.height;
  }
}

void DamageIndicatorOverlay::OnStop_Dead() {
  FlashColor.a = 0;
  // The entries are aged rather than erased: once game time exceeds ArrowLifetime, the next
  // DrawArrows gets a negative alpha for them and drops them.
  for (HitEntry& entry : HitEntries) entry.Time = 0;
}

void DamageIndicatorOverlay::OnGUI() {
  DrawFlash();
  DrawArrows();
  DrawDeathOverlay();
}

void DamageIndicatorOverlay::DrawFlash() {
  // The fade takes a share of the remaining distance each time and only creeps toward its end, so
  // this threshold is what finishes it.
  if (FlashColor.a < kFlashVisibleAlpha) {
    FlashColor.a = 0;
    return;
  }
  FlashColor = Color::Lerp(FlashColor, FlashFadeColor, engine::Time::deltaTime() * kFlashFadeRate);
  GUI::SetColor(FlashColor);
  if (FlashImage)
    GUI::DrawTexture(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                     FlashImage.get());
  // The GUI colour is shared state; white keeps the tint from reaching whatever is drawn next.
  GUI::SetColor(Color::white());
}

void DamageIndicatorOverlay::DrawArrows() {
  if (!ArrowImage) return;
  const float now = engine::Time::time();
  const engine::Transform* self = transform();
  // Walks backwards so that erasing entry i does not shift the entries still to be visited.
  for (size_t i = HitEntries.size(); i-- > 0;) {
    const HitEntry& entry = HitEntries[i];
    if (!entry.Source || !entry.Source->gameObject()->activeInHierarchy()) {
      HitEntries.erase(HitEntries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Falls in a straight line: with a lifetime of 1.5, a hit 0.6 seconds old gives 0.6, and a
    // negative result means the entry has expired.
    ArrowColor.a = (ArrowLifetime - (now - entry.Time)) / ArrowLifetime;
    if (ArrowColor.a < 0) {
      HitEntries.erase(HitEntries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const engine::Vector2 pivot(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
    // Measured from the last hit by any attacker, so all arrows swell together: 0.05 seconds after
    // a hit the pop is 0.6 of its full size.
    const float pop = engine::Mathf::Lerp(0, 1, (ArrowPopTime - (now - LastHitTime)) / ArrowPopTime);
    const float size = static_cast<float>(Screen::width()) * ArrowSize + pop * static_cast<float>(Screen::width() / 100);
    float angle = framework::Utility3D::HorizontalSignedAngleToTarget(self->position(), self->forward(),
                                                                      entry.Source->position()) +
                  ArrowAngleBias;
    if (entry.Source.get() == self) angle += kSelfHitAngle;
    // Each arrow starts from the saved matrix; without the restore below, the rotations would pile
    // up from one arrow to the next.
    const engine::Matrix4x4 saved = GUI::matrix();
    engine::GUIUtility::RotateAroundPivot(angle, pivot);
    GUI::SetColor(ArrowColor);
    GUI::DrawTexture(Rect(pivot.x, pivot.y, size, size), ArrowImage.get());
    GUI::SetMatrix(saved);
  }
  GUI::SetColor(Color::white());
}

void DamageIndicatorOverlay::DrawDeathOverlay() {
  if (!DeathImage || !hub_ || !hub_->Dead->IsRunning() || DeathColor.a == 0) return;
  GUI::SetColor(DeathColor);
  GUI::DrawTexture(DeathRect, DeathImage.get());
  GUI::SetColor(Color::white());
}

}  // namespace gameplay
