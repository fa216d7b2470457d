// Font descriptions (.font): any text.

#include "FuzzHarness.h"

#include "engine/ui/Font.h"

#include <string>

// Both outcomes pass, built or refused; the run looks only for crashes while parsing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Fresh();
  std::string error;
  engine::Font::FromDescription(lantern_fuzz::Text(data, size), "fuzz", error, "fuzz.font");
  return 0;
}
