#pragma once
// Raised for text that does not have the shape a parser or formatter expects: malformed Base64, a
// broken composite format, an unsupported numeric format text.

#include <stdexcept>
#include <string>

namespace engine {

class FormatException : public std::runtime_error {
 public:
  explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
