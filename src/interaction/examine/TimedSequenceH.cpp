/*
 * Registers the inspect settings and ties the inspect entries to the vocabulary's action E.
 */
#include "interaction/examine/TimedSequenceH.h"

#include "interaction/raycaster/InteractionVocabulary.h"

namespace interaction {

LANTERN_REGISTER(TimedSequenceH) {
  LANTERN_FIELD(inspect);
  RegisterInspectEntries(t, InteractionVocabulary::kActionE);
}

}  // namespace interaction
