/*
 * Runs the frame's OnGUI calls and turns each control into a recorded call, judging clicks from
 * mouse state sampled once before the first of them. RunPass fills the single GUIState and resets
 * part of it for each behaviour; the controls then read and change it. A control places its
 * rectangle with ToScreen, tests the mouse through Hit or Clicked where it reacts, and appends
 * itself with Record. A press is only a candidate while the pass runs and becomes the hot control
 * at its end, so a click spans at least two passes.
 */
#include "engine/gui/GUI.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/gui/GUIState.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <span>

namespace engine {

namespace {

// Ordinals count up from 0, so -1 can't equal the id of a drawn control.
constexpr GUIControlId kNoControl{0, -1};

// Rectangles that don't meet give an empty one, not a negative size: spans 0..10 and 20..30 give
// 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect ScreenRect() { return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

}  // namespace

// The upright box around the four transformed corners, so a 100 by 20 rectangle turned by 90
// degrees comes out 20 by 100. Starting from the first corner keeps the origin out of the box.
Rect GUIState::Transformed(const Matrix4x4& m, const Rect& r) {
  Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}};
  Vector3 lo = m.MultiplyPoint3x4(corners[0]), hi = lo;
  for (const Vector3& c : std::span(corners).subspan(1)) {
    Vector3 p = m.MultiplyPoint3x4(c);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

GUIState& GUIState::Get() {
  static GUIState s;
  return s;
}

// Controls call this before taking an ordinal or recording, so a call outside the pass leaves
// neither changed.
void GUIState::RequirePass() const {
  if (!in_pass) throw ArgumentException(GUI::kOutsidePass);
}

// Only the innermost origin is added because BeginGroup stores origins already converted: a group
// at (10, 10) inside one at (100, 50) has origin (110, 60). GUI.matrix is not applied here.
Rect GUIState::ToScreen(const Rect& local) const {
  Vector2 o = clips.empty() ? Vector2::zero() : clips.back().origin;
  return Rect(local.x + o.x, local.y + o.y, local.width, local.height);
}

// Keeps the last result, since many controls ask under the same matrix and the inverse is costly.
// Comparing bytes can at worst recompute needlessly, for instance on 0 against -0.
Vector3 GUIState::MouseUnderMatrix() const {
  MouseUnder& m = mouse_under_;
  if (!m.known || std::memcmp(&m.matrix, &matrix, sizeof(Matrix4x4)) != 0 ||
      std::memcmp(&m.mouse, &mouse, sizeof(Vector2)) != 0) {
    m = MouseUnder{true, matrix, mouse, matrix.inverse().MultiplyPoint3x4(Vector3(mouse.x, mouse.y, 0))};
  }
  return m.point;
}

// With a matrix that doubles sizes, a mouse at (200, 100) and a group origin of (30, 10), the
// point is (100, 50) and the answer (70, 40).
Vector2 GUIState::LocalMouse() const {
  Vector3 p = MouseUnderMatrix();
  Vector2 o = clips.empty() ? Vector2::zero() : clips.back().origin;
  return Vector2(p.x - o.x, p.y - o.y);
}

// The mouse is taken back through the matrix rather than the rectangle forward, so a rotated
// control is hit by its real shape and not by its bounding box.
bool GUIState::Hit(const Rect& screen) const {
  Vector3 p = MouseUnderMatrix();
  Vector2 at(p.x, p.y);
  return (clips.empty() || clips.back().clip.Contains(at)) && screen.Contains(at);
}

GUISkin& GUIState::CurrentSkin() {
  if (GUISkin* s = skin.get()) return *s;
  if (!default_skin) {
    auto* made = new GUISkin();
    made->SetName("GameSkin");
    default_skin = made;
  }
  return *default_skin;
}

// Captures the drawing state as it is now, so later changes to color or matrix don't affect this
// call. The reference points into a growing vector: fill in further fields before the next Record.
GUICall& GUIState::Record(GUICallKind kind, const Rect& screen, const GUIContent& content, const GUIStyle& style) {
  GUICall& call = record.calls.emplace_back();
  call.kind = kind;
  call.rect = Transformed(matrix, screen);
  call.content = content;
  call.color = color;
  call.style = style;
  call.depth = depth;
  call.enabled = enabled;
  call.matrix = matrix;
  call.owner = owner;
  // The last control drawn under the mouse decides, even when its tooltip is empty. Disabled
  // controls count too, as Hit ignores enabled.
  if (Hit(screen)) tooltip = content.tooltip;
  return call;
}

// The clip shrinks to the parent's but the origin doesn't: a group at x -20 on the screen is
// clipped from 0, while its contents are still placed from -20.
void GUIState::PushClip(const Rect& screen, const Vector2& origin) {
  Rect parent = clips.empty() ? ScreenRect() : clips.back().clip;
  clips.push_back(GUIClip{Intersect(parent, screen), origin});
}

// The bottom entry is the whole screen, put there by RunPass, and must stay. False tells the
// caller to leave its own stack alone.
bool GUIState::PopClip(const char* what) {
  if (clips.size() <= 1) {
    Debug::LogError(std::string("GUI Error: ") + what + " without a matching begin.");
    return false;
  }
  clips.pop_back();
  return true;
}

// The press goes into press, but the answer depends on hot, which still holds the control pressed
// in an earlier frame. Releasing outside the rectangle fails at Hit and is no click.
bool GUIState::Clicked(const Rect& screen, GUIControlId id) {
  if (!enabled || !Hit(screen)) return false;
  // Later controls are drawn over earlier ones, so the last one under the press takes it.
  if (mouse_down) press = id;
  return mouse_up && hot == id;
}

GUISkin* GUI::skin() { return &GUIState::Get().CurrentSkin(); }
void GUI::SetSkin(GUISkin* skin) { GUIState::Get().skin = skin; }
int GUI::depth() { return GUIState::Get().depth; }
void GUI::SetDepth(int depth) { GUIState::Get().depth = depth; }
Color GUI::color() { return GUIState::Get().color; }
void GUI::SetColor(const Color& color) { GUIState::Get().color = color; }
Matrix4x4 GUI::matrix() { return GUIState::Get().matrix; }
void GUI::SetMatrix(const Matrix4x4& matrix) { GUIState::Get().matrix = matrix; }
bool GUI::enabled() { return GUIState::Get().enabled; }
void GUI::SetEnabled(bool enabled) { GUIState::Get().enabled = enabled; }
std::string GUI::tooltip() { return GUIState::Get().tooltip; }

void GUI::Box(const Rect& position, const GUIContent& content) { Box(position, content, skin()->box()); }
void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  s.Record(GUICallKind::Box, s.ToScreen(position), content, style);
}

