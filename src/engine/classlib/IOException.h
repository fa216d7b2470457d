#pragma once
// Raised when a file cannot be read or written (missing file or folder, no permission); the
// message names the path.

#include <stdexcept>
#include <string>

namespace engine {

class IOException : public std::runtime_error {
 public:
  explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
