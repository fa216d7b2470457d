/*
 * Update turns the hub's values into slide offsets and colours, and OnGUI draws from them, so most
 * of the look is decided before any drawing starts. Awake has to find the hub first, because
 * OnEnable attaches this object to it as a listener and OnDisable detaches it again. Events from
 * the hub then arrive in the handlers, which change the message, the slide targets or the health
 * block. The message is the exception to the split: its fade advances while it is drawn. Its style
 * is also shared by all HUDs, while the other styles belong to each instance.
 */
#include "touch_hud/HudOverlay.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ObjectCast.h"
#include "framework/FirstPersonEventHub.h"
#include "framework/MathUtility.h"

#include <fmt/format.h>

#include <cmath>

namespace touch_hud {

using engine::Color;
using engine::GUI;
using engine::GUIContent;
using engine::GUIStyle;
using engine::Vector2;

// Fields and handlers are listed here by name, so renaming one in the class means renaming it here
// too.
LANTERN_REGISTER(HudOverlay) {
  LANTERN_FIELD(showHud);
  LANTERN_FIELD(bigFont);
  LANTERN_FIELD(smallFont);
  LANTERN_FIELD(messageFont);
  LANTERN_FIELD(bigTextBottomOffset);
  LANTERN_FIELD(smallTextBottomOffset);
  LANTERN_FIELD(boxTexture);
  LANTERN_FIELD(healthIcon);
  LANTERN_FIELD(healthMultiplier);
  LANTERN_FIELD(lowHealthThreshold);
  LANTERN_FIELD(lowHealthColor);
  LANTERN_FIELD(lowHealthSound);
  LANTERN_FIELD(lowHealthSoundInterval);
  LANTERN_FIELD(noAmmoFlashColor);
  LANTERN_FIELD(boxColor);
  LANTERN_CALLABLE(ShowMessage);
  LANTERN_CALLABLE(HideAmmoPanel);
  LANTERN_CALLABLE(ShowAmmoPanel);
  LANTERN_CALLABLE(ResetHealthPanel);
  LANTERN_CALLABLE(OnMessage_HudText);
  LANTERN_CALLABLE(OnStart_SetWeapon);
  LANTERN_CALLABLE(OnStop_SetWeapon);
  LANTERN_CALLABLE(OnStop_Dead);
}

// Because it is shared, the messageFont of the HUD that creates it serves every HUD until
// ResetStatics runs.
std::unique_ptr<GUIStyle> HudOverlay::messageStyle_;

void HudOverlay::ResetStatics() { messageStyle_.reset(); }

// The shared style outlives any single HUD, so it has to be dropped apart from them. The next
// DrawMessage builds a new one.
LANTERN_STATIC_RESET(HudOverlay) { HudOverlay::ResetStatics(); }

namespace {

// 0.5 + 0.5 cos(f × time): the framework's time wave at amplitude 0.1, times 5, plus 0.5.
float Pulse(float frequency) { return framework::MathUtility::TimeWave(frequency, 0.1f, 0) * 5 + 0.5f; }

}  // namespace

void HudOverlay::Awake() {
  eventHub_ = GetComponent<framework::PlayerEventHub>();
  // The audio source is looked up on the hub's object, so without a hub both references stay
  // empty.
  if (eventHub_) audioSource_ = eventHub_->GetComponent<engine::AudioSource>();
}

framework::PlayerEventHub* HudOverlay::HubOrWarn() {
  if (eventHub_) return eventHub_.get();
  // Update and OnGUI both come through here over and over; without the flag a missing hub would
  // fill the log.
  if (!warnedNoHub_) {
    warnedNoHub_ = true;
    engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoHubWarning), ToString()), this);
  }
  return nullptr;
}

void HudOverlay::OnEnable() {
  if (eventHub_) eventHub_->AttachListener(this);
}

void HudOverlay::OnDisable() {
  if (eventHub_) eventHub_->DetachListener(this);
}

