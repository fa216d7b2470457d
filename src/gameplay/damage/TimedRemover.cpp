/*
 * Starts a timer on each activation and cancels it on deactivation, so an object switched off and
 * on again gets its full delay anew; a RemoveDelay of 0.02 waits 0.1 seconds.
 */
#include "gameplay/damage/TimedRemover.h"

#include "framework/FrameworkUtility.h"
#include "framework/TimerScheduler.h"

#include <algorithm>

namespace gameplay {

LANTERN_REGISTER(TimedRemover) { LANTERN_FIELD(RemoveDelay); }

void TimedRemover::OnEnable() {
  framework::TimerScheduler::Schedule(std::max(RemoveDelay, kShortestDelay),
                                      framework::TimerCallback::Bind<&TimedRemover::Remove>(this, "Remove"),
                                      &removal_);
}

void TimedRemover::OnDisable() { removal_.Cancel(); }

void TimedRemover::Remove() { framework::FrameworkUtility::Destroy(gameObject()); }

}  // namespace gameplay
