#pragma once
// The engine tests' data (tests/engine/data: scenes and a resources folder) and a fixture that
// makes that folder the assets folder for the length of a test.

#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace engine_test_data {

inline std::filesystem::path DataDir() { return std::filesystem::path(__FILE__).parent_path() / "data"; }
inline std::filesystem::path DataFile(const std::string& relative) { return DataDir() / relative; }

// Points LANTERN_ASSETS somewhere for one test and puts it back afterwards.
class AssetsTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("LANTERN_ASSETS")) saved_ = old;
    UseAssets(DataDir());
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    if (saved_)
      setenv("LANTERN_ASSETS", saved_->c_str(), 1);
    else
      unsetenv("LANTERN_ASSETS");
  }
  static void UseAssets(const std::filesystem::path& root) { setenv("LANTERN_ASSETS", root.c_str(), 1); }

 private:
  std::optional<std::string> saved_;
};

}  // namespace engine_test_data
