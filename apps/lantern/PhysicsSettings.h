#pragma once
// The game's physics settings, kept in assets/physics.json beside the layer names and put into the
// engine before the first scene loads:
//
//   {"queriesHitTriggers": false}
//
// Rays and overlaps then pass trigger colliders (a creature's wide sensing sphere among them) and
// reach the bodies inside. Without the file the engine's defaults stand; a file that cannot be read
// as settings is one error line, and the defaults stand too.

namespace lantern_app {

constexpr const char* kPhysicsSettingsFile = "physics.json";
constexpr const char* kQueriesHitTriggersKey = "queriesHitTriggers";

void ApplyPhysicsSettings();

}  // namespace lantern_app
