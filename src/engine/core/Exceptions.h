#pragma once
// The exceptions that the platform raises for a missing object, a bad argument, a bad index or a
// bad cast. The engine catches them at every message boundary and logs them; the game goes on.

#include <stdexcept>
#include <string>

namespace engine {

// Reading through a reference to an object that is missing or destroyed.
struct MissingReferenceException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Using a reference that was never set.
struct NullReferenceException : std::runtime_error {
  NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object") {}
  using std::runtime_error::runtime_error;
};

struct ArgumentException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ArgumentOutOfRangeException : ArgumentException {
  using ArgumentException::ArgumentException;
};

struct IndexOutOfRangeException : std::runtime_error {
  IndexOutOfRangeException() : std::runtime_error("Index was outside the bounds of the array.") {}
  using std::runtime_error::runtime_error;
};

struct InvalidCastException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct InvalidOperationException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
