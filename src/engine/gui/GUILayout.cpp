/*
 * Turns layout calls into rectangles for the explicit controls of GUI. Options and style are
 * merged into Sizes, and Reserve cuts the next strip from the innermost area on GUIState's layout
 * stack and moves that area's cursor down. BeginScrollView and BeginArea push a clip together with
 * a layout area, and their End calls take both off again, so the pairs must nest. A scroll view is
 * recorded when it begins, with a provisional height, and its record is corrected when it ends.
 */
#include "engine/gui/GUILayout.h"

#include "engine/core/Debug.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIState.h"

#include <algorithm>

namespace engine {

namespace {

// A negative size means "not given", so 0 remains a real size that a caller can ask for.
struct Sizes {
  float width = -1, height = -1, max_height = -1;
  bool expand_height = true;
};

Sizes Read(GUILayoutOptions options, const GUIStyle& style) {
  Sizes s;
  // The style's fixed size goes in first so that an option can override it: fixedHeight 30 with
  // Height(50) gives 50. Of two options of one kind, the later wins.
  if (style.fixedWidth() > 0) s.width = style.fixedWidth();
  if (style.fixedHeight() > 0) s.height = style.fixedHeight();
  for (const GUILayoutOption& o : options) {
    switch (o.kind) {
      case GUILayoutOption::Kind::Width: s.width = o.value; break;
      case GUILayoutOption::Kind::Height: s.height = o.value; break;
      case GUILayoutOption::Kind::MaxHeight: s.max_height = o.value; break;
      case GUILayoutOption::Kind::ExpandHeight: s.expand_height = o.value != 0; break;
      case GUILayoutOption::Kind::ExpandWidth: break;  // controls fill the area's width unless given one
    }
  }
  return s;
}

// The next rectangle of the current area, in its group's space.
Rect Reserve(GUIState& s, const Sizes& sizes) {
  GUILayoutArea& area = s.layout.back();
  float h = sizes.height >= 0 ? sizes.height : GUILayout::kLineHeight;
  // The cap also holds for the default height: MaxHeight(12) alone gives a row of 12, not 20.
  if (sizes.max_height >= 0) h = std::min(h, sizes.max_height);
  Rect r(area.rect.x, area.rect.y + area.cursor, sizes.width >= 0 ? sizes.width : area.rect.width, h);
  area.cursor += h;
  return r;
}

}  // namespace

void GUILayout::Label(const GUIContent& content, GUILayoutOptions options) {
  Label(content, GUI::skin()->label(), options);
}
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  GUI::Label(Reserve(s, Read(options, style)), content, style);
}

bool GUILayout::Button(const GUIContent& content, GUILayoutOptions options) {
  return Button(content, GUI::skin()->button(), options);
}
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  return GUI::Button(Reserve(s, Read(options, style)), content, style);
}

Vector2 GUILayout::BeginScrollView(const Vector2& scrollPosition, GUILayoutOptions options) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  Sizes sizes = Read(options, GUIStyle::none());
  // A reference into the layout vector: the push_back below may move the elements, so it must not
  // be used after that.
  GUILayoutArea& outer = s.layout.back();
  // Until the contents are known the view may reach as far down as it is allowed to.
  float height = sizes.height >= 0       ? sizes.height
                 : sizes.max_height >= 0 ? sizes.max_height
                                         : std::max(0.0f, outer.rect.height - outer.cursor);
  Rect view(outer.rect.x, outer.rect.y + outer.cursor, sizes.width >= 0 ? sizes.width : outer.rect.width, height);
  Rect screen = s.ToScreen(view);

  // The ordinal is the view's only identity between passes, so an owner has to begin its scroll
  // views in the same order each pass to get the right stored sizes back.
  GUIControlId key{s.owner_id, s.scroll_ordinal++};
  Vector2 scroll = scrollPosition;
  if (s.scroll_delta.y != 0 && s.Hit(screen)) {
    // A positive wheel delta moves back towards the top: from 50, a delta of 1 gives 30.
    scroll.y -= s.scroll_delta.y * kWheelStep;
    // With contents of 300 in a view of 100 the limit is 200. Before the view has ended once there
    // is no entry, and only the lower bound of 0 applies.
    if (auto last = s.scroll_sizes.find(key); last != s.scroll_sizes.end())
      scroll.y = std::min(scroll.y, std::max(0.0f, last->second.first - last->second.second));
    scroll.y = std::max(0.0f, scroll.y);
  }

  s.Record(GUICallKind::ScrollView, screen, GUIContent::none(), GUI::skin()->scrollView());
  GUILayoutArea inner(Rect(0, 0, view.width, 0));
  inner.is_scroll_view = true;
  // Kept as an index because the list of calls grows while the contents are drawn, which could
  // leave a pointer dangling.
  inner.record_index = s.record.calls.size() - 1;
  inner.view = view;
  inner.fixed_height = sizes.height;
  inner.max_height = sizes.max_height;
  inner.expand_height = sizes.expand_height;
  inner.key = key.second;
  // The scroll is applied through the clip's origin, so the inner area can lay out from 0: a view
  // at y 100 scrolled by 40 puts its contents' origin at 60.
  s.PushClip(screen, Vector2(screen.x - scroll.x, screen.y - scroll.y));
  s.layout.push_back(inner);
  return scroll;
}

void GUILayout::EndScrollView() {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  if (s.layout.empty() || !s.layout.back().is_scroll_view) {
    Debug::LogError("GUI Error: EndScrollView without a matching BeginScrollView.");
    return;
  }
  GUILayoutArea inner = s.layout.back();
  s.layout.pop_back();
  // The clip has to go before ToScreen below, because inner.view is in the outer group's space.
  s.PopClip("EndScrollView");
  float content = inner.cursor;
  float height = inner.view.height;
  // Only a view without a given height shrinks to its contents: under MaxHeight(100), contents of
  // 60 give 60 and contents of 130 give 100.
  if (inner.fixed_height < 0 && !inner.expand_height) {
    height = content;
    if (inner.max_height >= 0) height = std::min(height, inner.max_height);
  }
  Rect screen = s.ToScreen(inner.view);
  screen.height = height;
  GUICall& call = s.record.calls[inner.record_index];
  call.rect = GUIState::Transformed(call.matrix, screen);
  s.scroll_sizes[{s.owner_id, inner.key}] = {content, height};
  // The outer area advances only here, since the height was not settled when the view began.
  s.layout.back().cursor += height;
}

void GUILayout::BeginArea(const Rect& screenRect) { BeginArea(screenRect, GUIContent::none()); }
void GUILayout::BeginArea(const Rect& screenRect, const GUIContent& content) {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  Rect screen = s.ToScreen(screenRect);
  s.Record(GUICallKind::Area, screen, content, GUIStyle::none());
  s.PushClip(screen, screen.position());
  s.layout.push_back(GUILayoutArea(Rect(0, 0, screenRect.width, screenRect.height)));
}

void GUILayout::EndArea() {
  GUIState& s = GUIState::Get();
  s.RequirePass();
  // The bottom layout area always stays, and a failed PopClip leaves the layout as it was.
  if (s.PopClip("EndArea") && s.layout.size() > 1) s.layout.pop_back();
}

}  // namespace engine
