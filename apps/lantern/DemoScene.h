#pragma once
// The scenes the command line can run.

#include <string>

namespace lantern_app {

// Loads the named scene; false when there is no such scene.
bool LoadScene(const std::string& name);

}  // namespace lantern_app