void GUI::Label(const Rect& position, const GUIContent& content) { Label(position, content, skin()->label()); }
void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  s.Record(GUICallKind::Label, s.ToScreen(position), content, style);
}

bool GUI::Button(const Rect& position, const GUIContent& content) { return Button(position, content, skin()->button()); }
bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  Rect screen = s.ToScreen(position);
  // The ordinal is what identifies a control from one frame to the next, so it is used up even
  // when disabled. Drawing more or fewer such controls before this one between press and release
  // changes its id.
  bool clicked = s.Clicked(screen, GUIControlId{s.owner_id, s.control_ordinal++});
  s.Record(GUICallKind::Button, screen, content, style).clicked = clicked;
  return clicked;
}

float GUI::HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  Rect screen = s.ToScreen(position);
  GUIControlId id{s.owner_id, s.control_ordinal++};
  bool pressed = s.enabled && s.mouse_down && s.Hit(screen);
  if (pressed) s.press = id;
  // The press made it the pressed control at the end of its frame; it follows until the release.
  bool dragged = s.enabled && s.hot == id && (s.mouse_held || s.mouse_up);
  // Without width there is nothing to divide by, so the value stays. For x 10, width 200 and a
  // local mouse x of 60, t is 0.25, which in a range of 0 to 8 gives 2.
  if ((pressed || dragged) && position.width > 0) {
    float t = Mathf::Clamp01((s.LocalMouse().x - position.x) / position.width);
    // Weighted this way, each end gives its own value exactly.
    value = leftValue * (1.0f - t) + rightValue * t;
  }
  s.Record(GUICallKind::HorizontalSlider, screen, GUIContent::none(), skin()->horizontalSlider()).value = value;
  return value;
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content) {
  return Toggle(position, value, content, skin()->toggle());
}
bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  Rect screen = s.ToScreen(position);
  bool clicked = s.Clicked(screen, GUIControlId{s.owner_id, s.control_ordinal++});
  // Flipped before recording, so the recorded call already shows the new state.
  if (clicked) value = !value;
  GUICall& call = s.Record(GUICallKind::Toggle, screen, content, style);
  call.clicked = clicked;
  call.on = value;
  return value;
}

