// Animator controller descriptions (.controller): any text.

#include "FuzzHarness.h"

#include "engine/animation/AnimatorController.h"

#include <string>

// The error text is discarded, so a refused description and an accepted one both count as a pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Fresh();
  std::string error;
  engine::AnimatorController::FromJson(lantern_fuzz::Text(data, size), "fuzz", error);
  return 0;
}