// A string passes through as it is, any other value is converted to text, and an empty value gives
// an empty string.
std::string HudOverlay::TextOf(const engine::Value& value) {
  if (const auto* text = value.TryAs<std::string>()) return *text;
  return value.HasValue() ? value.ToString() : std::string();
}

engine::Texture* HudOverlay::AmmoIcon() const {
  // CurrentAmmoItem belongs to the first-person hub, so any other hub yields null and
  // DrawAmmoBlock leaves the icon out. The second cast does the same for an item that is not a
  // texture.
  auto* hub = engine::ObjectCast<framework::FirstPersonEventHub>(eventHub_.get());
  if (hub == nullptr) return nullptr;
  return engine::ObjectCast<engine::Texture>(hub->CurrentAmmoItem->Get().AsObject());
}

void HudOverlay::OnMessage_HudText(engine::Value text) { ShowMessage(TextOf(text)); }

void HudOverlay::ShowMessage(const std::string& text) {
  messageText_ = text;
  // Back to full alpha, so a new message replaces one that is half faded and starts its own fade
  // from the beginning.
  messageColor_ = Color(1, 1, 1, 1);
}

// A target set by these two steers the next easing step only, since Update eases first and then
// sets the target again from the hub.
void HudOverlay::HideAmmoPanel() { ammoTargetOffset_ = kAmmoHidden; }
void HudOverlay::ShowAmmoPanel() { ammoTargetOffset_ = kAmmoShown; }

void HudOverlay::ResetHealthPanel() {
  healthTargetOffset_ = 0;
  // Puts the block 200 pixels to the left at once; with the target at 0, Update then slides it
  // back in.
  healthOffset_ = -200;
  healthColor_ = Color::white();
}

void HudOverlay::Update() {
  framework::PlayerEventHub* hub = HubOrWarn();
  if (hub == nullptr) return;
  const float dt = engine::Time::deltaTime();
  // The result is the next frame's starting point, so each step covers part of the distance left
  // and the slide slows as it arrives. The weight follows frame time: 0.02 s gives 0.2.
  ammoOffset_ = engine::Mathf::SmoothStep(ammoOffset_, ammoTargetOffset_, dt * 10);
  healthOffset_ = engine::Mathf::SmoothStep(healthOffset_, healthTargetOffset_, dt * 10);
  ammoTargetOffset_ = hub->CurrentWeaponIndex->Get() == 0 || hub->CurrentWeaponType->Get() == kNoAmmoDisplayKind
                          ? kAmmoHidden
                          : kAmmoShown;

  // Tested before low health, because a dead player may also be under the threshold and would then
  // pulse and sound the warning.
  if (hub->Dead->IsRunning()) {
    healthColor_ = Color(0, 0, 0, 1);
  } else if (hub->Health->Get() < lowHealthThreshold) {
    // The threshold is compared with the hub's raw health, before healthMultiplier: with the
    // defaults, 2.5 corresponds to a displayed 25.
    healthColor_ = Color::Lerp(Color::white(), lowHealthColor, Pulse(6));
    const float now = engine::Time::time();
    // nextWarningTime_ starts at 0, so the first warning comes at once. It is not cleared on
    // recovery, so dipping below the threshold repeatedly cannot sound faster than the interval.
    if (lowHealthSound && now >= nextWarningTime_) {
      if (audioSource_) {
        nextWarningTime_ = now + lowHealthSoundInterval;
        // The source sits on the hub's object and may be used by others, so its pitch is set again
        // before each warning.
        audioSource_->SetPitch(1);
        audioSource_->PlayOneShot(lowHealthSound.get());
      } else if (!warnedNoAudio_) {
        warnedNoAudio_ = true;
        engine::Debug::LogWarning(fmt::format(fmt::runtime(kNoAudioWarning), ToString()), this);
      }
    }
  } else {
    healthColor_ = Color::white();
  }

  // Weapons of the one-number kind stay white even with nothing loaded.
  if (hub->CurrentWeaponAmmoCount->Get() > 0 || hub->CurrentWeaponType->Get() == kOneNumberKind)
    ammoColor_ = Color::white();
  else
    ammoColor_ = Color::Lerp(Color::white(), noAmmoFlashColor, Pulse(8));
}

