#pragma once
// The callbacks through which on-screen controls, the touch input bindings and other components
// call each other. Each is a multicast engine delegate: adding appends a (target, method) pair,
// removing takes out the last equal pair, invoking calls the pairs in the order they were added
// and a result comes from the last one. Also the listener names a control binds on the components
// of its own object.

#include "engine/reflection/Delegate.h"
#include "touch_hud/UiTouch.h"

#include <array>
#include <string_view>

namespace touch_hud {

class UiControl;

// A button provider: (button name, held query) → whether the button is in the queried state.
using TouchInputCallback = engine::Delegate<bool(std::string_view, bool)>;
// A control's press, hold, release, double-tap and double-tap-release callbacks.
using UiCallback = engine::Delegate<void()>;
// A control's change callbacks, given the control.
using UiControlCallback = engine::Delegate<void(UiControl*)>;
// A touch handler.
using TouchCallback = engine::Delegate<void(const UiTouch&)>;
// An axis provider: axis name → value.
using AxisValueCallback = engine::Delegate<float(std::string_view)>;

// Listeners taking nothing; a control routes each into the list of the same name.
inline constexpr const char* kOnControlPress = "OnControlPress";
inline constexpr const char* kOnControlHold = "OnControlHold";
inline constexpr const char* kOnControlRelease = "OnControlRelease";
inline constexpr const char* kOnControlDoubleTap = "OnControlDoubleTap";
inline constexpr const char* kOnControlDoubleTapRelease = "OnControlDoubleTapRelease";
inline constexpr std::array<const char*, 5> kPlainListenerNames = {
    kOnControlPress, kOnControlHold, kOnControlRelease, kOnControlDoubleTap, kOnControlDoubleTapRelease};
// The listener taking the control (UiControl*).
inline constexpr const char* kOnControlChanged = "OnControlChanged";

// Whether any provider of the chain answers true, asking them one by one in order and stopping at
// the first that does: unlike invoking the chain, which asks them all and keeps the last answer.
bool AnyProviderAnswers(const TouchInputCallback& providers, std::string_view name, bool held);

}  // namespace touch_hud
