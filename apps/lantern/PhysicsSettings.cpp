/*
 * Reads an optional JSON file under the assets root and passes its one known setting to
 * engine::Physics. A file that cannot be read or parsed, or a value of the wrong type, is logged
 * and leaves the engine's default in force.
 */
#include "lantern/PhysicsSettings.h"

#include "engine/classlib/File.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FileForm.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <system_error>

namespace lantern_app {

namespace {

constexpr const char* kKeys[] = {kQueriesHitTriggersKey};

}  // namespace

void ApplyPhysicsSettings() {
  const std::filesystem::path path = engine::Assets::Root() / kPhysicsSettingsFile;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // present and goes on to the read below instead of passing silently for no file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;  // the defaults are the settings
  std::string text, why;
  if (!engine::File::TryReadData(path, text, why)) {
    engine::Debug::LogError(
        fmt::format("Physics settings: {}: cannot read the file: {}; the defaults stand", path.string(), why));
    return;
  }
  // With exceptions off, broken JSON comes back as a discarded value; an array or a bare number
  // parses but is refused as well.
  const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Debug::LogError(fmt::format("Physics settings: {} is not a settings file ({{\"{}\": false}}); the defaults stand",
                                        path.string(), kQueriesHitTriggersKey));
    return;
  }
  engine::WarnUnknownKeys(settings, kKeys, [&](const std::string& what) {
    engine::Debug::LogWarning(fmt::format("Physics settings: {}: {}", path.string(), what));
  });
  if (auto it = settings.find(kQueriesHitTriggersKey); it != settings.end()) {
    if (it->is_boolean())
      engine::Physics::SetQueriesHitTriggers(it->get<bool>());
    else
      engine::Debug::LogError(fmt::format("Physics settings: {}: {} must be true or false; the default stands",
                                          path.string(), kQueriesHitTriggersKey));
  }
}

}  // namespace lantern_app
