#pragma once
// The fixture of every engine and game test: a clean world before and after each test, and a
// capture of the engine log.

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lantern_test {

// The tests' folder of the source tree (tests/), where each suite keeps its data. Taken from the
// build rather than __FILE__, which a compiler cache may have made relative.
std::filesystem::path TestsDir();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::LogCapture log;
};

}  // namespace lantern_test
