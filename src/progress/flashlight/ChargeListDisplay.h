#pragma once
// What the player sees of the charge list: the number of charges, how full the first one is, the
// total running time and the on/off button, in UI toolkit widgets. A plain object that the scene's
// ChargeListManager holds; the manager's callbacks drive it.

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <chrono>
#include <string>

namespace progress {

class ChargeListManager;

class ChargeListDisplay {
 public:
  static constexpr const char* kCountPrefix = "Charges: ";
  static constexpr const char* kOffText = "OFF";
  // Hours (of the day, whole days dropped), minutes, seconds.
  static constexpr const char* kTimeFormat = "%d:%02d:%02d";

  engine::Ref<engine::UISprite> fillSprite;
  engine::Ref<engine::UILabel> countLabel;
  engine::Ref<engine::UILabel> timeLabel;
  engine::Ref<engine::UILabel> stateLabel;
  engine::Ref<engine::UIButton> toggleButton;
  std::chrono::milliseconds lastTime{0};
  // fillSprite, countLabel and timeLabel are shown.
  bool shown = false;

  void Bind(ChargeListManager& manager);
  void SetCount(int n);
  void Show(bool b);
  // p in percent.
  void SetFill(float p);
  void OnToggle();
  void OnEmptied();
  void SetTime(float seconds);

  // The time label's text for a running time in seconds.
  static std::string FormatTime(std::chrono::milliseconds time);
};

}  // namespace progress
