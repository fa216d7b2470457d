/*
 * On use, ShowName starts the routine by its registered name, which hands the joined text to the
 * prompt line for the same time as ItemCheck's answers.
 */
#include "interaction/items/TimedSequenceG.h"

#include "interaction/PromptLabel.h"
#include "interaction/items/ItemCheck.h"
#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

engine::Coroutine TimedSequenceG::ShowObjectName() {
  return PromptLabel::ShowFor(kObjectNamePrefix + name(), ItemCheck::kMessageTime);
}

LANTERN_REGISTER(TimedSequenceG) {
  LANTERN_CALLABLE(ShowName);
  LANTERN_CALLABLE_ALIAS(ShowName, InteractionVocabulary::kUse);
  LANTERN_CALLABLE(ShowObjectName);
}

}  // namespace interaction
