#pragma once
// The small tween runner of the touch UI and the HUDs: the colour of an object's renderer
// material (mostly its alpha, for fades), its local scale and its local rotation, linearly over
// time. A request names its tween with a handle: a second request with the same handle retargets
// the running tween (or leaves it alone when nothing changed), and a tween started with a caller's
// handle stays registered after it ends, ready to be replayed. One runner lives in the scene, made
// on first use.

#include "engine/classlib/Hashtable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Delegate.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace touch_hud {

class UiTweenJob;
class UiTweenHandle;
using UiTweenHandlePtr = std::shared_ptr<UiTweenHandle>;
using UiTweenJobPtr = std::shared_ptr<UiTweenJob>;
using UiTweenCallback = engine::Delegate<void()>;

// Names one tween for its caller; the runner advances the tween only while it is running.
class UiTweenHandle {
 public:
  static UiTweenHandlePtr Create() { return std::make_shared<UiTweenHandle>(); }

  bool Running() const { return running; }
  // True replays the tween from its beginning; false pauses it.
  void SetRunning(bool value);

  bool persistent = false;
  std::weak_ptr<UiTweenJob> job;
  bool running = false;
};

class UiTweenJob {
 public:
  enum Kind { kColor = 1, kScale = 2, kRotation = 3 };

  // Built from a table of the runner's own pairs (from/to colour, scale, rotation, time, handle,
  // completion, kind); other keys are ignored.
  UiTweenJob(engine::GameObject* target, const engine::Hashtable& pairs);
  virtual ~UiTweenJob() = default;

  // Each restarts the job toward the goal unless the request repeats the running tween.
  virtual void RestartColor(engine::GameObject* on, const engine::Color& from, const engine::Color& to, float time,
                            const UiTweenCallback& callback);
  virtual void RestartScale(engine::GameObject* on, const engine::Vector3& to, float time, const UiTweenCallback& callback);
  virtual void RestartRotation(engine::GameObject* on, const engine::Quaternion& to, float time,
                               const UiTweenCallback& callback);
  virtual void ApplyColor();
  virtual void ApplyScale();

  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> targetTransform;
  UiTweenHandlePtr handle;
  float elapsed = 0;
  float duration = 0;
  UiTweenCallback onComplete;
  engine::Color fromColor, toColor, currentColor;
  engine::Vector3 fromScale, toScale, currentScale;
  engine::Quaternion fromRotation, toRotation, currentRotation;
  int kind = 0;

 protected:
  // The target this job was built for, also once it is gone: the runner drops jobs whose target
  // has been destroyed.
  bool TargetWasSet() const { return target.WasSet(); }
  // A job that has never been started: a request always starts it, even one whose values happen
  // to equal the job's unset current value.
  bool fresh = true;
  // Counts the restarts, so that a completion callback that restarts its own job (a fade-in
  // whose end starts the fade-out) leaves it running.
  int restarts = 0;

 private:
  // The shared restart rule: nothing when the request repeats the running tween, else the job
  // runs from `now` toward `to` from its beginning.
  template <typename V>
  void Restart(engine::GameObject* on, const V& now, const V& current, V& from, V& toField, const V& to, float time,
               const UiTweenCallback& callback);

  friend class UiTweener;
};

class UiTweener : public engine::Behaviour {
  LANTERN_OBJECT(UiTweener, engine::Behaviour)

  static constexpr const char* kRunnerObjectName = "UiTweener";
  // The argument keys.
  static constexpr const char* kColorKey = "color";
  static constexpr const char* kScaleKey = "scale";
  static constexpr const char* kRotationKey = "rotation";
  static constexpr const char* kTimeKey = "time";
  static constexpr const char* kHandleKey = "handle";
  static constexpr const char* kCompleteKey = "oncomplete";
  static constexpr const char* kFromColorKey = "fromcolor";
  static constexpr const char* kToColorKey = "tocolor";
  static constexpr const char* kKindKey = "kind";
  static constexpr const char* kOddPairsError = "UiTweener: the arguments must come in pairs of a key and a value";
  static constexpr const char* kColorTargetError = "UiTweener: a colour tween needs a game object as its target";
  static constexpr const char* kTransformTargetError = "UiTweener: a scale or rotation tween needs a game object as its target";
  static constexpr const char* kNoRendererError = "UiTweener: a colour tween needs a renderer on its target";
  static constexpr const char* kDuplicateKeyFormat = "An item with the same key has already been added. Key: {}";

