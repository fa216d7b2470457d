// Input scripts: any text parsed as a script, then every line fed to an input source as the
// frame loop feeds them.

#include "FuzzHarness.h"

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Fresh();
  engine::InputScript script = engine::InputScript::Parse(lantern_fuzz::Text(data, size), "fuzz.input");
  engine::InputSource source;
  script.ApplyDue(std::numeric_limits<float>::max(), std::numeric_limits<int>::max(), source);
  lantern_fuzz::Fail(!script.finished());
  source.TakePending();
  return 0;
}
