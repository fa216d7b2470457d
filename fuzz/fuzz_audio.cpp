// Audio clip descriptions (.audio): any text.

#include "FuzzHarness.h"

#include "engine/audio/AudioClip.h"

#include <string>

// Neither the returned clip nor the error text is checked: an input fails only by crashing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Fresh();
  std::string error;
  engine::AudioClip::FromDescription(lantern_fuzz::Text(data, size), "fuzz", error);
  return 0;
}