std::string HudOverlay::HealthText() {
  framework::PlayerEventHub* hub = eventHub_.get();
  const bool dead = hub != nullptr && hub->Dead->IsRunning();
  // Without a hub the health counts as 0 and the player as alive, so the text is "1". The cast
  // below drops the fraction: 25.9 is written as 25.
  shownHealth_ = ShownHealthValue((hub ? hub->Health->Get() : 0) * healthMultiplier, dead);
  return std::to_string(static_cast<int>(shownHealth_));
}

float HudOverlay::ShownHealthValue(float health, bool dead) {
  // A living player with 0.4 gets 1, so the display never reads zero too early. A dead one with
  // 0.4 gets 0 here, one with 35 gets 0 on the next line, and a negative value stays negative.
  if (health < 1) health = dead ? std::min(health, 0.0f) : 1.0f;
  return dead && health > 0 ? 0.0f : health;
}

float HudOverlay::HealthTextWidth() {
  // Needed here because this public method can be called before the first OnGUI has made the
  // styles.
  MakeStyles();
  return healthNumberStyle_->CalcSize(GUIContent(HealthText())).x;
}

void HudOverlay::DrawHudLabel(const std::string& text, const GUIStyle& style, engine::Texture* texture, Vector2 position,
                              Vector2 size, const Color& textColor, const Color& backgroundColor) {
  if (texture == nullptr) texture = boxTexture.get();
  // A zero in either dimension means "measure the text", each on its own, so a fixed width can go
  // with a measured height.
  if (size.x == 0 || size.y == 0) {
    const Vector2 measured = style.CalcSize(GUIContent(text));
    if (size.x == 0) size.x = measured.x;
    if (size.y == 0) size.y = measured.y;
  }
  labelCursor_ = position;
  labelSize_ = size;
  labelRect_ = engine::Rect(position.x, position.y, size.x, size.y);
  // Fully transparent black is the sign for "no background". The exact comparison works because
  // callers pass that very value.
  if (!(backgroundColor == Color(0, 0, 0, 0))) {
    GUI::SetColor(backgroundColor);
    if (texture != nullptr) GUI::DrawTexture(labelRect_, texture);
  }
  GUI::SetColor(textColor);
  GUI::Label(labelRect_, GUIContent(text), style);
  // The GUI colour is global and would tint whatever is drawn next.
  GUI::SetColor(Color::white());
  // Moves to the label's lower right corner: position (10, 20) with size (32, 32) gives (42, 52).
  labelCursor_ = labelCursor_ + labelSize_;
}

void HudOverlay::MakeStyles() {
  // This one style stands for all three, which are made together. Fonts assigned later do not
  // reach styles that already exist.
  if (healthNumberStyle_) return;
  auto make = [](engine::Font* font, engine::TextAnchor alignment, int size) {
    // Edits a copy, so the skin's own label style stays unchanged for other users.
    GUIStyle style = GUI::skin()->GetStyle(kSkinStyleName);
    style.SetFont(font);
    style.SetAlignment(alignment);
    style.SetFontSize(size);
    style.SetWordWrap(false);
    return style;
  };
  healthNumberStyle_ = make(bigFont.get(), engine::TextAnchor::MiddleRight, 28);
  panelStyle_ = make(bigFont.get(), engine::TextAnchor::MiddleRight, 28);
  smallStyle_ = make(smallFont.get(), engine::TextAnchor::UpperLeft, 15);
}

void HudOverlay::OnGUI() {
  // This check lets DrawAmmoBlock use the hub without testing it again.
  if (!showHud || HubOrWarn() == nullptr) return;
  MakeStyles();
  DrawHealthBlock();
  DrawAmmoBlock();
  DrawMessage();
}

