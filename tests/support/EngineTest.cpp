/*
 * Resets the engine's statics around each test, emptying the captured log after the first reset.
 */
#include "support/EngineTest.h"

namespace lantern_test {

void EngineTest::SetUp() {
  engine::Statics::ResetAll();
  log.Clear();
}

void EngineTest::TearDown() { engine::Statics::ResetAll(); }

std::filesystem::path TestsDir() { return LANTERN_TESTS_DIR; }

}  // namespace lantern_test
