// Base64: any text decoded. A FormatException is the only refusal; what decodes must encode and
// decode back to the same bytes.

#include "FuzzHarness.h"

#include "engine/classlib/Base64.h"
#include "engine/classlib/FormatException.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes;
  try {
    bytes = engine::Base64::Decode(lantern_fuzz::Text(data, size));
  } catch (const engine::FormatException&) {
    return 0;
  }
  lantern_fuzz::Fail(engine::Base64::Decode(engine::Base64::Encode(bytes)) != bytes);
  return 0;
}
