#pragma once
// An object that the player takes, optionally handing over an item already carried: taking it
// hides it, shows a message and, after the message, puts the object's own item into the
// inventory; a handed-over item leaves the inventory at once and may reveal a placed object. At
// start the object stays hidden when the player already carries its item or its saved flag is
// set. It also answers an inspect request.
//
// Item keys are the item's name in the player's language, as the inventory stores them. The
// object finds its items under any of their eight names, so a change of language between runs
// neither shows a taken object again nor loses a carried item; what it adds is always the
// current language's name.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "interaction/LanguageTexts.h"
#include "interaction/examine/ExamineScheme.h"

#include <string>

namespace interaction {

class ItemUsePuzzle : public engine::Behaviour {
  LANTERN_OBJECT(ItemUsePuzzle, engine::Behaviour)

  static constexpr const char* kPickupRoutine = "PickupRoutine";

  // Its messageTime also times the pickup message.
  ExamineScheme inspect;
  // Taking the object first hands over the required item, when carried. The take never waits
  // for it: without the item the object is taken and gives its own all the same.
  bool requiresItem = false;
  // Handing over reveals placedObject (active, renderer and collider on).
  bool showPlacedObject = false;
  engine::Ref<engine::GameObject> placedObject;
  LanguageTexts requiredItemKeys;
  // Handing over also deletes savedKeyToDelete from the preferences store.
  bool deleteSavedKey = false;
  std::string savedKeyToDelete;
  // What disappears when taken and hides at start; unset: the own object.
  engine::Ref<engine::GameObject> takenObject;
  LanguageTexts givenItemKeys;
  // Its object name is the icon name stored with the item.
  engine::Ref<engine::Object> iconObject;
  // Hide at start while the saved flag savedFlagKey is set.
  bool useSavedFlag = false;
  std::string savedFlagKey;
  LanguageTexts pickupMessages;
  // Stored with the given item.
  LanguageTexts itemDescriptions;
  // Run time: the inventory held the given item at start, the required one at the last take,
  // and the saved flag's value at start.
  bool hasGivenItem = false;
  bool hasRequiredItem = false;
  bool savedFlagSet = false;

  void Start() override;

  // The use message reaches it.
  void Take();
  engine::Coroutine PickupRoutine();

  // The item object's action message reaches it.
  void Inspect() { inspect.Inspect(*this); }
  engine::Coroutine InspectRoutineA() { return inspect.RoutineA(); }
  engine::Coroutine InspectRoutineB() { return inspect.RoutineB(); }

 private:
  engine::GameObject& TakenObject();
  void HandOver();
};

}  // namespace interaction
