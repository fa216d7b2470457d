#pragma once
// A roaming creature that starts calm: while calm it keeps to its move mode with the player inside
// its trigger sphere, and turns to face him when it hears him while standing. A hit reaction's end
// or an ally's alert provokes it for good; from then on it perceives, chases and attacks like the
// roaming creature, though it never fights companions. Its alerts reach both roaming classes; at
// death it announces nothing and keeps its layer.

#include "creatures/CreatureRecords.h"
#include "creatures/RoamingCreatureBase.h"

#include <vector>

namespace creatures {

class RoamingTurningCreatureAI : public RoamingCreatureBase<RoamingTurningCreatureAI> {
  LANTERN_OBJECT(RoamingTurningCreatureAI, engine::Behaviour)

  // This class's forms of the settings records.
  struct LifeSettings : CreatureQuietLife {  // without death messages
    LANTERN_RECORD_FIELDS();
  };
  struct LayerMasks {  // it scans for no companions
    engine::LayerMask perceptionMask;
    engine::LayerMask sightMask;
    LANTERN_RECORD_FIELDS();
  };
  struct AudioSettings : CreatureVolumes {  // the alert volume first
    LANTERN_RECORD_FIELDS();
  };
  struct AnimSettings : CreatureAnimPairs {  // the roam fade before its speed
    LANTERN_RECORD_FIELDS();
  };

  static constexpr const char* kNoPlayerWarning = "Roaming turning creature: no player found for ";
  static constexpr const char* kMissingChildrenError =
      "{}: a roaming turning creature needs two children, its model and its projectiles' spawn point";
  static constexpr const char* kNoPerceptionMaskWarning = "Roaming turning creature {}: the perception mask is empty";
  static constexpr const char* kNoSightMaskWarning = "Roaming turning creature {}: the sight mask is empty";
  static constexpr const char* kAddWaypointOutsideModeWarning =
      "Roaming turning creature: waypoints are added only with move mode 2 (waypoints)";
  static constexpr float kPlayerReachInStoppingDistances = 3;
  // Its replacement copy cross-fades to the death clip in this time, whatever its death fade.
  static constexpr float kCopyDeathFade = 0.3f;
  // Traits the shared routines read.
  static constexpr bool kTurningMoves = true;
  static constexpr bool kRangedLengthFromModel = true;
  static constexpr bool kKeepsWaypointOnSight = true;
  static constexpr bool kWalksOnOnceFacing = true;
  // It fights no companions, so it may halt nearer than the roaming creature's 1.5.
  static constexpr float kDefaultStoppingDistance = 1;

  std::vector<engine::Ref<RoamingTurningCreatureAI>> allTurningCreatures;
  AnimSettings animSettings;
  LifeSettings life;
  bool calm = true;  // until provoked; never calm again
  LayerMasks masks;
  AudioSettings audioSettings;
};

}  // namespace creatures
