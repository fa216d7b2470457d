#pragma once
// The player's input bindings on a touch screen. While touch input is in use (a finger is down, or
// the touch UI root says its controls are active) the player's button and axis queries are
// answered by the on-screen controls: buttons register as providers for button names, the stick
// provides the two movement axes and the look pad every other axis. Otherwise the keyboard
// bindings of the base class answer. Each frame the engine's touches (and, in the editor, the
// mouse as finger 0) become UiTouch records delivered to the touch handlers of the registered
// controls, in registration order.
//
// The tables of providers and handlers are class-wide and live for the whole run, so controls can
// register before any bindings component exists. The bindings component takes over the queries
// at its Awake through InputBindings::Register. What other parts of the game call the in-use query
// (KeyInUse) is KeyAny here.

#include "engine/core/Component.h"
#include "player/InputBindings.h"
#include "touch_hud/TouchCallbacks.h"
#include "touch_hud/UiTouch.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace touch_hud {

class TouchInputBindings : public player::InputBindings {
  LANTERN_OBJECT(TouchInputBindings, player::InputBindings)

  static constexpr const char* kPrefabWithoutBindingsFormat =
      "TouchInputBindings: the prefab '{}' holds no input bindings; the default bindings are used";
  static constexpr int kTargetFrameRate = 60;
  // The mouse emulation's delta: the mouse axes scaled up towards pixels.
  static constexpr float kMouseDeltaScale = 4.0f;

  enum class ButtonQuery { Down, Up, Held };

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Button name → its providers; an entry per bound button name, made by AddDefaultBindings.
  using ProviderTable = std::unordered_map<std::string, TouchInputCallback, NameHash, std::equal_to<>>;

  // Copies the bindings prefab's tables (or takes the defaults), becomes the instance that the
  // player's queries reach, and asks for 60 frames a second.
  void Awake() override;
  void Update() override;

  void AddDefaultBindings(std::string_view category) override;
  bool KeyAny(std::string_view name) override;
  bool KeyHeld(std::string_view name) override;
  bool KeyDown(std::string_view name) override;
  bool KeyUp(std::string_view name) override;
  float AxisRaw(std::string_view name) override;

  // Mouse button 0 as finger 0, in the editor only.
  virtual void EmulateTouchesWithMouse();
  virtual void DispatchTouches();

  // A finger on the screen, or the touch UI root's query answering true.
  static bool TouchInUse();

  // Binds (or unbinds) the touch handlers of every component on the control's object.
  static void RegisterControl(engine::Component* control);
  static void UnregisterControl(engine::Component* control);
  static void SetControlRegistration(engine::Component* control, bool add);

  // The class-wide tables; providers add and remove themselves here directly.
  static ProviderTable& ButtonProviders(ButtonQuery query);
  static AxisValueCallback& lookAxisProvider();
  static AxisValueCallback& moveAxisProvider();
  static const TouchCallback& TouchHandlers(TouchEvent event);
  static bool IsMoveAxis(std::string_view axis);

 private:
  bool AskProviders(ButtonQuery query, std::string_view name, bool held);
  static void Raise(TouchEvent event, const UiTouch& touch);
};

}  // namespace touch_hud
