#include "lantern/PhysicsSettings.h"

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Assets.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace lantern_app {

void ApplyPhysicsSettings() {
  const std::filesystem::path path = engine::Assets::Root() / kPhysicsSettingsFile;
  std::ifstream in(path);
  if (!in) return;
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Debug::LogError(fmt::format("Physics settings: {} is not a settings file ({{\"{}\": false}}); the defaults stand",
                                        path.string(), kQueriesHitTriggersKey));
    return;
  }
  for (const auto& [key, value] : settings.items()) {
    if (key != kQueriesHitTriggersKey) {
      engine::Debug::LogWarning(fmt::format("Physics settings: {}: unknown key '{}'; skipped", path.string(), key));
      continue;
    }
    if (!value.is_boolean()) {
      engine::Debug::LogError(
          fmt::format("Physics settings: {}: {} must be true or false; the default stands", path.string(), key));
      continue;
    }
    engine::Physics::SetQueriesHitTriggers(value.get<bool>());
  }
}

}  // namespace lantern_app
