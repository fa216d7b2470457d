#pragma once
// Maps the names of the player's buttons and axes to keys of the keyboard and mouse, so that the
// first-person input asks for "Jump" rather than a key. One instance serves the whole game through
// the static facade (GetButton, GetAxisRaw, …); a scene or prefab fills its lists, and defaults
// fill the lists it leaves empty.
//
// The queries are virtual: touch bindings derive from this class, copy its lists, Register
// themselves as the instance and answer the same queries from on-screen controls, calling these
// implementations for what they do not handle.
//
// The instance outlives scene loads: the object the facade makes is kept across loads, and an
// instance that fails the null test (a registered provider whose scene was left, or one destroyed
// by hand) is replaced by the bindings the facade made, or by new ones, rather than handed out.

#include "engine/input/KeyCode.h"
#include "engine/core/Behaviour.h"
#include "engine/reflection/Value.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace player {

class InputBindings : public engine::Behaviour {
  LANTERN_OBJECT(InputBindings, engine::Behaviour)

  // The two keys of a key axis.
  struct AxisKeys {
    engine::KeyCode positive = engine::KeyCode::None;
    engine::KeyCode negative = engine::KeyCode::None;
  };

  // Button names of the defaults, in the order they are added.
  static constexpr const char* kAttack = "Attack";
  static constexpr const char* kNextWeapon = "NextWeapon";
  static constexpr const char* kPrevWeapon = "PrevWeapon";
  static constexpr const char* kClearWeapon = "ClearWeapon";
  static constexpr const char* kZoom = "Zoom";
  static constexpr const char* kReload = "Reload";
  static constexpr const char* kJump = "Jump";
  static constexpr const char* kCrouch = "Crouch";
  static constexpr const char* kRun = "Run";
  static constexpr const char* kInteract = "Interact";
  // The three cursor toggles: the two accept keys and the menu key.
  static constexpr const char* kAccept1 = "Accept1";
  static constexpr const char* kAccept2 = "Accept2";
  static constexpr const char* kPause = "Pause";
  static constexpr const char* kMenu = "Menu";
  // Asked for by the first-person input; it has no default key.
  static constexpr const char* kExtraAction = "ExtraAction";
  // Key axes of the defaults (positive, negative): W/S and D/A. They share the engine's axis
  // names, so that the engine-axes mode can hand the same names to the engine.
  static constexpr const char* kVertical = "Vertical";
  static constexpr const char* kHorizontal = "Horizontal";
  // Engine axes of the defaults: the mouse's look axes.
  static constexpr const char* kMouseX = "Mouse X";
  static constexpr const char* kMouseY = "Mouse Y";

  // Categories of AddDefaultBindings; the empty category means all three.
  static constexpr const char* kButtonsCategory = "Buttons";
  static constexpr const char* kKeyAxesCategory = "KeyAxes";
  static constexpr const char* kEngineAxesCategory = "EngineAxes";

  // Where the facade looks for configured bindings (resources/InputBindings.prefab), and the name
  // of the object it makes when there is none.
  static constexpr const char* kPrefabPath = "InputBindings";
  static constexpr const char* kObjectName = "InputBindings";

  // Log lines: lead, name, tail.
  static constexpr const char* kUnknownButtonLead = "InputBindings: no button named '";
  static constexpr const char* kUnknownButtonTail = "' is bound";
  static constexpr const char* kUnknownAxisLead = "InputBindings: no axis named '";
  static constexpr const char* kUnknownAxisTail = "' is bound";
  static constexpr const char* kSetUnknownButtonLead = "InputBindings: cannot rebind the button '";
  static constexpr const char* kSetUnknownAxisLead = "InputBindings: cannot rebind the axis '";
  static constexpr const char* kSetUnknownTail = "': it is not bound";
  static constexpr const char* kDuplicateButtonFormat = "InputBindings: the button '{}' is listed twice; the first entry is kept";
  static constexpr const char* kDuplicateAxisFormat = "InputBindings: the axis '{}' is listed twice; the first entry is kept";
  static constexpr const char* kButtonWithoutKeyFormat = "InputBindings: the button '{}' has no key in the key list; skipped";
  static constexpr const char* kAxisWithoutKeysFormat = "InputBindings: the axis '{}' has no keys in the key list; skipped";

  // 0: named key axes where defined; any other value: only the engine's own axes.
  int axisMode = 0;
  std::vector<std::string> buttonNames;
  std::vector<engine::KeyCode> buttonKeys;  // parallel to buttonNames
  std::vector<std::string> axisNames;
  std::vector<AxisKeys> axisKeys;  // parallel to axisNames
  // Names handed to the engine's own axis query.
  std::vector<std::string> engineAxisNames;

  // Adds the defaults of a category to its lists while they are empty, then rebuilds the tables.
  virtual void AddDefaultBindings(std::string_view category);
  // A listed name gets the new key; a new name is appended.
  virtual void AddButton(std::string_view name, engine::KeyCode key);
  virtual void AddAxis(std::string_view name, engine::KeyCode positive, engine::KeyCode negative);
  virtual void AddEngineAxis(std::string_view name);
  // Builds the lookups from the lists; only while the application plays.
  virtual void RebuildTables();
  // Held, pressed or released this frame.
  virtual bool KeyAny(std::string_view name);
  virtual bool KeyHeld(std::string_view name);
  virtual bool KeyDown(std::string_view name);
  virtual bool KeyUp(std::string_view name);
  // -1, 0 or 1 for key axes (the negative key wins when both are held); the engine's value for
  // engine axes.
  virtual float AxisRaw(std::string_view name);

  // The facade's bindings, made on first use while playing (from the prefab when there is one);
  // nullptr outside play.
  static InputBindings* Instance();
  static void EnsureInstance();
  static void SetInitialised(bool flag);
  // Makes `bindings` the instance that the facade asks: how touch bindings take over the queries.
  static void Register(InputBindings* bindings);
  // Rebinds a known name; with store the lists change too, so that a rebuild keeps the change.
  static void SetButton(std::string_view name, engine::KeyCode key, bool store);
  static void SetAxis(std::string_view name, engine::KeyCode positive, engine::KeyCode negative, bool store);

  // The facade answers false and 0 when there is no instance (outside play).
  static bool GetButtonInUse(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxisRaw(std::string_view name);

 protected:
  // The key of a bound button, or nullptr after the error line.
  const engine::KeyCode* FindButton(std::string_view name);

  // Lookups built from the lists by RebuildTables.
  std::unordered_map<std::string, engine::KeyCode> button_table_;
  std::unordered_map<std::string, AxisKeys> axis_table_;

 private:
  static InputBindings* MakeInstance();
};

}  // namespace player
