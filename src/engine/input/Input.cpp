/*
 * Keeps one process-wide input state and answers the queries from it. Update renews it in a fixed
 * order: last frame's presses, releases and movements are cleared, waiting and new events are
 * applied, and then the key-driven axes move. BeginFrame first lets a playing script put its due
 * events into the source, so that the same frame's Update takes them in. Named axes and buttons
 * are looked up among entries whose key names were resolved when they were added.
 */
#include "engine/input/Input.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Statics.h"
#include "engine/input/InputScript.h"
#include "engine/core/Time.h"

#include <optional>
#include "engine/math/Mathf.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace engine {
namespace {

// Above every key code in KeyCode; larger values are no key and read as not held.
constexpr int kKeySlots = 512;

// AddAxis resolves the key names into these codes, so the per-frame work needs no name lookup.
struct AxisEntry {
  InputAxis config;
  KeyCode negative = KeyCode::None, positive = KeyCode::None;
  KeyCode alt_negative = KeyCode::None, alt_positive = KeyCode::None;
  float value = 0;  // smoothed, before dead zone and inversion
  // Direction of the held keys, -1, 0 or 1, set by MoveAxes; it stays 0 for mouse axes, which are
  // computed when read.
  float raw = 0;
};

struct TouchEntry {
  Touch touch;
  // ChangeTouch subtracts this from the present clock to get the touch's deltaTime.
  float last_change = 0;  // on the input clock
};

struct InputState {
  // held lasts until the opposite event arrives; down and up mark changes of the current frame and
  // are wiped by StartFrame.
  std::array<std::uint8_t, kKeySlots> held{}, down{}, up{};
  Vector3 mouse_position;
  // Sum of the frame's relative moves. Placing the pointer with a MousePosition event does not add
  // to it.
  Vector2 mouse_delta;
  Vector2 scroll;
  std::vector<TouchEntry> touches;
  // Limits what the touch queries report; further fingers are still tracked while it is false.
  bool multi_touch = true;
  Vector3 acceleration;
  // Values that replace a named axis until cleared. The transparent comparison lets ReadAxis
  // search by string_view without building a string.
  std::map<std::string, float, std::less<>> overrides;
  std::vector<AxisEntry> axes;
  // Changes that found their key or finger already changed this frame wait for the next one.
  std::vector<InputEvent> deferred;
  float clock = 0;  // seconds of unscaled time summed over Update calls
  bool axes_reset = false;  // until the next frame, named axes read 0 and named buttons read up
};

// Built on first use, so the static initializer at the end of the file can already add axes to it.
InputState& S() {
  static InputState state;
  return state;
}

InputSource& Source() {
  static InputSource source;
  return source;
}

// Index into the key arrays, or -1 for codes outside 1 to 511. Held, Down and Up then answer
// false, and ApplyEvents ignores the event.
int Slot(KeyCode key) {
  int k = static_cast<int>(key);
  return k > 0 && k < kKeySlots ? k : -1;
}

bool Held(KeyCode key) {
  int s = Slot(key);
  return s >= 0 && S().held[s];
}
bool Down(KeyCode key) {
  int s = Slot(key);
  return s >= 0 && S().down[s];
}
bool Up(KeyCode key) {
  int s = Slot(key);
  return s >= 0 && S().up[s];
}

KeyCode KeyByName(std::string_view name) {
  auto key = KeyCodeFromKeyName(name);
  if (!key) throw ArgumentException(fmt::format(fmt::runtime(Input::kUnknownKeyFormat), name));
  return *key;
}

// An empty name means the entry has no such key; a name that is not empty but unknown still
// throws.
KeyCode OptionalKeyByName(const std::string& name) { return name.empty() ? KeyCode::None : KeyByName(name); }

// Counts on the mouse buttons having consecutive codes. The range of `button` is checked by the
// callers.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// At 3 units per second a held key takes a third of a second to bring the value from 0 to 1, and
// the value takes as long to fall back after release.
InputAxis KeyAxis(std::string name, std::string negative, std::string positive, std::string alt_negative,
                  std::string alt_positive) {
  InputAxis a;
  a.name = std::move(name);
  a.negativeButton = std::move(negative);
  a.positiveButton = std::move(positive);
  a.altNegativeButton = std::move(alt_negative);
  a.altPositiveButton = std::move(alt_positive);
  a.gravity = 3;
  a.dead = 0.001f;
  a.sensitivity = 3;
  a.snap = true;
  return a;
}

// Buttons are axes too; their huge sensitivity and gravity make GetAxis jump between 0 and 1.
InputAxis ButtonAxis(std::string name, std::string positive, std::string alt_positive) {
  // At 1000 units per second a frame of 1 ms or longer covers the whole way from 0 to 1.
  InputAxis a;
  a.name = std::move(name);
  a.positiveButton = std::move(positive);
  a.altPositiveButton = std::move(alt_positive);
  a.gravity = 1000;
  a.dead = 0.001f;
  a.sensitivity = 1000;
  return a;
}

// The dead zone stays 0, so the smallest movement counts: 25 pixels in a frame read as 2.5.
InputAxis MouseAxis(std::string name, int axis) {
  InputAxis a;
  a.name = std::move(name);
  a.sensitivity = 0.1f;
  a.type = AxisType::MouseMovement;
  a.axis = axis;
  return a;
}

// Appends without clearing, so the list must be empty beforehand or the defaults are doubled.
// Submit needs two entries because one entry holds at most two positive keys and Submit has three.
void AddDefaultAxes() {
  Input::AddAxis(KeyAxis("Horizontal", "left", "right", "a", "d"));
  Input::AddAxis(KeyAxis("Vertical", "down", "up", "s", "w"));
  Input::AddAxis(ButtonAxis("Fire1", "left ctrl", "mouse 0"));
  Input::AddAxis(ButtonAxis("Fire2", "left alt", "mouse 1"));
  Input::AddAxis(ButtonAxis("Fire3", "left shift", "mouse 2"));
  Input::AddAxis(ButtonAxis("Jump", "space", ""));
  Input::AddAxis(MouseAxis("Mouse X", 0));
  Input::AddAxis(MouseAxis("Mouse Y", 1));
  Input::AddAxis(MouseAxis("Mouse ScrollWheel", 2));
  Input::AddAxis(ButtonAxis("Submit", "return", ""));
  Input::AddAxis(ButtonAxis("Submit", "enter", "space"));
  Input::AddAxis(ButtonAxis("Cancel", "escape", ""));
}

// Axis 0 is horizontal and 1 vertical; other numbers read the vertical wheel, so a scroll of 1 at
// sensitivity 0.1 gives 0.1.
float MouseMovement(const AxisEntry& e) {
  const InputState& s = S();
  float movement = e.config.axis == 0 ? s.mouse_delta.x : e.config.axis == 1 ? s.mouse_delta.y : s.scroll.y;
  return movement * e.config.sensitivity;
}

// The dead zone is tested on the size of the value before inversion; a value exactly at the limit
// passes.
float Shown(const AxisEntry& e, float v) {
  if (std::fabs(v) < e.config.dead) v = 0;
  return e.config.invert ? -v : v;
}

// All entries of a name take part; the one furthest from 0 answers, the first on a tie.
template <typename ValueOf>
float ReadAxis(std::string_view name, ValueOf value_of) {
  const InputState& s = S();
  bool found = false;
  float best = 0;
  for (const AxisEntry& e : s.axes) {
    if (e.config.name != name) continue;
    found = true;
    float v = value_of(e);
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  // The order of these checks matters. An unknown name throws even if an override exists for it, a
  // reset silences overrides too, and an override is returned as given, without dead zone,
  // inversion or sensitivity. Without either, entries at 0.4 and -0.9 give -0.9.
  if (!found) throw ArgumentException(fmt::format(fmt::runtime(Input::kUnknownAxisFormat), name));
  if (s.axes_reset) return 0;
  if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
  return best;
}

// One positive key that passes the test in one entry of the name is enough. Negative keys and axis
// overrides play no part.
template <typename KeyTest>
bool ReadButton(std::string_view name, KeyTest test) {
  bool found = false, any = false;
  for (const AxisEntry& e : S().axes) {
    if (e.config.name != name) continue;
    found = true;
    any = any || test(e.positive) || test(e.alt_positive);
  }
  if (!found) throw ArgumentException(fmt::format(fmt::runtime(Input::kUnknownButtonFormat), name));
  return any && !S().axes_reset;
}

// The pointer goes into the touches vector and is invalid once a touch is added or removed.
TouchEntry* FindTouch(int finger) {
  for (TouchEntry& t : S().touches)
    if (t.touch.fingerId == finger) return &t;
  return nullptr;
}

// Must run before the frame's events are applied, or it would wipe them. Held keys, the pointer
// position, acceleration and overrides carry over.
void StartFrame() {
  InputState& s = S();
  s.down.fill(0);
  s.up.fill(0);
  s.axes_reset = false;
  s.mouse_delta = {};
  s.scroll = {};
  // A finger reported as lifted was seen for one frame; the others stand still until told otherwise.
  std::erase_if(s.touches, [](const TouchEntry& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (TouchEntry& t : s.touches) {
    // This also ends Began after one frame. deltaTime keeps the value of the finger's last change.
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {};
  }
}

// The movement is taken before the position is overwritten: from (100, 200) to (120, 200) gives a
// deltaPosition of (20, 0).
void ChangeTouch(TouchEntry& t, TouchPhase phase, Vector2 position) {
  InputState& s = S();
  t.touch.phase = phase;
  t.touch.deltaPosition = position - t.touch.position;
  t.touch.position = position;
  t.touch.deltaTime = s.clock - t.last_change;
  t.last_change = s.clock;
}

// Applies events in order, but lets a key or finger change once per frame. If a key is pressed and
// released between two frames, this frame shows it held and down, and the release waits for the
// next frame, so neither edge is lost.
void ApplyEvents(std::vector<InputEvent> events) {
  using Kind = InputEvent::Kind;
  InputState& s = S();
  std::set<int> changed_keys, changed_fingers;
  std::vector<InputEvent> deferred;
  for (InputEvent& e : events) {
    switch (e.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp: {
        int slot = Slot(e.key);
        if (slot < 0) break;
        // Tested before the key's state, so later events of a key queue behind the deferred one.
        // Down, up, down thus plays out over three frames in that order.
        if (changed_keys.count(slot)) {
          deferred.push_back(std::move(e));
          break;
        }
        bool press = e.kind == Kind::KeyDown;
        // A repeated press is not entered in changed_keys, so a release after it can still take
        // effect in this frame.
        if (bool(s.held[slot]) == press) break;  // already in that state: nothing changes
        s.held[slot] = press;
        (press ? s.down : s.up)[slot] = 1;
        changed_keys.insert(slot);
        break;
      }
      case Kind::MousePosition:
        s.mouse_position = Vector3(e.vector.x, e.vector.y, 0);
        break;
      case Kind::MouseMove:
        s.mouse_position = Vector3(s.mouse_position.x + e.vector.x, s.mouse_position.y + e.vector.y, 0);
        s.mouse_delta += Vector2(e.vector.x, e.vector.y);
        break;
      case Kind::Scroll:
        s.scroll += Vector2(e.vector.x, e.vector.y);
        break;
      case Kind::TouchBegan:
      case Kind::TouchMoved:
      case Kind::TouchEnded:
      case Kind::TouchCanceled: {
        if (changed_fingers.count(e.finger)) {
          deferred.push_back(std::move(e));
          break;
        }
        Vector2 position(e.vector.x, e.vector.y);
        TouchEntry* t = FindTouch(e.finger);
        if (e.kind == Kind::TouchBegan) {
          // A finger lifted last frame was removed by StartFrame, so it can begin again here.
          if (t) break;  // that finger is already down
          TouchEntry entry;
          entry.touch.fingerId = e.finger;
          entry.touch.position = position;
          entry.touch.tapCount = e.tapCount;
          entry.last_change = s.clock;
          s.touches.push_back(entry);
        } else {
          if (!t) break;  // a finger that is not down cannot move or lift
          // Keeping the last known position makes the cancelled touch's deltaPosition 0.
          if (e.kind == Kind::TouchCanceled) position = t->touch.position;
          ChangeTouch(*t,
                      e.kind == Kind::TouchMoved   ? TouchPhase::Moved
                      : e.kind == Kind::TouchEnded ? TouchPhase::Ended
                                                   : TouchPhase::Canceled,
                      position);
        }
        changed_fingers.insert(e.finger);
        break;
      }
      case Kind::Acceleration:
        s.acceleration = e.vector;
        break;
      case Kind::AxisOverride:
        // Overrides are not held to one change per frame; the last one given wins.
        s.overrides[e.axis] = e.value;
        break;
      case Kind::AxisOverrideCleared:
        if (auto it = s.overrides.find(e.axis); it != s.overrides.end()) s.overrides.erase(it);
        break;
    }
  }
  s.deferred = std::move(deferred);
}

// Opposite keys cancel out to a target of 0, so the value then falls back by gravity; two keys for
// the same direction count once. With sensitivity 3 and a frame of 0.1 s, a value of 0.6 met by
// the opposite key snaps to 0 and ends the frame at -0.3.
void MoveAxes(float dt) {
  for (AxisEntry& e : S().axes) {
    if (e.config.type != AxisType::KeyOrMouseButton) continue;
    float target = 0;
    if (Held(e.positive) || Held(e.alt_positive)) target += 1;
    if (Held(e.negative) || Held(e.alt_negative)) target -= 1;
    e.raw = target;
    if (target != 0) {
      // Snap: turning round starts from 0 instead of first travelling back through it.
      if (e.config.snap && e.value != 0 && (e.value > 0) != (target > 0)) e.value = 0;
      e.value = Mathf::MoveTowards(e.value, target, e.config.sensitivity * dt);
    } else {
      e.value = Mathf::MoveTowards(e.value, 0, e.config.gravity * dt);
    }
  }
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Held(key); }
bool Input::GetKeyDown(KeyCode key) { return Down(key); }
bool Input::GetKeyUp(KeyCode key) { return Up(key); }
// Unlike the KeyCode forms, these throw for a key they do not know.
bool Input::GetKey(std::string_view name) { return Held(KeyByName(name)); }
bool Input::GetKeyDown(std::string_view name) { return Down(KeyByName(name)); }
bool Input::GetKeyUp(std::string_view name) { return Up(KeyByName(name)); }

// The range is checked before MouseKey, because a number outside it would turn into a code that is
// not a mouse button.
bool Input::GetMouseButton(int button) { return button >= 0 && button <= 6 && Held(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button <= 6 && Down(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button <= 6 && Up(MouseKey(button)); }
Vector3 Input::mousePosition() { return S().mouse_position; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

namespace {
// Touches are kept in the order they began, so the front is the oldest finger still tracked.
const Touch* FirstTouch() { return S().touches.empty() ? nullptr : &S().touches.front().touch; }
// A lifted finger stays in the list for one more frame, so the held query has to leave it out and
// the release query can find it.
bool Ends(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

bool Input::GetPointerButton() {
  const Touch* t = FirstTouch();
  return GetMouseButton(0) || (t != nullptr && !Ends(*t));
}
bool Input::GetPointerButtonDown() {
  const Touch* t = FirstTouch();
  return GetMouseButtonDown(0) || (t != nullptr && t->phase == TouchPhase::Began);
}
bool Input::GetPointerButtonUp() {
  const Touch* t = FirstTouch();
  return GetMouseButtonUp(0) || (t != nullptr && Ends(*t));
}
// A finger takes precedence over the mouse, including in the frame in which it lifts.
Vector3 Input::pointerPosition() {
  const Touch* t = FirstTouch();
  return t != nullptr ? Vector3(t->position.x, t->position.y, 0) : S().mouse_position;
}

float Input::GetAxis(std::string_view name) {
  return ReadAxis(name, [](const AxisEntry& e) {
    return Shown(e, e.config.type == AxisType::MouseMovement ? MouseMovement(e) : e.value);
  });
}

// Key axes skip the dead zone here, since raw is already exactly -1, 0 or 1.
float Input::GetAxisRaw(std::string_view name) {
  return ReadAxis(name, [](const AxisEntry& e) {
    return e.config.type == AxisType::MouseMovement ? Shown(e, MouseMovement(e)) : (e.config.invert ? -e.raw : e.raw);
  });
}

bool Input::GetButton(std::string_view name) { return ReadButton(name, Held); }
bool Input::GetButtonDown(std::string_view name) { return ReadButton(name, Down); }
bool Input::GetButtonUp(std::string_view name) { return ReadButton(name, Up); }

// Keys that stay held count again at the next Update: StartFrame drops the flag and MoveAxes sets
// raw anew and moves the value on from 0.
void Input::ResetInputAxes() {
  InputState& s = S();
  s.axes_reset = true;
  for (AxisEntry& e : s.axes) e.value = e.raw = 0;
}

// The names are resolved before the entry is stored, so an unknown key throws and leaves the list
// as it was. An entry of the same name is joined, not replaced.
void Input::AddAxis(const InputAxis& axis) {
  AxisEntry e;
  e.config = axis;
  e.negative = OptionalKeyByName(axis.negativeButton);
  e.positive = OptionalKeyByName(axis.positiveButton);
  e.alt_negative = OptionalKeyByName(axis.altNegativeButton);
  e.alt_positive = OptionalKeyByName(axis.altPositiveButton);
  S().axes.push_back(std::move(e));
}

std::vector<Touch> Input::touches() {
  const InputState& s = S();
  std::vector<Touch> out;
  for (const TouchEntry& t : s.touches) {
    out.push_back(t.touch);
    if (!s.multi_touch) break;
  }
  return out;
}

int Input::touchCount() {
  const InputState& s = S();
  int n = static_cast<int>(s.touches.size());
  return s.multi_touch ? n : std::min(n, 1);
}

// Checked against touchCount, so with multi-touch off index 1 throws even while a second finger is
// tracked.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) throw ArgumentException(kTouchIndexText);
  return S().touches[static_cast<size_t>(index)].touch;
}

bool Input::multiTouchEnabled() { return S().multi_touch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multi_touch = enabled; }
Vector3 Input::acceleration() { return S().acceleration; }

// Mouse buttons share the key array and count as keys; touches do not.
bool Input::anyKey() {
  for (auto h : S().held)
    if (h) return true;
  return false;
}

bool Input::anyKeyDown() {
  for (auto d : S().down)
    if (d) return true;
  return false;
}

InputSource& Input::source() { return Source(); }

// The clock advances first so that touch changes carry this frame's time. Axes move last so that a
// key pressed in this frame already affects its axis.
void Input::Update(float unscaledDeltaTime) {
  InputState& s = S();
  s.clock += unscaledDeltaTime;
  StartFrame();
  // Deferred events go ahead of the new ones, which keeps a key's changes in the order they
  // happened.
  std::vector<InputEvent> events = std::move(s.deferred);
  for (InputEvent& e : Source().TakePending()) events.push_back(std::move(e));
  ApplyEvents(std::move(events));
  MoveAxes(unscaledDeltaTime);
}

namespace {
std::optional<InputScript>& Script() {
  static std::optional<InputScript> script;
  return script;
}
}  // namespace

// Replaces a script that is still playing; keys it has pressed stay held until something releases
// them.
void Input::PlayScript(InputScript script) { Script() = std::move(script); }
// Stays non-null after the last line has been fed, until a reset. The pointer leads to the stored
// script, which PlayScript replaces.
const InputScript* Input::playing() { return Script() ? &*Script() : nullptr; }

// Calling Update on its own does not feed the playing script.
void Input::BeginFrame() {
  if (Script()) Script()->ApplyDue(Time::unscaledTime(), Time::frameCount(), Input::source());
  Input::Update(Time::unscaledDeltaTime());
}

// The state is replaced before the defaults are added, so they are not doubled. Clearing the
// source keeps pending events from reaching the first frame after the reset.
LANTERN_STATIC_RESET(Input) {
  Script().reset();
  S() = InputState{};
  Source().Clear();
  AddDefaultAxes();
}

// Before the first reset (in the game: the whole run) the defaults must be there too.
[[maybe_unused]] static const bool kDefaultsInstalled = (AddDefaultAxes(), true);

}  // namespace engine
