// Texture descriptions (.texture): any text.

#include "FuzzHarness.h"

#include "engine/render/Texture2D.h"

#include <string>

// A refusal is a normal result here: the error string is filled, if at all, and dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Fresh();
  std::string error;
  engine::Texture2D::FromDescription(lantern_fuzz::Text(data, size), "fuzz", error);
  return 0;
}
