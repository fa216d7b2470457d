#pragma once
// Objects that check the inventory when used and answer on the message line with one of two
// short texts built from their item key, for two seconds. They differ only in their test, their
// texts and whether a match takes the item, so one class holds them with one row per member:
//   TimedSequenceD: the chosen item is itemKey;
//   TimedSequenceE: itemKey is anywhere in the inventory, chosen or not;
//   TimedSequenceF: the chosen item is itemKey, which a match then takes.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

#include <string>

namespace interaction {

class ItemCheck : public engine::Behaviour {
  LANTERN_OBJECT(ItemCheck, engine::Behaviour)

  // Joined with the item key with nothing between them.
  static constexpr const char* kItemMatchSuffix = " is what belongs here.";
  static constexpr const char* kItemMismatchSuffix = " is not needed here.";
  static constexpr const char* kItemHeldPrefix = "You carry the ";
  static constexpr const char* kItemMissingPrefix = "You do not carry the ";
  static constexpr const char* kItemCheckEnd = ".";
  static constexpr const char* kItemUsedSuffix = " has been used.";
  static constexpr const char* kShowItemMatch = "ShowItemMatch";
  static constexpr const char* kShowItemMismatch = "ShowItemMismatch";
  static constexpr float kMessageTime = 2.0f;

  enum class Test { ChosenIsItem, ItemCarried };
  struct Member {
    Test test;
    const char* matchPrefix;
    const char* matchSuffix;
    const char* mismatchPrefix;
    const char* mismatchSuffix;
    bool takesItem;
  };
  static constexpr Member kD{Test::ChosenIsItem, "", kItemMatchSuffix, "", kItemMismatchSuffix, false};
  static constexpr Member kE{Test::ItemCarried, kItemHeldPrefix, kItemCheckEnd, kItemMissingPrefix, kItemCheckEnd, false};
  static constexpr Member kF{Test::ChosenIsItem, "", kItemUsedSuffix, "", kItemMismatchSuffix, true};

  // An inventory item key: the item's name in the language it was stored in.
  std::string itemKey;

  // The use message reaches it. Starts the answer's routine and returns at once.
  void CheckItem();
  engine::Coroutine ShowItemMatch();
  engine::Coroutine ShowItemMismatch();

 protected:
  explicit ItemCheck(const Member& member) : member_(member) {}

 private:
  const Member& member_;
};

class TimedSequenceD : public ItemCheck {
  LANTERN_OBJECT(TimedSequenceD, ItemCheck)
  TimedSequenceD() : ItemCheck(kD) {}
};

class TimedSequenceE : public ItemCheck {
  LANTERN_OBJECT(TimedSequenceE, ItemCheck)
  TimedSequenceE() : ItemCheck(kE) {}
};

class TimedSequenceF : public ItemCheck {
  LANTERN_OBJECT(TimedSequenceF, ItemCheck)
  TimedSequenceF() : ItemCheck(kF) {}
};

}  // namespace interaction
