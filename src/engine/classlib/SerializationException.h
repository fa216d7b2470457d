#pragma once
// Raised when a serialised object stream cannot be read: truncated, malformed or hostile bytes, or
// a root object of a type the reader does not produce.

#include <stdexcept>
#include <string>

namespace engine {

class SerializationException : public std::runtime_error {
 public:
  explicit SerializationException(const std::string& message) : std::runtime_error(message) {}
};

// A stream whose root object is of another type (the rest of the stream is not examined). Callers
// that treat "some other object" differently from "damaged bytes" catch this one first.
class WrongRootTypeException : public SerializationException {
 public:
  explicit WrongRootTypeException(const std::string& message) : SerializationException(message) {}
};

}  // namespace engine
