#pragma once
// Shows and hides groups of on-screen controls with what the player is doing (climbing, carrying
// an object, holding a weapon with or without a magazine), fading each group's material alpha
// through the UI tweener. While the player switches weapons the groups stay as they are.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "touch_hud/UiTweener.h"

#include <memory>
#include <vector>

namespace touch_hud {

class TouchUiRoot;

struct FaderEntry {
  virtual ~FaderEntry() = default;
  engine::Ref<engine::GameObject> target;
  UiTweenHandlePtr handle = UiTweenHandle::Create();
};

class TouchControlsFader : public engine::Behaviour {
  LANTERN_OBJECT(TouchControlsFader, engine::Behaviour)

  float fadeTime = 0.25f;
  engine::Ref<engine::GameObject> weaponGroup;
  engine::Ref<engine::GameObject> alwaysGroup;
  engine::Ref<engine::GameObject> magazineGroupA;
  engine::Ref<engine::GameObject> magazineGroupB;
  engine::Ref<engine::GameObject> notClimbingGroup;

  void Awake() override;
  void Start() override { started = true; }
  void Update() override { Refresh(); }
  virtual void BuildEntries();
  virtual void Refresh();
  virtual void Fade(FaderEntry* entry, bool show);

  const std::vector<std::unique_ptr<FaderEntry>>& Entries() const { return entries; }

 protected:
  // The groups in entry order, each with the visibility it starts with.
  struct Group {
    engine::GameObject* object;
    bool shown;
  };
  std::vector<Group> Groups() const;
  // One group's entry, its colour set at once to the group's starting visibility.
  virtual std::unique_ptr<FaderEntry> MakeEntry(const Group& group);
  FaderEntry* EntryOf(const engine::GameObject* group) const;

  engine::Ref<TouchUiRoot> root;
  std::vector<std::unique_ptr<FaderEntry>> entries;
  bool started = false;
};

}  // namespace touch_hud
