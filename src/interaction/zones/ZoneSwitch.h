#pragma once
// Zones that show one object and hide another when the player walks in. ZoneSwitch switches on
// every entry; the once-only zones latch `used` and then remove themselves (ZoneSwitchOnce),
// deactivate themselves (ZoneSwitchOnceHide), or answer the zone tag instead of the player
// (TagZoneSwitchOnce). `used` also blocks a second entry while the zone's destroy is pending.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace interaction {

class ZoneSwitch : public engine::Behaviour {
  LANTERN_OBJECT(ZoneSwitch, engine::Behaviour)

  engine::Ref<engine::GameObject> showObject;
  engine::Ref<engine::GameObject> hideObject;

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  enum class Afterwards { Stay, Destroy, Deactivate };
  struct Rule {
    const char* tag;
    bool once;
    Afterwards afterwards;
  };
  static const Rule kRules[];

  virtual const Rule& rule() const { return kRules[0]; }
  // Null for a zone that reacts every time.
  virtual bool* usedFlag() { return nullptr; }
};

class ZoneSwitchOnce : public ZoneSwitch {
  LANTERN_OBJECT(ZoneSwitchOnce, ZoneSwitch)

  bool used = false;

 protected:
  const Rule& rule() const override { return kRules[1]; }
  bool* usedFlag() override { return &used; }
};

class ZoneSwitchOnceHide : public ZoneSwitchOnce {
  LANTERN_OBJECT(ZoneSwitchOnceHide, ZoneSwitchOnce)

 protected:
  const Rule& rule() const override { return kRules[2]; }
};

class TagZoneSwitchOnce : public ZoneSwitchOnce {
  LANTERN_OBJECT(TagZoneSwitchOnce, ZoneSwitchOnce)

 public:
  // What a level object wears to set this zone off.
  static constexpr const char* kZoneTag = "ZoneTrigger";

 protected:
  const Rule& rule() const override { return kRules[3]; }
};

}  // namespace interaction
