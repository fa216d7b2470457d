#include "support/EngineTest.h"

namespace lantern_test {

void EngineTest::SetUp() {
  engine::Statics::ResetAll();
  log.Clear();
}

void EngineTest::TearDown() { engine::Statics::ResetAll(); }

}  // namespace lantern_test
