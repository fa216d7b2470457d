#pragma once
// The player's head-up display in the immediate-mode GUI: a health block at the lower left (box,
// optional icon, the health number and a suffix), an ammunition block at the lower right (box,
// optional icon, loaded and spare counts, or one total) and a centred message that fades out.
// Everything it shows comes from the player's hub on its own object. The blocks slide sideways
// (the ammunition block out to the right with no weapon or one without an ammunition display);
// low health pulses the health colour red with a repeating warning sound, an empty weapon pulses
// the ammunition colour black.
//
// The message comes as the hub's HudText, the ammunition icon as its CurrentAmmoItem (which the
// HUD's own vocabulary calls AmmoIcon), both on the first-person hub.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "framework/PlayerEventHub.h"

#include <memory>
#include <optional>
#include <string>

namespace touch_hud {

class HudOverlay : public engine::Behaviour {
  LANTERN_OBJECT(HudOverlay, engine::Behaviour)

  // The skin style every HUD style starts as a copy of.
  static constexpr const char* kSkinStyleName = "label";
  // After the health number, here and in the text-mesh HUD.
  static constexpr const char* kHealthSuffix = "%";
  // Before the spare count.
  static constexpr const char* kSparePrefix = "/ ";
  static constexpr const char* kNoHubWarning = "{}: no player event hub on its object; the HUD shows nothing";
  static constexpr const char* kNoAudioWarning = "{}: the hub's object has no audio source; the low-health sound stays silent";
  static constexpr float kAmmoHidden = 200;
  static constexpr float kAmmoShown = 10;
  static constexpr int kNoAmmoDisplayKind = 2;
  static constexpr int kOneNumberKind = 3;

  bool showHud = true;
  engine::Ref<engine::Font> bigFont;
  engine::Ref<engine::Font> smallFont;
  engine::Ref<engine::Font> messageFont;
  float bigTextBottomOffset = 69;
  float smallTextBottomOffset = 56;
  engine::Ref<engine::Texture> boxTexture;
  engine::Ref<engine::Texture> healthIcon;
  float healthMultiplier = 10;
  float lowHealthThreshold = 2.5f;
  engine::Color lowHealthColor{0.75f, 0, 0, 1};
  engine::Ref<engine::AudioClip> lowHealthSound;
  float lowHealthSoundInterval = 1.0f;
  engine::Color noAmmoFlashColor{0, 0, 0, 1};
  engine::Color boxColor{0, 0, 0, 0.5f};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;

  // The displayed health as a whole number; stores it in shownHealth.
  std::string HealthText();
  // The value shown for a health (times the multiplier): never below 1 while the player lives,
  // never above 0 once dead. The HUD writes its whole part.
  static float ShownHealthValue(float health, bool dead);
  float HealthTextWidth();
  void DrawHudLabel(const std::string& text, const engine::GUIStyle& style, engine::Texture* texture,
                    engine::Vector2 position, engine::Vector2 size, const engine::Color& textColor,
                    const engine::Color& backgroundColor);

  virtual void ShowMessage(const std::string& text);
  virtual void HideAmmoPanel();
  virtual void ShowAmmoPanel();
  virtual void ResetHealthPanel();

  // Hub handlers, named after the events they answer.
  void OnMessage_HudText(engine::Value text);
  void OnStart_SetWeapon() { HideAmmoPanel(); }
  void OnStop_SetWeapon() { ShowAmmoPanel(); }
  void OnStop_Dead() { ResetHealthPanel(); }

  framework::PlayerEventHub* eventHub() const { return eventHub_.get(); }
  float healthOffset() const { return healthOffset_; }
  float ammoOffset() const { return ammoOffset_; }
  float ammoTargetOffset() const { return ammoTargetOffset_; }
  engine::Color healthColor() const { return healthColor_; }
  engine::Color ammoColor() const { return ammoColor_; }
  engine::Color messageColor() const { return messageColor_; }
  const std::string& messageText() const { return messageText_; }
  float shownHealth() const { return shownHealth_; }
  engine::Vector2 labelCursor() const { return labelCursor_; }

  static void ResetStatics();

 protected:
  // The hub, or null with one warning line for the component's life.
  framework::PlayerEventHub* HubOrWarn();
  // The text a HudText message carries.
  static std::string TextOf(const engine::Value& value);
  // The ammunition icon the hub holds, when the hub is the first-person one.
  engine::Texture* AmmoIcon() const;

  engine::Ref<framework::PlayerEventHub> eventHub_;
  engine::Ref<engine::AudioSource> audioSource_;
  bool warnedNoHub_ = false;
  bool warnedNoAudio_ = false;

 private:
  void DrawHealthBlock();
  void DrawAmmoBlock();
  void DrawMessage();
  void MakeStyles();

  engine::Vector2 labelCursor_;
  engine::Vector2 labelSize_;
  engine::Rect labelRect_;
  float healthTargetOffset_ = 0;
  float healthOffset_ = 0;
  float ammoTargetOffset_ = kAmmoHidden;
  float ammoOffset_ = kAmmoHidden;
  engine::Color healthColor_ = engine::Color::white();
  float shownHealth_ = 0;
  float nextWarningTime_ = 0;
  engine::Color ammoColor_ = engine::Color::white();
  std::string messageText_;
  // An alpha above 1 holds the message at full strength while it falls.
  engine::Color messageColor_{1, 1, 1, 2};
  engine::Color messageFadeColor_{0, 0, 0, 0};
  std::optional<engine::GUIStyle> healthNumberStyle_, panelStyle_, smallStyle_;
  // One style for every HUD, made by the first that draws a message.
  static std::unique_ptr<engine::GUIStyle> messageStyle_;
};

}  // namespace touch_hud
