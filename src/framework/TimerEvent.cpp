/*
 * Runs one timer entry and takes it out of service. Execute recycles a cancelled entry, or one
 * whose callback has no live target; otherwise it makes the call, counts it and sets the next due
 * time. Recycle clears the entry and hands it from the scheduler's active list to its pool, while
 * Destroy drops it from both. The text methods describe the callback and its argument for log
 * lines, including the one written when a callback throws.
 */
#include "framework/TimerEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/reflection/ShownTypeName.h"
#include "engine/scene/FileForm.h"
#include "framework/LiveTarget.h"
#include "framework/TimerScheduler.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>

namespace framework {
namespace {

// A failing callback costs its own call only: the walk goes on with the other timers.
template <typename F>
void CallContained(const TimerEvent& event, F&& call) {
  // An exception that escaped would also skip the count and the new due time in Execute, leaving
  // the same timer due at its next visit.
  try {
    call();
  } catch (const std::exception& e) {
    engine::Debug::LogException(fmt::format(fmt::runtime(TimerEvent::kExceptionFormat),
                                            engine::ShownExceptionName(e), e.what(),
                                            event.MethodDescription()));
  } catch (...) {
    engine::Debug::LogException(fmt::format(fmt::runtime(TimerEvent::kExceptionFormat), "unknown exception", "",
                                            event.MethodDescription()));
  }
}

std::string ArgumentText(const engine::Value& argument) {
  if (const auto* items = argument.TryAs<std::vector<engine::Value>>()) {
    std::string text;
    for (size_t i = 0; i < items->size(); ++i) {
      if (i > 0) text += TimerEvent::kArgumentSeparator;
      text += (*items)[i].ToString();
    }
    return text;
  }
  // Other lists: their elements' file forms.
  const engine::ValueType* type = argument.type();
  const engine::FileForm* form = type != nullptr && type->element != nullptr ? engine::FileForm::Of(*type) : nullptr;
  if (form != nullptr) {
    nlohmann::json items = form->write(*type, argument.RawData(), nullptr);
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) text += TimerEvent::kArgumentSeparator;
      // dump() would put quotes round a string, so strings are taken as they are.
      text += items[i].is_string() ? items[i].get<std::string>() : items[i].dump();
    }
    return text;
  }
  return argument.ToString();
}

}  // namespace

void TimerEvent::Execute() {
  if (IsCancelled()) {
    Recycle();
    return;
  }
  if (!callback.IsEmpty()) {
    // A callback whose every target has been destroyed can never run again.
    if (!HasLiveTarget(callback)) {
      Recycle();
      return;
    }
    CallContained(*this, [&] { callback(); });
  } else if (!objectCallback.IsEmpty()) {
    if (!HasLiveTarget(objectCallback)) {
      Recycle();
      return;
    }
    CallContained(*this, [&] { objectCallback(argument); });
  } else {
    // Logged before recycling, which zeroes the id that the line shows.
    LogError(kNoCallbackError);
    Recycle();
    return;
  }
  // A count of 3 goes 2, 1, 0 and the entry is recycled after the third call; a count that starts
  // at 0 skips this block and so repeats for ever. A timer cancelled by its own callback with
  // calls left stays listed until its next visit recycles it.
  if (iterations > 0) {
    --iterations;
    if (iterations == 0) {
      Recycle();
      return;
    }
  }
  // Measured from this call, not from the previous due time.
  dueTime = engine::Time::time() + interval;
}

void TimerEvent::Recycle() {
  id = 0;
  dueTime = 0;
  startTime = 0;
  // Put back here because ScheduleCore does not set it: a reused entry would otherwise keep the
  // last timer's choice.
  cancelOnLoad = true;
  cancelled = false;
  callback = nullptr;
  objectCallback = nullptr;
  argument = engine::Value();
  // Pooled only if it was still on the active list, so recycling an entry twice can't put it in
  // the pool twice.
  if (auto self = TimerScheduler::TakeFromActive(this)) TimerScheduler::Pool().push_back(std::move(self));
}

void TimerEvent::Destroy() {
  auto keep = TimerScheduler::TakeFromActive(this);  // we may be its last owner
  auto& pool = TimerScheduler::Pool();
  pool.erase(std::remove_if(pool.begin(), pool.end(), [this](const auto& e) { return e.get() == this; }), pool.end());
}

void TimerEvent::LogError(std::string_view message) const {
  engine::Debug::LogError(fmt::format("{}{}{}{}", kErrorLead, ToString(), kErrorSeparator, message));
}

std::optional<std::string> TimerEvent::MethodName() const {
  std::string_view name;
  if (!callback.IsEmpty())
    name = callback.MethodName();
  else if (!objectCallback.IsEmpty())
    name = objectCallback.MethodName();
  else
    return std::nullopt;
  if (name.empty()) return std::nullopt;
  if (name.front() == '<') return std::string(kAnonymousMethodName);
  return std::string(name);
}

std::string TimerEvent::MethodDescription() const {
  auto name = MethodName();
  if (!name || name->empty()) return kNoMethodDescription;
  std::string text = *name + kArgumentsOpen;
  if (argument.HasValue()) text += ArgumentText(argument);
  return text + kArgumentsClose;
}

std::string TimerEvent::ToString() const { return fmt::format(fmt::runtime(kTextFormat), id, MethodDescription()); }

}  // namespace framework
