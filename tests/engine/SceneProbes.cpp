#include "SceneProbes.h"

#include "engine/core/Statics.h"

LANTERN_ENUM_NAMES(scene_test::ProbeMode, {{"Steady", 0}, {"Blink", 1}});

namespace scene_test {

LANTERN_REGISTER(SceneProbe) {
  t.Field("count", &SceneProbe::count);
  t.Field("speed", &SceneProbe::speed);
  t.Field("lit", &SceneProbe::lit);
  t.Field("label", &SceneProbe::label);
  t.Field("offset", &SceneProbe::offset);
  t.Field("turn", &SceneProbe::turn);
  t.Field("tint", &SceneProbe::tint);
  t.Field("area", &SceneProbe::area);
  t.Field("mode", &SceneProbe::mode);
  t.Field("steps", &SceneProbe::steps);
  t.Field("names", &SceneProbe::names);
  t.Field("target", &SceneProbe::target);
  t.Field("anchor", &SceneProbe::anchor);
  t.Field("peer", &SceneProbe::peer);
  t.Field("group", &SceneProbe::group);
  t.Field("note", &SceneProbe::note);
  t.Field("prefab", &SceneProbe::prefab);
  t.Field("secret", &SceneProbe::secret_, engine::Access::Private);
  t.StaticField("total", &SceneProbe::total);
}

LANTERN_REGISTER(SceneOrderRecorder) { t.Field("other", &SceneOrderRecorder::other); }

void SceneOrderRecorder::Awake() {
  ++awakened;
  Note(other ? "Awake->" + other->name() : std::string("Awake"));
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
