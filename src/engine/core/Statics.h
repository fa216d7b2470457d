#pragma once
// Class-wide state of the engine and of the game, reset between tests. Every class that keeps
// static state registers a reset function here once; the test fixture calls ResetAll.

#include <functional>
#include <string_view>

namespace engine {

class Statics {
 public:
  // Resets run in order of priority (lower first), then of registration. The engine's own
  // object teardown uses a negative priority so that game resets see an empty world.
  static void Register(std::string_view owner, std::function<void()> reset, int priority = 0);
  static void ResetAll();
};

// Registers a reset at static-initialisation time: LANTERN_STATIC_RESET(Foo) { Foo::count = 0; }
#define LANTERN_STATIC_RESET_IMPL(owner, fn, reg, priority)                                         \
  static void fn();                                                                                 \
  [[maybe_unused]] static const bool reg = (::engine::Statics::Register(#owner, &fn, priority), true); \
  static void fn()
#define LANTERN_STATIC_RESET_CAT2(a, b) a##b
#define LANTERN_STATIC_RESET_CAT(a, b) LANTERN_STATIC_RESET_CAT2(a, b)
#define LANTERN_STATIC_RESET_PRIORITY(owner, priority)                               \
  LANTERN_STATIC_RESET_IMPL(owner, LANTERN_STATIC_RESET_CAT(lantern_reset_, __LINE__), \
                            LANTERN_STATIC_RESET_CAT(lantern_reset_reg_, __LINE__), priority)
#define LANTERN_STATIC_RESET(owner) LANTERN_STATIC_RESET_PRIORITY(owner, 0)

}  // namespace engine
