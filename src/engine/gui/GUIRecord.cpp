/*
 * Searches a recorded pass and plays mouse input into the running application. Click and Drag set
 * the input source's state and then step the application, so each press, move or release gets a
 * frame in which it can be seen.
 */
#include "engine/gui/GUIRecord.h"

#include "engine/core/Application.h"
#include "engine/gui/GUIState.h"
#include "engine/input/Input.h"

namespace engine {

// The pointers lead into `calls`, so they hold only while that vector is unchanged.
std::vector<const GUICall*> GUIPassRecord::OfKind(GUICallKind kind) const {
  std::vector<const GUICall*> out;
  for (const GUICall& c : calls)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

const GUICall* GUIPassRecord::Find(GUICallKind kind, std::string_view text) const {
  for (const GUICall& c : calls)
    if (c.kind == kind && c.content.text == text) return &c;
  return nullptr;
}

const GUIPassRecord& GUIRecord::LastPass() { return GUIState::Get().last; }

namespace {
// Flips y between the top-left and bottom-left origins: on a screen 600 high, GUI y 100 becomes
// 500.
Vector2 ScreenPoint(const Vector2& guiPoint) {
  return Vector2(guiPoint.x, static_cast<float>(Screen::height()) - guiPoint.y);
}
}  // namespace

void GUIRecord::Click(const Vector2& guiPoint) {
  InputSource& source = Input::source();
  source.SetMousePosition(ScreenPoint(guiPoint));
  source.PressMouseButton(0);
  Application::Step();
  source.ReleaseMouseButton(0);
  Application::Step();
}

void GUIRecord::Drag(const Vector2& from, const Vector2& to) {
  InputSource& source = Input::source();
  source.SetMousePosition(ScreenPoint(from));
  source.PressMouseButton(0);
  Application::Step();
  source.SetMousePosition(ScreenPoint(to));
  Application::Step();
  source.ReleaseMouseButton(0);
  Application::Step();
}

}  // namespace engine