  // The runner; made on a new object of the current scene when there is none.
  static UiTweener* Instance();

  // Alternating keys (texts) and values. An odd count is an error line and answers no table; a
  // key that is not a text is an InvalidCastException, a repeated key an ArgumentException.
  static engine::Hashtable PairsToTable(std::span<const engine::Value> values);
  template <typename... A>
  static engine::Hashtable Pairs(A&&... values) {
    const engine::Value list[] = {engine::Hashtable::ValueOf(std::forward<A>(values))...};
    return PairsToTable(std::span<const engine::Value>(list));
  }

  // The target must be a game object (with a renderer, for colour); the table's colour value is a
  // float (the alpha, keeping the colour's red, green and blue) or a colour.
  static void ColorTo(engine::Object* target, const engine::Hashtable& args);
  static void ColorTo(engine::GameObject* target, float alpha, float time);
  static void ColorTo(engine::GameObject* target, const UiTweenHandlePtr& handle, float alpha, float time);
  static void ColorTo(engine::GameObject* target, const UiTweenHandlePtr& handle, const UiTweenCallback& callback,
                      float alpha, float time);
  static void ColorTo(engine::GameObject* target, const engine::Color& color, float time);
  static void ColorTo(engine::GameObject* target, const UiTweenHandlePtr& handle, const engine::Color& color, float time);
  static void ColorTo(engine::GameObject* target, const UiTweenHandlePtr& handle, const UiTweenCallback& callback,
                      const engine::Color& color, float time);
  static void ScaleTo(engine::Object* target, const engine::Hashtable& args);
  static void ScaleTo(engine::GameObject* target, const UiTweenHandlePtr& handle, const engine::Vector3& scale, float time);
  static void RotateTo(engine::Object* target, const engine::Hashtable& args);
  static void RotateTo(engine::GameObject* target, const UiTweenHandlePtr& handle, const engine::Quaternion& rotation,
                       float time);

  // The first registered job on that object, and its handle; null when there is none.
  static UiTweenJob* FindJob(const engine::GameObject* target);
  static UiTweenHandlePtr HandleOf(const engine::GameObject* target);

  // Any number as a float; an InvalidCastException for anything else.
  static float NumberIn(const engine::Value& value);
  static UiTweenHandlePtr HandleIn(const engine::Hashtable& args);
  // The table of a colour short form; a missing handle or callback is the key with no value.
  static engine::Hashtable ColorArgs(const UiTweenHandlePtr& handle, const UiTweenCallback& callback,
                                     const engine::Value& color, float time);
  static UiTweenCallback CallbackIn(const engine::Hashtable& args);
  // The job registered under the handle, or null.
  UiTweenJob* JobFor(const UiTweenHandlePtr& handle) const;
  // Registers the job under its handle.
  void Add(UiTweenJobPtr job);

  void Update() override;
  virtual void UpdateAll();
  virtual void UpdateColor(UiTweenJob& job);
  virtual void UpdateScale(UiTweenJob& job);
  virtual void UpdateRotation(UiTweenJob& job);

  static void ResetStatics() { instance_ = nullptr; }

  // A colour request on an object whose colour is `c`: the job registered under the table's
  // handle, or a new one from `make` (given the job's pairs), restarted toward the goal.
  static void RequestColor(engine::GameObject* on, const engine::Color& c, const engine::Hashtable& args,
                           const std::function<UiTweenJobPtr(const engine::Hashtable& pairs)>& make);

  // Registration order, which is the order in which the jobs advance.
  std::vector<UiTweenJobPtr> runningJobs;

 private:
  void Remove(const UiTweenJob* job);
  // Completion of a job that has reached its end value.
  void Finish(UiTweenJob& job);
  static void TransformTween(engine::Object* target, const engine::Hashtable& args, int kind);

  static engine::Ref<UiTweener> instance_;
};

}  // namespace touch_hud