int GUI::SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  // No texts would mean zero rows and a division by zero below.
  if (texts.empty()) return selected;
  const int count = static_cast<int>(texts.size());
  const int columns = std::max(1, xCount);
  // Rounds up: 7 texts in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const float width = position.width / static_cast<float>(columns);
  const float height = position.height / static_cast<float>(rows);
  const GUIStyle& style = skin()->button();
  int answer = selected;
  // An index rather than a pointer, because recording the cells may move the vector's storage.
  const size_t first = s.record.calls.size();
  for (int i = 0; i < count; ++i) {
    // Cells fill row by row: with 3 columns, cell 4 lands in column 1 of row 1, counting from 0.
    Rect cell(position.x + static_cast<float>(i % columns) * width, position.y + static_cast<float>(i / columns) * height,
              width, height);
    Rect screen = s.ToScreen(cell);
    bool clicked = s.Clicked(screen, GUIControlId{s.owner_id, s.control_ordinal++});
    if (clicked) answer = i;
    s.Record(GUICallKind::SelectionGrid, screen, GUIContent(texts[static_cast<size_t>(i)]), style).clicked = clicked;
  }
  // Known only once every cell has seen the click.
  for (int i = 0; i < count; ++i) s.record.calls[first + static_cast<size_t>(i)].on = i == answer;
  return answer;
}

void GUI::DrawTexture(const Rect& position, Texture* image, ScaleMode scaleMode, bool, float) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  if (image == nullptr) {
    Debug::LogWarning("GUI.DrawTexture was given no texture");
    return;
  }
  s.Record(GUICallKind::DrawTexture, s.ToScreen(position), GUIContent(image), GUIStyle::none()).scaleMode = scaleMode;
}

void GUI::BeginGroup(const Rect& position) { BeginGroup(position, GUIContent::none(), GUIStyle::none()); }
void GUI::BeginGroup(const Rect& position, const GUIContent& content) { BeginGroup(position, content, GUIStyle::none()); }
void GUI::BeginGroup(const Rect& position, const GUIContent& content, const GUIStyle& style) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  Rect screen = s.ToScreen(position);
  // Recorded before the clip is pushed, so the group's own background is tested against the
  // parent's clip.
  s.Record(GUICallKind::Group, screen, content, style);
  s.PushClip(screen, screen.position());
  // GUILayout inside the group starts at its top-left.
  s.layout.push_back(GUILayoutArea{Rect(0, 0, position.width, position.height)});
}

void GUI::EndGroup() {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  // Clips and layout areas are popped together, as BeginGroup pushed them; the size check keeps
  // the base area RunPass provides.
  if (s.PopClip("EndGroup") && s.layout.size() > 1) s.layout.pop_back();
}

