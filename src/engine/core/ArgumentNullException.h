#pragma once
// A required argument was null or empty; carries the parameter's name as the platform's does.

#include "engine/core/Exceptions.h"

#include <string>

namespace engine {

struct ArgumentNullException : ArgumentException {
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null.\nParameter name: " + paramName), param_name(std::move(paramName)) {}
  const std::string& ParamName() const { return param_name; }

 private:
  std::string param_name;
};

}  // namespace engine
