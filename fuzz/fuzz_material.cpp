// Material descriptions (.mat): any text.

#include "FuzzHarness.h"

#include "engine/render/Material.h"

#include <string>

// Whatever material or error text comes back is ignored; reaching the return is the whole test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lantern_fuzz::Fresh();
  std::string error;
  engine::Material::FromDescription(lantern_fuzz::Text(data, size), "fuzz", error, "fuzz.mat");
  return 0;
}
