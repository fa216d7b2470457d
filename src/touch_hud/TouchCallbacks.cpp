#include "touch_hud/TouchCallbacks.h"

namespace touch_hud {

bool AnyProviderAnswers(const TouchInputCallback& providers, std::string_view name, bool held) {
  // A copy: a provider may change the table's chain while it answers.
  const TouchInputCallback chain = providers;
  for (std::size_t i = 0; i < chain.Count(); ++i) {
    const TouchInputCallback::Entry& provider = chain.At(i);
    if (provider.TargetAlive() && TouchInputCallback::Call(provider, name, held)) return true;
  }
  return false;
}

}  // namespace touch_hud
