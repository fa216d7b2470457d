/*
 * Translates between layer names and indices from a table read on first use, and stores masks in
 * files as plain numbers. Lookups go through Loaded(), which fills the shared table once; Reload
 * fills it again, and the static reset empties it so that the next lookup reads the file anew.
 */
#include "engine/physics/LayerMask.h"

#include "engine/classlib/File.h"
#include "engine/scene/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/scene/FileForm.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr const char* kLayersFile = "layers.json";

struct LayerNames {
  std::array<std::string, LayerMask::kLayerCount> names;
  bool loaded = false;
};

LayerNames& Names() {
  static LayerNames n;
  return n;
}

void BuiltIn(LayerNames& n) {
  n.names = {};
  n.names[0] = "Default";
  n.names[1] = "TransparentFX";
  n.names[2] = "Ignore Raycast";
  n.names[4] = "Water";
  n.names[5] = "UI";
}

// The file: {"layers": {"0": "Default", "8": "Platform", ...}}; layers it does not name are unnamed.
void Load(LayerNames& n) {
  // Set before reading, so a missing or damaged file is reported once and not at every lookup.
  n.loaded = true;
  BuiltIn(n);
  std::string path = (Assets::Root() / kLayersFile).string();
  std::string text, why;
  if (!File::TryReadData(path, text, why)) {
    Debug::LogError("Layers: cannot read " + path + " (" + why + "); using the built-in layer names");
    return;
  }
  // With exceptions off, bad text gives a discarded value, tested below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_object()) {
    Debug::LogError("Layers: " + path + " is not a layers file ({\"layers\": {\"index\": \"name\"}}); using the built-in layer names");
    return;
  }
  // A valid file replaces the built-in names entirely: one naming only layer 8 leaves layer 0
  // unnamed.
  n.names = {};
  for (auto& [key, value] : j["layers"].items()) {
    char* end = nullptr;
    long index = std::strtol(key.c_str(), &end, 10);
    // An empty key would otherwise parse as layer 0; "8x" fails because parsing stops at the x,
    // and "32" is out of range.
    if (key.empty() || *end != '\0' || index < 0 || index >= LayerMask::kLayerCount) {
      Debug::LogError("Layers: " + path + ": '" + Debug::Excerpt(key) + "' is not a layer index 0..31; skipped");
      continue;
    }
    if (!value.is_string()) {
      Debug::LogError("Layers: " + path + ": the name of layer " + key + " is not a text; skipped");
      continue;
    }
    n.names[static_cast<size_t>(index)] = value.get<std::string>();
  }
}

const LayerNames& Loaded() {
  LayerNames& n = Names();
  if (!n.loaded) Load(n);
  return n;
}

}  // namespace

LANTERN_STATIC_RESET(LayerMask) { Names() = LayerNames(); }

// The lowest index wins when layers share a name. Unnamed layers are skipped, so an empty name
// gives -1.
int LayerMask::NameToLayer(std::string_view name) {
  const LayerNames& n = Loaded();
  for (int i = 0; i < kLayerCount; ++i)
    if (!n.names[i].empty() && n.names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return Loaded().names[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned, so that shifting into bit 31 is well defined. Layers 0 and 5 give 1 | 32 = 33.
  unsigned mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::Reload() { Load(Names()); }

}  // namespace engine

namespace {

// Files write a mask as its whole number (bit n for layer n), as the platform stores it.
bool ReadLayerMask(const nlohmann::json& j, engine::LayerMask& out, engine::ValueReadContext*, std::string& error) {
  return engine::ReadLayerMaskBits(j, out.value, error);
}

// The value is signed, so a mask of all 32 layers is written as -1.
nlohmann::json WriteLayerMask(const engine::LayerMask& mask, engine::ValueWriteContext*) { return mask.value; }

}  // namespace

LANTERN_FILE_FORM(engine::LayerMask, ReadLayerMask, WriteLayerMask);
