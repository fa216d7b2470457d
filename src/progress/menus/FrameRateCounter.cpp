/*
 * Averages frame rates over an interval and shows the result as coloured text. Update gathers a
 * rate per counted frame until timeLeft runs out, then writes the mean and starts a new interval.
 * OnGUI draws a fixed caption box near the bottom of the screen.
 */
#include "progress/menus/FrameRateCounter.h"

#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <fmt/core.h>

namespace progress {

void FrameRateCounter::Start() {
  if (GetComponent<engine::GUIText>() == nullptr) {
    SetEnabled(false);
    return;
  }
  timeLeft = updateInterval;
}

void FrameRateCounter::Update() {
  const float dt = engine::Time::deltaTime();
  if (dt == 0) return;
  timeLeft -= dt;
  // Dividing the time scale by the scaled frame time gives the unscaled rate: 0.5 / 0.01 is 50
  // frames a second.
  accumulated += engine::Time::timeScale() / dt;
  frames += 1;
  if (timeLeft > 0) return;
  // A mean of rates, not frames over time: 100 and 50 give 75.
  const float fps = accumulated / static_cast<float>(frames);
  if (auto* text = GetComponent<engine::GUIText>()) {
    text->SetText(fmt::format(fmt::runtime(kRateFormat), fps));
    engine::Color colour = fps < 10   ? engine::Color(1, 0, 0, 1)
                           : fps < 30 ? engine::Color(1, 0.92156863f, 0.015686275f, 1)
                                      : engine::Color(0, 1, 0, 1);
    if (auto* material = text->material()) material->SetColor(colour);
  }
  timeLeft = updateInterval;
  accumulated = 0;
  frames = 0;
}

void FrameRateCounter::OnGUI() {
  const float half_width = static_cast<float>(engine::Screen::width() / 2);
  const float height = static_cast<float>(engine::Screen::height());
  engine::GUI::Box(engine::Rect(half_width - 200, height - 50, 400, 30), kBoxText);
}

LANTERN_REGISTER(FrameRateCounter) {
  LANTERN_FIELD(accumulated);
  LANTERN_FIELD(frames);
  LANTERN_FIELD(timeLeft);
  LANTERN_FIELD(updateInterval);
}

}  // namespace progress
