/*
 * Runs the tweens: a request becomes a table of pairs, RequestColor or TransformTween looks up the
 * job registered under its handle or makes one, and a Restart method points that job at the goal.
 * The runner's Update then advances the jobs in runningJobs once a frame and calls Finish on those
 * that reach their end. The job holds its handle strongly while the handle holds the job weakly,
 * so the runner's list is what keeps a job alive between frames. A new job stands still until it
 * is restarted, because its handle is not running before that.
 */
#include "touch_hud/UiTweener.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <algorithm>

namespace touch_hud {

using engine::Color;
using engine::GameObject;
using engine::Hashtable;
using engine::Quaternion;
using engine::Value;
using engine::Vector3;

LANTERN_REGISTER(UiTweener) {}

engine::Ref<UiTweener> UiTweener::instance_;

// Empties the shared reference, so that the next Instance call makes a new runner instead of using
// one from before the reset.
LANTERN_STATIC_RESET(UiTweener) { UiTweener::ResetStatics(); }

// Rewinding elapsed leaves the from and to values alone, so a replay covers the same range as
// before. The job is reached through a weak pointer: once it has left the runner, only the flag
// changes.
void UiTweenHandle::SetRunning(bool value) {
  if (value)
    if (UiTweenJobPtr j = job.lock()) j->elapsed = 0;
  running = value;
}

namespace {

// Null for a null object and for an object without a renderer, so callers need one check for both.
engine::Material* MaterialOf(GameObject* object) {
  engine::Renderer* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
  return renderer ? renderer->material() : nullptr;
}

// An absent handle or callback travels as an empty value under its key; the constructor, HandleIn
// and CallbackIn turn it back into null or an empty delegate through HasValue.
Value HandleValue(const UiTweenHandlePtr& handle) { return handle ? Value(handle) : Value(); }
Value CallbackValue(const UiTweenCallback& callback) { return callback.IsEmpty() ? Value() : Value(callback); }

}  // namespace

// The job starts with a handle of its own, and a caller's handle found among the pairs takes its
// place. The pairs may come in any order, so the given handle is applied only after the loop.
UiTweenJob::UiTweenJob(GameObject* on, const Hashtable& pairs) {
  handle = UiTweenHandle::Create();
  UiTweenHandlePtr given;
  for (const Hashtable::Entry& e : pairs) {
    if (e.key == UiTweener::kTimeKey) duration = UiTweener::NumberIn(e.value);
    else if (e.key == UiTweener::kFromColorKey) fromColor = e.value.As<Color>();
    else if (e.key == UiTweener::kToColorKey) toColor = e.value.As<Color>();
    else if (e.key == UiTweener::kScaleKey) toScale = e.value.As<Vector3>();
    else if (e.key == UiTweener::kRotationKey) toRotation = e.value.As<Quaternion>();
    else if (e.key == UiTweener::kHandleKey) given = e.value.HasValue() ? e.value.As<UiTweenHandlePtr>() : nullptr;
    else if (e.key == UiTweener::kCompleteKey) onComplete = e.value.HasValue() ? e.value.As<UiTweenCallback>() : UiTweenCallback();
    else if (e.key == UiTweener::kKindKey) kind = e.value.As<int>();
  }
  // Persistence is what Finish looks at: a job under a caller's handle is stopped and stays
  // registered, one under its own handle is removed.
  if (given) {
    handle = given;
    handle->persistent = true;
  }
  // A job cannot hand out a shared reference to itself while it is being built: the runner
  // points the handle at the job when it registers it.
  if (on != nullptr) {
    target = on;
    targetTransform = on->transform();
    fromScale = on->transform()->localScale();
  }
}

// A repeated request must not rewind a tween, or a caller asking every frame would hold it at its
// start. Take a fade from alpha 1 to 0 over 1 second that has reached 0.6: the same request again
// finds the live value equal to the current one and returns. A request with time 2 instead starts
// from 0.6 with elapsed 0.
template <typename V>
void UiTweenJob::Restart(GameObject* on, const V& now, const V& current, V& from, V& toField, const V& to, float time,
                         const UiTweenCallback& callback) {
  // Comparing `now` with `current` detects a value changed from outside since the tween last wrote
  // it; the tween then starts again from the value found.
  if (!fresh && on == target.get() && now == current && to == toField && time == duration && callback == onComplete) return;
  fresh = false;
  from = now;
  toField = to;
  duration = time;
  onComplete = callback;
  elapsed = 0;
  handle->running = true;
  // Finish compares this count before and after the completion callback, so each real restart has
  // to raise it.
  ++restarts;
}

// Restart compares `on` with the old target, so the target may change only after that call.
// Changed earlier, a request for another object with equal values would pass for a repeat and be
// dropped.
void UiTweenJob::RestartColor(GameObject* on, const Color& from, const Color& to, float time, const UiTweenCallback& callback) {
  const bool same = on == target.get();
  Restart(on, from, currentColor, fromColor, toColor, to, time, callback);
  // A colour request takes its object over; scale and rotation keep the transform they were made for.
  if (!same) target = on;
}

// The start value is read from the live transform at each request, so a retargeted tween goes on
// from where the object is now, without a jump.
void UiTweenJob::RestartScale(GameObject* on, const Vector3& to, float time, const UiTweenCallback& callback) {
  const Vector3 now = targetTransform ? targetTransform->localScale() : Vector3();
  Restart(on, now, currentScale, fromScale, toScale, to, time, callback);
}

void UiTweenJob::RestartRotation(GameObject* on, const Quaternion& to, float time, const UiTweenCallback& callback) {
  const Quaternion now = targetTransform ? targetTransform->localRotation() : Quaternion::identity();
  Restart(on, now, currentRotation, fromRotation, toRotation, to, time, callback);
}

// The material is looked up at each step, so a renderer that has gone simply ends the drawing
// while the tween's time runs on.
void UiTweenJob::ApplyColor() {
  if (engine::Material* material = MaterialOf(target.get())) material->SetColor(currentColor);
}

void UiTweenJob::ApplyScale() {
  if (targetTransform) targetTransform->SetLocalScale(currentScale);
}

// A reference to a destroyed object tests as empty, so a runner lost with its scene is replaced on
// the next request.
UiTweener* UiTweener::Instance() {
  if (!instance_) {
    auto* object = new GameObject(kRunnerObjectName);
    instance_ = object->AddComponent<UiTweener>();
  }
  return instance_.get();
}

// Values at even positions are keys, each followed by its value: "time", 0.5, "handle", h gives
// two entries, while three values log the error and give the null table.
Hashtable UiTweener::PairsToTable(std::span<const Value> values) {
  if (values.size() % 2 != 0) {
    engine::Debug::LogError(kOddPairsError);
    return nullptr;
  }
  Hashtable table;
  for (std::size_t i = 0; i < values.size(); i += 2) {
    const std::string& key = values[i].As<std::string>();
    if (table.ContainsKey(key)) throw engine::ArgumentException(fmt::format(fmt::runtime(kDuplicateKeyFormat), key));
    table.Set(key, values[i + 1]);
  }
  return table;
}

// Each TryAs matches one exact type, so an int 2 becomes 2.0. The last As is reached only by
// values of other types and is there to throw.
float UiTweener::NumberIn(const Value& value) {
  if (const float* f = value.TryAs<float>()) return *f;
  if (const int* i = value.TryAs<int>()) return static_cast<float>(*i);
  if (const double* d = value.TryAs<double>()) return static_cast<float>(*d);
  return value.As<float>();
}

UiTweenHandlePtr UiTweener::HandleIn(const Hashtable& args) {
  const Value* v = args.Find(kHandleKey);
  return v && v->HasValue() ? v->As<UiTweenHandlePtr>() : nullptr;
}

UiTweenCallback UiTweener::CallbackIn(const Hashtable& args) {
  const Value* v = args.Find(kCompleteKey);
  return v && v->HasValue() ? v->As<UiTweenCallback>() : UiTweenCallback();
}

// Handles are compared by identity. A null handle matches nothing, so each request without a
// handle gets a job of its own.
UiTweenJob* UiTweener::JobFor(const UiTweenHandlePtr& handle) const {
  if (!handle) return nullptr;
  for (const UiTweenJobPtr& job : runningJobs)
    if (job->handle == handle) return job.get();
  return nullptr;
}

// The handle must be linked before the move, which leaves `job` empty. SetRunning needs this link
// to rewind the job.
void UiTweener::Add(UiTweenJobPtr job) {
  job->handle->job = job;
  runningJobs.push_back(std::move(job));
}

// The value's type decides the goal: a colour is taken whole, a number replaces only the alpha.
// From (1, 0.5, 0, 1), the number 0.25 gives the goal (1, 0.5, 0, 0.25).
void UiTweener::RequestColor(GameObject* on, const Color& c, const Hashtable& args,
                             const std::function<UiTweenJobPtr(const Hashtable& pairs)>& make) {
  const Value& value = args[kColorKey];
  const Color goal = value.Is<Color>() ? value.As<Color>() : Color(c.r, c.g, c.b, NumberIn(value));
  const float time = NumberIn(args[kTimeKey]);
  const UiTweenHandlePtr handle = HandleIn(args);
  const UiTweenCallback callback = CallbackIn(args);
  UiTweener* runner = Instance();
  UiTweenJob* job = runner->JobFor(handle);
  if (job == nullptr) {
    UiTweenJobPtr made = make(Pairs(kFromColorKey, c, kToColorKey, goal, kTimeKey, time, kHandleKey, HandleValue(handle),
                                    kCompleteKey, CallbackValue(callback), kKindKey, static_cast<int>(UiTweenJob::kColor)));
    job = made.get();
    runner->Add(std::move(made));
  }
  // New jobs pass through here too, since this call is what sets the handle running.
  job->RestartColor(on, c, goal, time, callback);
}

void UiTweener::ColorTo(engine::Object* target, const Hashtable& args) {
  auto* object = dynamic_cast<GameObject*>(target);
  if (object == nullptr) {
    engine::Debug::LogError(kColorTargetError);
    return;
  }
  engine::Material* material = MaterialOf(object);
  if (material == nullptr) {
    engine::Debug::LogError(kNoRendererError);
    return;
  }
  // The raw pointer in the lambda is used only during this call, as RequestColor runs `make`
  // before it returns.
  RequestColor(object, material->color(), args,
               [object](const Hashtable& pairs) { return std::make_shared<UiTweenJob>(object, pairs); });
}

void UiTweener::TransformTween(engine::Object* target, const Hashtable& args, int kind) {
  auto* object = dynamic_cast<GameObject*>(target);
  if (object == nullptr) {
    engine::Debug::LogError(kTransformTargetError);
    return;
  }
  const char* key = kind == UiTweenJob::kScale ? kScaleKey : kRotationKey;
  const Value& value = args[key];
  const float time = NumberIn(args[kTimeKey]);
  const UiTweenHandlePtr handle = HandleIn(args);
  const UiTweenCallback callback = CallbackIn(args);
  engine::Transform* transform = object->transform();
  // A duration of 0 takes effect at once, before the runner's next pass.
  if (kind == UiTweenJob::kScale) {
    if (time == 0) transform->SetLocalScale(value.As<Vector3>());
  } else if (time == 0) {
    transform->SetLocalRotation(value.As<Quaternion>());
  }
  // A new job is registered for a duration of 0 as well: on the runner's next pass 0 < 0 is false,
  // so it goes straight to Finish and the callback is still called.
  UiTweener* runner = Instance();
  UiTweenJob* job = runner->JobFor(handle);
  if (job == nullptr) {
    auto made = std::make_shared<UiTweenJob>(
        object, Pairs(key, value, kTimeKey, time, kHandleKey, HandleValue(handle), kCompleteKey, CallbackValue(callback),
                      kKindKey, kind));
    job = made.get();
    runner->Add(std::move(made));
  }
  if (kind == UiTweenJob::kScale)
    job->RestartScale(object, value.As<Vector3>(), time, callback);
  else
    job->RestartRotation(object, value.As<Quaternion>(), time, callback);
}

void UiTweener::ScaleTo(engine::Object* target, const Hashtable& args) { TransformTween(target, args, UiTweenJob::kScale); }
void UiTweener::RotateTo(engine::Object* target, const Hashtable& args) {
  TransformTween(target, args, UiTweenJob::kRotation);
}

// Alpha and full colour share one key; RequestColor tells them apart by the type of the value.
Hashtable UiTweener::ColorArgs(const UiTweenHandlePtr& handle, const UiTweenCallback& callback, const Value& color,
                               float time) {
  return Pairs(kColorKey, color, kTimeKey, time, kHandleKey, HandleValue(handle), kCompleteKey, CallbackValue(callback));
}

void UiTweener::ColorTo(GameObject* target, float alpha, float time) {
  ColorTo(target, ColorArgs(nullptr, UiTweenCallback(), alpha, time));
}
void UiTweener::ColorTo(GameObject* target, const UiTweenHandlePtr& handle, float alpha, float time) {
  ColorTo(target, ColorArgs(handle, UiTweenCallback(), alpha, time));
}
void UiTweener::ColorTo(GameObject* target, const UiTweenHandlePtr& handle, const UiTweenCallback& callback, float alpha,
                        float time) {
  ColorTo(target, ColorArgs(handle, callback, alpha, time));
}
void UiTweener::ColorTo(GameObject* target, const Color& color, float time) {
  ColorTo(target, ColorArgs(nullptr, UiTweenCallback(), color, time));
}
void UiTweener::ColorTo(GameObject* target, const UiTweenHandlePtr& handle, const Color& color, float time) {
  ColorTo(target, ColorArgs(handle, UiTweenCallback(), color, time));
}
void UiTweener::ColorTo(GameObject* target, const UiTweenHandlePtr& handle, const UiTweenCallback& callback,
                        const Color& color, float time) {
  ColorTo(target, ColorArgs(handle, callback, color, time));
}
void UiTweener::ScaleTo(GameObject* target, const UiTweenHandlePtr& handle, const Vector3& scale, float time) {
  ScaleTo(static_cast<engine::Object*>(target),
          Pairs(kScaleKey, scale, kTimeKey, time, kHandleKey, HandleValue(handle), kCompleteKey, Value()));
}
void UiTweener::RotateTo(GameObject* target, const UiTweenHandlePtr& handle, const Quaternion& rotation, float time) {
  RotateTo(static_cast<engine::Object*>(target),
           Pairs(kRotationKey, rotation, kTimeKey, time, kHandleKey, HandleValue(handle), kCompleteKey, Value()));
}

// Reads instance_ directly, so a mere query makes no runner. Paused jobs and ended ones still
// registered are found as well.
UiTweenJob* UiTweener::FindJob(const GameObject* target) {
  if (!instance_) return nullptr;
  for (const UiTweenJobPtr& job : instance_->runningJobs)
    if (job->target.get() == target) return job.get();
  return nullptr;
}

UiTweenHandlePtr UiTweener::HandleOf(const GameObject* target) {
  UiTweenJob* job = FindJob(target);
  return job ? job->handle : nullptr;
}

void UiTweener::Update() { UpdateAll(); }

void UiTweener::UpdateAll() {
  // A copy: jobs that end leave the list while the others still advance this frame.
  const std::vector<UiTweenJobPtr> jobs = runningJobs;
  // A job added by a callback during this pass is not in the copy and takes its first step in the
  // next one. The copy also keeps a job valid for the rest of its turn after Finish has removed
  // it.
  for (const UiTweenJobPtr& job : jobs) {
    // Only a target that was set and has since been destroyed drops the job; one that never had a
    // target stays.
    if (job->TargetWasSet() && !job->target) {
      Remove(job.get());
      continue;
    }
    UpdateColor(*job);
    UpdateScale(*job);
    UpdateRotation(*job);
  }
}

// Each pass draws first and adds the frame time afterwards, so the first one shows the start
// value. With duration 0.5 and frames of 0.2, the passes draw 0, 0.4 and 0.8 of the way; the
// fourth finds elapsed at 0.6, sets the exact goal and finishes. A duration of 0 never reaches the
// division.
void UiTweener::UpdateColor(UiTweenJob& job) {
  if (job.kind != UiTweenJob::kColor || !job.handle->running) return;
  if (job.elapsed < job.duration) {
    job.currentColor = Color::Lerp(job.fromColor, job.toColor, job.elapsed / job.duration);
    job.ApplyColor();
    job.elapsed += engine::Time::deltaTime();
    return;
  }
  if (!(job.currentColor == job.toColor)) {
    job.currentColor = job.toColor;
    job.ApplyColor();
  }
  Finish(job);
}

void UiTweener::UpdateScale(UiTweenJob& job) {
  if (job.kind != UiTweenJob::kScale || !job.handle->running) return;
  if (job.elapsed < job.duration) {
    job.currentScale = Vector3::Lerp(job.fromScale, job.toScale, job.elapsed / job.duration);
    job.ApplyScale();
    job.elapsed += engine::Time::deltaTime();
    return;
  }
  // The live scale is compared, not currentScale, so a change made from outside since the last
  // step is also brought to the goal.
  if (job.targetTransform && !(job.targetTransform->localScale() == job.toScale))
    job.targetTransform->SetLocalScale(job.toScale);
  Finish(job);
}

// Runs the same course as the scale, but writes the transform here, since rotation has no Apply
// method to override.
void UiTweener::UpdateRotation(UiTweenJob& job) {
  if (job.kind != UiTweenJob::kRotation || !job.handle->running) return;
  if (job.elapsed < job.duration) {
    job.currentRotation = Quaternion::Lerp(job.fromRotation, job.toRotation, job.elapsed / job.duration);
    if (job.targetTransform) job.targetTransform->SetLocalRotation(job.currentRotation);
    job.elapsed += engine::Time::deltaTime();
    return;
  }
  if (job.targetTransform && !(job.targetTransform->localRotation() == job.toRotation))
    job.targetTransform->SetLocalRotation(job.toRotation);
  Finish(job);
}

namespace {
// Out of line: inlined, g++ takes the copy's release after the call for a use after free.
[[gnu::noinline]] void CallCompletion(UiTweenCallback callback) {
  // The delegate is a copy because the callback may restart its own job, which assigns a new
  // onComplete while this one is still running.
  if (!callback.IsEmpty()) callback();
}
}  // namespace

void UiTweener::Finish(UiTweenJob& job) {
  // Kept alive through the callback, which may request tweens of its own.
  const UiTweenHandlePtr handle = job.handle;
  const int restarts = job.restarts;
  CallCompletion(job.onComplete);
  // If the count went from 3 to 4 during the callback, the job has a new goal, and stopping or
  // removing it now would cut that tween off.
  if (job.restarts != restarts) return;
  if (handle->persistent)
    handle->running = false;
  else
    Remove(&job);
}

// Found by address; a job that is no longer registered is passed over.
void UiTweener::Remove(const UiTweenJob* job) {
  auto at = std::find_if(runningJobs.begin(), runningJobs.end(), [job](const UiTweenJobPtr& j) { return j.get() == job; });
  if (at != runningJobs.end()) runningJobs.erase(at);
}

}  // namespace touch_hud