void HudOverlay::DrawHealthBlock() {
  const float h = static_cast<float>(engine::Screen::height());
  const float x = healthOffset_;
  const float hw = HealthTextWidth();
  const Color clear(0, 0, 0, 0);
  DrawHudLabel("", *panelStyle_, boxTexture.get(), Vector2(x, h - 68), Vector2(hw + 80, 52), Color::white(), boxColor);
  if (healthIcon)
    DrawHudLabel("", *panelStyle_, healthIcon.get(), Vector2(x + 10, h - 58), Vector2(32, 32), Color::white(), healthColor_);
  // The number is right-aligned and ends at x + hw + 47, three pixels before the suffix. With hw
  // at 40 it ends at x + 87, the suffix starts at x + 90 and the box ends at x + 120.
  DrawHudLabel(HealthText(), *healthNumberStyle_, nullptr, Vector2(x + hw - 63, h - bigTextBottomOffset), Vector2(110, 60),
               healthColor_, clear);
  DrawHudLabel(kHealthSuffix, *smallStyle_, nullptr, Vector2(x + 50 + hw, h - smallTextBottomOffset), Vector2(110, 60),
               healthColor_, clear);
  GUI::SetColor(Color::white());
}

void HudOverlay::DrawAmmoBlock() {
  framework::PlayerEventHub* hub = eventHub_.get();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // With a screen 1920 wide, x is 1930 when the block is shown and 2120 when it is hidden;
  // everything in the block is placed to the left of x.
  const float x = ammoOffset_ + w;
  const int loaded = hub->CurrentWeaponAmmoCount->Get();
  const int spare = hub->CurrentWeaponClipCount->Get();
  const float aw = panelStyle_->CalcSize(GUIContent(std::to_string(loaded))).x;
  const bool oneNumber = hub->CurrentWeaponType->Get() == kOneNumberKind;
  const Color clear(0, 0, 0, 0);
  DrawHudLabel("", *panelStyle_, boxTexture.get(), Vector2(x - (oneNumber ? 93 : 115) - aw, h - 68), Vector2(200, 52),
               ammoColor_, boxColor);
  if (engine::Texture* icon = AmmoIcon())
    DrawHudLabel("", *panelStyle_, icon, Vector2(x - (oneNumber ? 83 : 105) - aw, h - 58), Vector2(32, 32), Color::white(),
                 ammoColor_);
  if (oneNumber) {
    DrawHudLabel(std::to_string(loaded + spare), *panelStyle_, nullptr, Vector2(x - 145, h - bigTextBottomOffset),
                 Vector2(110, 60), ammoColor_, clear);
  } else {
    // Ends at x - 67, seven pixels before the spare count begins at x - 60.
    DrawHudLabel(std::to_string(loaded), *panelStyle_, nullptr, Vector2(x - 177, h - bigTextBottomOffset), Vector2(110, 60),
                 ammoColor_, clear);
    DrawHudLabel(kSparePrefix + std::to_string(spare), *smallStyle_, nullptr, Vector2(x - 60, h - smallTextBottomOffset),
                 Vector2(110, 60), ammoColor_, clear);
  }
}

void HudOverlay::DrawMessage() {
  if (messageColor_.a < 0.01f) return;
  if (!messageStyle_) {
    messageStyle_ = std::make_unique<GUIStyle>(GUI::skin()->GetStyle(kSkinStyleName));
    messageStyle_->SetFont(messageFont.get());
    messageStyle_->SetAlignment(engine::TextAnchor::MiddleCenter);
  }
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Fades by a share of what is left, 0.008 at 0.02 s, so alpha 1 becomes 0.992 and the loss
  // shrinks as it goes. The colour darkens along with it. While showHud is off the fade stands
  // still.
  messageColor_ = Color::Lerp(messageColor_, messageFadeColor_, engine::Time::deltaTime() * 0.4f);
  GUI::SetColor(messageColor_);
  // Leaves 200 pixels free on each side, 150 above and 250 below: at a height of 1080 it spans 150
  // to 830.
  GUI::Box(engine::Rect(200, 150, w - 400, h - 400), GUIContent(messageText_), *messageStyle_);
  GUI::SetColor(Color::white());
}

}  // namespace touch_hud
