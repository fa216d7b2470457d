#pragma once
// A failure that the game itself raises with a fixed text, as the platform's application errors:
// a tool refusing input it cannot use.

#include <stdexcept>

namespace engine {

struct ApplicationException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
