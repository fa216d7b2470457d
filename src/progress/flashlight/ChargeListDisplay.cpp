/*
 * Links the widgets and the ChargeListManager in both directions. A click goes through OnToggle to
 * Activate or Deactivate, and the manager answers through the delegates that Bind subscribes to,
 * which set the count, fill, time and state text. The manager calls Bind after loading its
 * records, so the first count shown is the restored one.
 */
#include "progress/flashlight/ChargeListDisplay.h"

#include "engine/ui/EventDelegate.h"
#include "engine/core/GameObject.h"
#include "progress/flashlight/ChargeListManager.h"

#include <cmath>
#include <cstdio>

namespace progress {

// The lambdas hold the this pointer, so the display must stay at the same address for as long as
// the delegates can call it.
void ChargeListDisplay::Bind(ChargeListManager& manager) {
  if (toggleButton)
    engine::EventDelegate::Add(toggleButton->onClick,
                               engine::Delegate<void()>::Lambda([this] { OnToggle(); }, "OnToggle", &manager));
  if (stateLabel) stateLabel->SetText(kOffText);
  SetCount(manager.Count());
  Show(false);
  manager.onCountChanged += engine::Delegate<void(int)>::Lambda([this](int n) { SetCount(n); }, "SetCount", &manager);
  manager.onPercentChanged += engine::Delegate<void(float)>::Lambda([this](float p) { SetFill(p); }, "SetFill", &manager);
  manager.onEmptied += engine::Delegate<void()>::Lambda([this] { OnEmptied(); }, "OnEmptied", &manager);
  manager.onTotalTimeChanged +=
      engine::Delegate<void(float)>::Lambda([this](float t) { SetTime(t); }, "SetTime", &manager);
}

void ChargeListDisplay::SetCount(int n) {
  if (countLabel) countLabel->SetText(kCountPrefix + std::to_string(n));
}

void ChargeListDisplay::Show(bool b) {
  if (fillSprite) fillSprite->gameObject()->SetActive(b);
  if (countLabel) countLabel->gameObject()->SetActive(b);
  if (timeLabel) timeLabel->gameObject()->SetActive(b);
  shown = b;
}

void ChargeListDisplay::SetFill(float p) {
  if (fillSprite) fillSprite->SetFillAmount(p * 0.01f);
}

void ChargeListDisplay::OnToggle() {
  ChargeListManager* manager = ChargeListManager::Instance.get();
  if (!manager) return;
  // False both while running and with no charges left; in the second case Deactivate returns at
  // once.
  if (manager->CanActivate()) {
    if (!shown) Show(true);
    manager->Activate();
    if (stateLabel) stateLabel->SetText("");
  } else {
    manager->Deactivate();
    if (stateLabel) stateLabel->SetText(kOffText);
  }
}

// Also runs on a switch-off by hand, since Deactivate raises onEmptied with charges still left.
void ChargeListDisplay::OnEmptied() {
  if (stateLabel) stateLabel->SetText(kOffText);
  if (shown) Show(false);
}

void ChargeListDisplay::SetTime(float seconds) {
  lastTime = std::chrono::milliseconds(std::llround(static_cast<double>(seconds) * 1000.0));
  if (timeLabel) timeLabel->SetText(FormatTime(lastTime));
}

// 90061 seconds are 25 h 1 min 1 s; the full day is dropped and the text is 1:01:01.
std::string ChargeListDisplay::FormatTime(std::chrono::milliseconds time) {
  const long long total_seconds = time.count() / 1000;
  const int hours = static_cast<int>(total_seconds / 3600 % 24);
  const int minutes = static_cast<int>(total_seconds / 60 % 60);
  const int seconds = static_cast<int>(total_seconds % 60);
  char text[32];
  std::snprintf(text, sizeof text, kTimeFormat, hours, minutes, seconds);
  return text;
}

}  // namespace progress
