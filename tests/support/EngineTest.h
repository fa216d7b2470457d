#pragma once
// The fixture of every engine and game test: a clean world before and after each test, and a
// capture of the engine log.

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"

#include <gtest/gtest.h>

namespace lantern_test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::LogCapture log;
};

}  // namespace lantern_test
