/*
 * Smooths the frame time in Update and shows it in OnGUI as milliseconds and as a rate, in the top
 * left corner.
 */
#include "progress/menus/FrameTimeDisplay.h"

#include "engine/core/Application.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"
#include "engine/core/Time.h"

#include <fmt/core.h>

namespace progress {

// Moves a tenth of the way to the new frame time: from 0.020, a frame of 0.030 gives 0.021, which
// OnGUI turns into 21 milliseconds and about 47.6 frames a second.
void FrameTimeDisplay::Update() { smoothedDeltaTime += (engine::Time::deltaTime() - smoothedDeltaTime) * 0.1f; }

void FrameTimeDisplay::OnGUI() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::GUIStyle style;
  style.SetAlignment(engine::TextAnchor::UpperLeft);
  style.SetFontSize(height / 20);
  style.normal().SetTextColor(engine::Color(10, 10, 10.5f, 10));
  // Before the first counted frame the rate reads as infinite; that is shown, not trapped.
  const std::string text = fmt::format(fmt::runtime(kFormat), smoothedDeltaTime * 1000, 1 / smoothedDeltaTime);
  engine::GUI::Label(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height / 50)), text, style);
}

LANTERN_REGISTER(FrameTimeDisplay) { LANTERN_FIELD(smoothedDeltaTime); }

}  // namespace progress
