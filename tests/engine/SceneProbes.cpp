/*
 * Registers the fields of the probe behaviours with the engine and implements the recorder's Awake
 * and its shared list of calls. The counters and that list belong to the classes, not to objects,
 * so the reset block at the end empties them.
 */
#include "SceneProbes.h"

#include "engine/core/Statics.h"

LANTERN_ENUM_NAMES(scene_test::ProbeMode, {{"Steady", 0}, {"Blink", 1}});

namespace scene_test {

LANTERN_REGISTER(SceneProbe) {
  LANTERN_FIELD(count);
  LANTERN_FIELD(speed);
  LANTERN_FIELD(lit);
  LANTERN_FIELD(label);
  LANTERN_FIELD(offset);
  LANTERN_FIELD(turn);
  LANTERN_FIELD(tint);
  LANTERN_FIELD(area);
  LANTERN_FIELD(mode);
  LANTERN_FIELD(steps);
  LANTERN_FIELD(names);
  LANTERN_FIELD(target);
  LANTERN_FIELD(anchor);
  LANTERN_FIELD(peer);
  LANTERN_FIELD(group);
  LANTERN_FIELD(note);
  LANTERN_FIELD(prefab);
  // Registered by hand because the file name "secret" differs from the member name secret_ and the
  // access is private.
  t.Field("secret", &SceneProbe::secret_, engine::Access::Private);
  LANTERN_STATIC_FIELD(total);
}

LANTERN_REGISTER(SceneOrderRecorder) { LANTERN_FIELD(other); }

void SceneOrderRecorder::Awake() {
  ++awakened;
  if (!other) return Note("Awake");
  // For an object A whose other is the inactive B, the list gets "A.Awake->B (asleep)".
  Note("Awake->" + other->name() + (other->activeInHierarchy() ? "" : " (asleep)"));
}

std::vector<std::string>& SceneOrderRecorder::calls() {
  static std::vector<std::string> c;
  return c;
}

LANTERN_REGISTER(SceneKeeper) {}

LANTERN_STATIC_RESET(SceneProbes) {
  SceneProbe::total = 0;
  SceneOrderRecorder::awakened = 0;
  SceneOrderRecorder::calls().clear();
}

}  // namespace scene_test
