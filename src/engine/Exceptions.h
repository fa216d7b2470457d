#pragma once
// The platform's exception kinds that game code can meet. The engine's message wrapper writes any
// of them to the log as an exception line and the frame goes on.

#include <stdexcept>

namespace engine {

// A call given an argument it cannot work with (an unknown key, axis or button name, a bad index).
struct ArgumentException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
