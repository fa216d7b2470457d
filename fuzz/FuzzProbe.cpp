/*
 * Registers the probes' enumerators, record fields and class fields with reflection, so that a
 * file can set them by name.
 */
#include "FuzzProbe.h"

LANTERN_ENUM_NAMES(lantern_fuzz::ProbeMode, {{"Steady", 0}, {"Blink", 1}, {"Off", 7}});

namespace lantern_fuzz {

LANTERN_RECORD(ProbeTexts) {
  LANTERN_RECORD_FIELD(english);
  LANTERN_RECORD_FIELD(others);
}

LANTERN_RECORD(ProbeInspect) {
  LANTERN_RECORD_FIELD(range);
  LANTERN_RECORD_FIELD(texts);
  LANTERN_RECORD_FIELD(pages);
  LANTERN_RECORD_FIELD(note);
}

// Applied to the same list that declares the members, so a field added there is registered in both
// classes; peer differs in type and is listed by hand.
#define LANTERN_FUZZ_PROBE_REGISTER(type, name, ...) LANTERN_FIELD(name);

LANTERN_REGISTER(FuzzProbe) {
  LANTERN_FUZZ_PROBE_FIELDS(LANTERN_FUZZ_PROBE_REGISTER)
  LANTERN_FIELD(peer);
}

LANTERN_REGISTER(FuzzProbeAsset) {
  LANTERN_FUZZ_PROBE_FIELDS(LANTERN_FUZZ_PROBE_REGISTER)
  LANTERN_FIELD(peer);
}

}  // namespace lantern_fuzz
