/*
 * Two per-frame counters that gather frames over an interval, write one figure and start the next
 * interval from zero. FpsLabel counts its interval down in scaled time and averages the rates of
 * single frames. FrameRateText compares real-time stamps and divides the frame count by the time
 * passed. Both rely on Start to begin the first interval.
 */
#include "interaction/ambient/FrameRateDisplays.h"

#include "engine/classlib/NumberFormat.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace interaction {

using engine::Time;

void FpsLabel::Start() {
  if (GetComponent<engine::GUIText>() != nullptr) {
    // Without this the first Update would find no time left and write the rate of a single frame.
    timeLeft = updateInterval;
    return;
  }
  engine::Debug::Log(kNeedsText);
  SetEnabled(false);
}

void FpsLabel::Update() {
  const float dt = Time::deltaTime();
  timeLeft -= dt;
  // A frame of no game time (time scale 0) has no rate; counting it would poison the average.
  if (dt > 0) {
    // Multiplying by the time scale turns the game-time rate back into real frames: at scale 0.5 a
    // frame of 0.01 s counts as 50, not 100.
    accumulated += Time::timeScale() / dt;
    ++frames;
  }
  if (timeLeft > 0) return;
  if (frames > 0) {
    if (auto* text = GetComponent<engine::GUIText>())
      text->SetText(engine::FormatFloat(accumulated / static_cast<float>(frames), FrameRateTexts::kRateFormat));
  }
  timeLeft = updateInterval;
  accumulated = 0;
  frames = 0;
}

void FrameRateText::Start() {
  lastTime = Time::realtimeSinceStartup();
  frames = 0;
}

void FrameRateText::Update() {
  ++frames;
  const double now = Time::realtimeSinceStartup();
  if (now <= lastTime + updateInterval) return;
  // Created at the first write, so a display disabled within its first interval has no label to
  // drop.
  if (!label) {
    auto* holder = engine::GameObject::Create(kLabelObjectName);
    holder->SetHideFlags(engine::HideFlags::HideAndDontSave);
    holder->transform()->SetPosition({0, 0, 0});
    label = holder->AddComponent<engine::GUIText>();
    label->SetPixelOffset({5, 55});
  }
  const double rate = frames / (now - lastTime);
  // 60 frames in 1.2 s give a rate of 50 and 20 ms. The floor caps the result at 100,000,000 ms.
  const double milliseconds = 1000.0 / std::max(rate, 0.00001);
  label->SetText(engine::FormatDouble(milliseconds, FrameRateTexts::kMillisecondsFormat) + FrameRateTexts::kSeparator +
                 engine::FormatDouble(rate, FrameRateTexts::kRateFormat) + FrameRateTexts::kClosing);
  frames = 0;
  lastTime = now;
}

void FrameRateText::DropLabel() {
  if (label) engine::Object::DestroyImmediate(label->gameObject());
}

void FrameRateText::OnDisable() { DropLabel(); }

void FrameRateText::OnDestroy() { DropLabel(); }

LANTERN_REGISTER(FpsLabel) {
  LANTERN_FIELD(updateInterval);
  LANTERN_FIELD(accumulated);
  LANTERN_FIELD(frames);
  LANTERN_FIELD(timeLeft);
}

LANTERN_REGISTER(FrameRateText) {
  LANTERN_FIELD(label);
  LANTERN_FIELD(updateInterval);
  LANTERN_FIELD(lastTime);
  LANTERN_FIELD(frames);
}

}  // namespace interaction
