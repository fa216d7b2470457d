#include "FuzzProbe.h"

LANTERN_ENUM_NAMES(lantern_fuzz::ProbeMode, {{"Steady", 0}, {"Blink", 1}, {"Off", 7}});

namespace lantern_fuzz {

LANTERN_REGISTER(FuzzProbe) {
  LANTERN_FIELD(count);
  LANTERN_FIELD(small);
  LANTERN_FIELD(wide);
  LANTERN_FIELD(huge);
  LANTERN_FIELD(speed);
  LANTERN_FIELD(precise);
  LANTERN_FIELD(lit);
  LANTERN_FIELD(label);
  LANTERN_FIELD(mode);
  LANTERN_FIELD(flat);
  LANTERN_FIELD(offset);
  LANTERN_FIELD(corner);
  LANTERN_FIELD(turn);
  LANTERN_FIELD(tint);
  LANTERN_FIELD(paint);
  LANTERN_FIELD(area);
  LANTERN_FIELD(box);
  LANTERN_FIELD(frame);
  LANTERN_FIELD(steps);
  LANTERN_FIELD(names);
  LANTERN_FIELD(turns);
  LANTERN_FIELD(target);
  LANTERN_FIELD(anchor);
  LANTERN_FIELD(peer);
  LANTERN_FIELD(group);
  LANTERN_FIELD(note);
}

}  // namespace lantern_fuzz