void GUI::RunPass() {
  GUIState& s = GUIState::Get();
  // What a game accumulates per GUI pass accumulates per frame only while this holds.
  assert(s.last.frame != Time::frameCount() && "the GUI pass runs once a frame");
  // Each with the depth it left last pass, read once; receivers mostly come in depth order already.
  std::vector<std::pair<int, Behaviour*>> receivers;
  // Receivers are gathered before any OnGUI runs, because the order needs every depth first.
  World::RunOnGUI([&](Behaviour* b) {
    auto it = s.depths.find(b->GetInstanceID());
    receivers.emplace_back(it == s.depths.end() ? 0 : it->second, b);
  });
  // Strictly greater, so equal depths count as sorted and keep the order they were gathered in:
  // depths 0, 5, 0 become 5, 0, 0.
  auto deeper = [](const auto& a, const auto& b) { return a.first > b.first; };
  if (!std::is_sorted(receivers.begin(), receivers.end(), deeper))
    std::stable_sort(receivers.begin(), receivers.end(), deeper);

  Vector3 mouse = Input::mousePosition();
  // Input measures y from the bottom, the GUI from the top: at height 600, a y of 590 becomes 10.
  s.mouse = Vector2(mouse.x, static_cast<float>(Screen::height()) - mouse.y);
  s.mouse_down = Input::GetMouseButtonDown(0);
  s.mouse_held = Input::GetMouseButton(0);
  s.mouse_up = Input::GetMouseButtonUp(0);
  s.scroll_delta = Input::mouseScrollDelta();
  s.event = Event();
  // One event per frame: the lowest button with a change wins, and its press goes before its
  // release. The wheel counts only if no button changed.
  for (int button = 0; button < 3; ++button) {
    if (Input::GetMouseButtonDown(button)) s.event.type_ = EventType::MouseDown;
    else if (Input::GetMouseButtonUp(button)) s.event.type_ = EventType::MouseUp;
    else continue;
    s.event.button_ = button;
    break;
  }
  if (s.event.type_ == EventType::Repaint && s.scroll_delta != Vector2::zero()) {
    s.event.type_ = EventType::ScrollWheel;
    s.event.delta_ = s.scroll_delta;
  }
  s.record = GUIPassRecord{Time::frameCount(), {}};
  s.record.calls.reserve(s.last.calls.size());  // a pass mostly draws what the last one did
  s.color = Color::white();
  s.enabled = true;
  // Cleared so that a press over no control leaves nothing hot.
  s.press = kNoControl;
  s.in_pass = true;

  // Built anew each pass, so behaviours that no longer draw drop out.
  std::map<int, int> depths;
  for (const auto& [last_depth, receiver] : receivers) {
    Behaviour* b = receiver;
    // An earlier OnGUI in this pass may have destroyed or disabled this one.
    if (!b->IsAlive() || !b->isActiveAndEnabled()) continue;
    s.owner = b;
    s.owner_id = b->GetInstanceID();
    s.control_ordinal = 0;
    s.scroll_ordinal = 0;
    s.clips.assign(1, GUIClip{ScreenRect(), Vector2::zero()});
    s.layout.assign(1, GUILayoutArea{ScreenRect()});
    s.depth = last_depth;
    s.skin = nullptr;
    s.matrix = Matrix4x4::identity();
    s.tooltip.clear();
    // Stays false when OnGUI throws, so groups left open by the exception aren't reported as
    // unbalanced too.
    bool finished = false;
    SafeCall(b, "OnGUI", [&] {
      b->OnGUI();
      finished = true;
    });
    if (finished && s.clips.size() > 1)
      Debug::LogError("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced.");
    depths[s.owner_id] = s.depth;
  }

  s.in_pass = false;
  s.depths = std::move(depths);
  // Needs the new depths in place: sizes belonging to behaviours that didn't run this pass are
  // dropped.
  std::erase_if(s.scroll_sizes, [&s](const auto& e) { return !s.depths.contains(e.first.first); });
  // Done after the loop so that the releasing frame's controls still see the old hot one. With
  // press and release in one frame, the release comes second and nothing stays hot.
  if (s.mouse_down) s.hot = s.press;
  if (s.mouse_up) s.hot = kNoControl;
  s.owner = nullptr;
  s.last = std::move(s.record);
  s.record = GUIPassRecord{};
}

// Also forgets the kept depths and the last record, so ordering starts again from depth 0.
LANTERN_STATIC_RESET(GUI) { GUIState::Get() = GUIState{}; }

}  // namespace engine
