#pragma once
// The engine tests' data (tests/engine/data: scenes and a resources folder) and a fixture that
// makes that folder the assets folder for the length of a test.

#include "support/EngineTest.h"
#include "support/ScopedAssetsFolder.h"

#include <filesystem>
#include <string>

namespace engine_test_data {

inline std::filesystem::path DataDir() { return lantern_test::TestsDir() / "engine/data"; }
inline std::filesystem::path DataFile(const std::string& relative) { return DataDir() / relative; }

// Makes the engine tests' data the assets folder for the length of a test.
class AssetsTest : public lantern_test::EngineTest {
 protected:
  static void UseAssets(const std::filesystem::path& root) { lantern_test::ScopedAssetsFolder::Use(root); }

 private:
  // Set before the fixture's SetUp and put back after its TearDown.
  lantern_test::ScopedAssetsFolder assets_{DataDir()};
};

}  // namespace engine_test_data
