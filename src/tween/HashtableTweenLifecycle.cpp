// The tween component's life: it takes its table at awake, waits its delay, begins (start message,
// duplicates, preparation by kind and mode), steps every frame from 0 to 1, finishes, then loops
// or retires, and reports by named messages.

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Enum.h"
#include "tween/HashtableTween.h"

namespace tween {

using engine::GameObject;
using engine::Hashtable;
using engine::Value;

namespace {
constexpr const char* kText = "a text";
constexpr const char* kNumber = "a number";
constexpr const char* kFlag = "true or false";
constexpr const char* kGameObject = "a game object";
}  // namespace

LANTERN_REGISTER(HashtableTween) {
  LANTERN_FIELD(id);
  LANTERN_FIELD(kind);
  LANTERN_FIELD(mode);
  LANTERN_FIELD(easeKind);
  LANTERN_FIELD(duration);
  LANTERN_FIELD(delay);
  LANTERN_FIELD(remainingWait);
  LANTERN_FIELD(waitingToBegin);
  LANTERN_FIELD(loopKind);
  LANTERN_FIELD(running);
  LANTERN_FIELD(paused);
  LANTERN_FIELD(tweenName);
  LANTERN_FIELD(elapsed);
  LANTERN_FIELD(percentage);
  LANTERN_FIELD(delayStart);
  LANTERN_FIELD(localSpace);
  LANTERN_FIELD(looping);
  LANTERN_FIELD(reverse);
  LANTERN_FIELD(resumeAfterWait);
  LANTERN_FIELD(physics);
  LANTERN_FIELD(args);
  LANTERN_FIELD(space);
  LANTERN_FIELD(easeFunction);
  LANTERN_FIELD(applyStep);
  LANTERN_FIELD(audioSource);
  LANTERN_FIELD(vector3Values);
  LANTERN_FIELD(vector2Values);
  LANTERN_FIELD(colorValues);
  LANTERN_FIELD(floatValues);
  LANTERN_FIELD(rectValues);
  LANTERN_FIELD(spline);
  LANTERN_FIELD(beforeStep);
  LANTERN_FIELD(afterStep);
  LANTERN_FIELD(colorProperty);
  LANTERN_FIELD(realTimeStamp);
  LANTERN_FIELD(realTime);
  LANTERN_FIELD(cachedTransform);
  LANTERN_CALLABLE(WaitDelay);
  LANTERN_CALLABLE(RepeatAfterDelay);
}

// The preparation and step of each kind and mode. Kind and mode are compared exactly; the first
// row that takes the table wins.
const HashtableTween::DispatchRow HashtableTween::kDispatchRows[] = {
    {TweenKinds::kValue, TweenModes::kScalar, PathRule::Either, &HashtableTween::PrepareFloatValue,
     &HashtableTween::ApplyFloatValue},
    {TweenKinds::kValue, TweenModes::kPair, PathRule::Either, &HashtableTween::PrepareVector2Value,
     &HashtableTween::ApplyVector2Value},
    {TweenKinds::kValue, TweenModes::kTriple, PathRule::Either, &HashtableTween::PrepareVector3Value,
     &HashtableTween::ApplyVector3Value},
    {TweenKinds::kValue, TweenModes::kColor, PathRule::Either, &HashtableTween::PrepareColorValue,
     &HashtableTween::ApplyColorValue},
    {TweenKinds::kValue, TweenModes::kRectangle, PathRule::Either, &HashtableTween::PrepareRectValue,
     &HashtableTween::ApplyRectValue},
    {TweenKinds::kColor, TweenModes::kTo, PathRule::Either, &HashtableTween::PrepareTint, &HashtableTween::ApplyTint},
    {TweenKinds::kAudio, TweenModes::kTo, PathRule::Either, &HashtableTween::PrepareAudioLevels,
     &HashtableTween::ApplyAudioLevels},
    {TweenKinds::kOneShot, {}, PathRule::Either, &HashtableTween::PrepareSoundOnce, &HashtableTween::ApplySoundOnce},
    {TweenKinds::kTranslate, TweenModes::kTo, PathRule::With, &HashtableTween::PreparePath, &HashtableTween::ApplyPath},
    {TweenKinds::kTranslate, TweenModes::kTo, PathRule::Without, &HashtableTween::PrepareTranslate,
     &HashtableTween::ApplyTranslate},
    {TweenKinds::kTranslate, TweenModes::kBy, PathRule::Either, &HashtableTween::PrepareTranslateOffset,
     &HashtableTween::ApplyTranslateOffset},
    {TweenKinds::kTranslate, TweenModes::kAdd, PathRule::Either, &HashtableTween::PrepareTranslateOffset,
     &HashtableTween::ApplyTranslateOffset},
    {TweenKinds::kScale, TweenModes::kTo, PathRule::Either, &HashtableTween::PrepareResize, &HashtableTween::ApplyResize},
    {TweenKinds::kScale, TweenModes::kBy, PathRule::Either, &HashtableTween::PrepareResizeBy,
     &HashtableTween::ApplyResize},
    {TweenKinds::kScale, TweenModes::kAdd, PathRule::Either, &HashtableTween::PrepareResizeOffset,
     &HashtableTween::ApplyResize},
    {TweenKinds::kTurn, TweenModes::kTo, PathRule::Either, &HashtableTween::PrepareTurn, &HashtableTween::ApplyTurn},
    {TweenKinds::kTurn, TweenModes::kAdd, PathRule::Either, &HashtableTween::PrepareTurnOffset,
     &HashtableTween::ApplyTurnOffset},
    {TweenKinds::kTurn, TweenModes::kBy, PathRule::Either, &HashtableTween::PrepareTurnBy,
     &HashtableTween::ApplyTurnOffset},
    {TweenKinds::kJitter, TweenModes::kPosition, PathRule::Either, &HashtableTween::PrepareJitterPosition,
     &HashtableTween::ApplyJitterPosition},
    {TweenKinds::kJitter, TweenModes::kScale, PathRule::Either, &HashtableTween::PrepareJitterScale,
     &HashtableTween::ApplyJitterScale},
    {TweenKinds::kJitter, TweenModes::kRotation, PathRule::Either, &HashtableTween::PrepareJitterRotation,
     &HashtableTween::ApplyJitterRotation},
    {TweenKinds::kKick, TweenModes::kPosition, PathRule::Either, &HashtableTween::PrepareKickPosition,
     &HashtableTween::ApplyKickPosition},
    {TweenKinds::kKick, TweenModes::kRotation, PathRule::Either, &HashtableTween::PrepareKickRotation,
     &HashtableTween::ApplyKickRotation},
    {TweenKinds::kKick, TweenModes::kScale, PathRule::Either, &HashtableTween::PrepareKickScale,
     &HashtableTween::ApplyKickScale},
    {TweenKinds::kFace, TweenModes::kTo, PathRule::Either, &HashtableTween::PrepareFace, &HashtableTween::ApplyFace},
};

std::span<const HashtableTween::DispatchRow> HashtableTween::dispatchRows_ = kDispatchRows;

const std::array<engine::Hashtable::Key, HashtableTween::kStepKeyCount> HashtableTween::kStepKeys{
    engine::Hashtable::Key(TweenKeys::kUpdateCall), engine::Hashtable::Key(TweenKeys::kUpdateCallTarget),
    engine::Hashtable::Key(TweenKeys::kUpdateCallArg), engine::Hashtable::Key(TweenKeys::kChildCopy),
    engine::Hashtable::Key(TweenKeys::kAimTarget)};

const HashtableTween::DispatchRow* HashtableTween::FindDispatchRow(std::string_view kind, std::string_view mode,
                                                                   const Hashtable& table) {
  const bool hasPath = table.ContainsKey(TweenKeys::kPath);
  for (const DispatchRow& row : dispatchRows_) {
    if (row.kind != kind || (!row.mode.empty() && row.mode != mode)) continue;
    if ((row.path == PathRule::With && !hasPath) || (row.path == PathRule::Without && hasPath)) continue;
    return &row;
  }
  return nullptr;
}

HashtableTween::HashtableTween() : enlisted_(enlisting_) {}

void HashtableTween::Awake() {
  cachedTransform = transform();
  // Its object's body, read here once, says which of the frame's two steps moves it; only a tween
  // that may face an aim has anything to do after the updates. The frame passes it by for the rest.
  if (LoadSettings())
    SetFrameMessages((physics ? engine::kMsgFixedUpdate : engine::kMsgUpdate) | (facesAim_ ? engine::kMsgLateUpdate : 0u));
  realTimeStamp = engine::Time::realtimeSinceStartup();
}

template <typename T>
bool HashtableTween::ReadSetting(std::string_view key, T& out, const char* expected) {
  const Value* v = args.Find(key);
  if (v == nullptr) return true;
  if (const T* held = v->TryAs<T>()) {
    out = *held;
    return true;
  }
  engine::Debug::LogError(fmt::format(kWrongTypeFormat, ToString(), key, expected));
  return false;
}

// Absent: `absent`. The enumeration itself, or an enumerator's name in any case: that value.
// Anything else (a plain number among them, since cleaning made it a float): a warning and
// `fallback`.
template <typename E>
E HashtableTween::ReadEnumSetting(std::string_view key, E absent, E fallback, const char* warningFormat) const {
  const Value* v = args.Find(key);
  if (v == nullptr) return absent;
  if (const E* held = v->TryAs<E>()) return *held;
  if (const auto* name = v->TryAs<std::string>())
    if (std::optional<E> parsed = engine::Enum::Parse<E>(*name, true)) return *parsed;
  engine::Debug::LogWarning(fmt::format(fmt::runtime(warningFormat), ToString(), v->ToString()));
  return fallback;
}

void HashtableTween::Drop() {
  registry.Remove(enlisted_);
  retired_ = true;
  leaving_ = true;
  Destroy(this);
}

// Only the table enlisted with this component is its own: a component made any other way, or
// whose table names another object, takes none, so no two tweens ever share a table.
bool HashtableTween::LoadSettings() {
  auto noTable = [this] {
    engine::Debug::LogWarning(fmt::format(kNoTableFormat, ToString()));
    leaving_ = true;
    Destroy(this);
    return false;
  };
  if (!enlisted_ || !registry.Contains(enlisted_)) return noTable();
  const Value& target = enlisted_[TweenKeys::kTarget];
  engine::Object* held = target.AsObject();
  if (!target.Is<engine::Ref<GameObject>>() && !target.Is<GameObject*>() && engine::ObjectCast<GameObject>(held) == nullptr) {
    engine::Debug::LogError(fmt::format(kWrongTypeFormat, ToString(), TweenKeys::kTarget, kGameObject));
    Drop();
    return false;
  }
  if (held != gameObject()) return noTable();
  args = enlisted_;

  duration = TweenDefaults.Time;
  delay = TweenDefaults.Delay;
  localSpace = TweenDefaults.LocalSpace;
  realTime = TweenDefaults.RealTime;
  if (!ReadSetting(TweenKeys::kId, id, kText) || !ReadSetting(TweenKeys::kKind, kind, kText) ||
      !ReadSetting(TweenKeys::kName, tweenName, kText) || !ReadSetting(TweenKeys::kMode, mode, kText) ||
      !ReadSetting(TweenKeys::kTime, duration, kNumber)) {
    Drop();
    return false;
  }
  physics = GetComponent<engine::Rigidbody>() != nullptr;
  if (!ReadSetting(TweenKeys::kDelay, delay, kNumber)) {
    Drop();
    return false;
  }
  colorProperty = ReadEnumSetting(TweenKeys::kColorProperty, TweenDefaults.ColorProperty, TweenColorProperty::Color,
                                  kColorPropertyWarningFormat);
  loopKind = ReadEnumSetting(TweenKeys::kLoop, TweenLoopKind::None, TweenLoopKind::None, kLoopWarningFormat);
  easeKind = ReadEnumSetting(TweenKeys::kEase, TweenDefaults.Ease, TweenDefaults.Ease, kEaseWarningFormat);
  space = ReadEnumSetting(TweenKeys::kSpace, TweenDefaults.Space, TweenDefaults.Space, kSpaceWarningFormat);
  if (!ReadSetting(TweenKeys::kLocalSpace, localSpace, kFlag) || !ReadSetting(TweenKeys::kRealTime, realTime, kFlag)) {
    Drop();
    return false;
  }
  easeFunction = EaseFunction(easeKind);
  facesAim_ = kind == TweenKinds::kTranslate || kind == TweenKinds::kKick || kind == TweenKinds::kJitter;
  return true;
}

// Without a delay the tween begins here, inside the start message, before its first update.
void HashtableTween::Start() {
  if (leaving_) return;
  if (delay > 0) {
    remainingWait = delay;
    StartCoroutine(kWaitRoutine);
  } else {
    Begin();
  }
}

// The wait begins the tween itself when it ends (a routine waiting for it would resume a frame
// later). A pause stops it, so it begins nothing; the wait started again on resuming begins the
// tween once the rest has passed.
engine::Coroutine HashtableTween::WaitDelay() {
  delayStart = engine::Time::time();
  waitingToBegin = true;
  co_await engine::WaitForSeconds(remainingWait);
  waitingToBegin = false;
  resumeAfterWait = false;
  Begin();
}

engine::Coroutine HashtableTween::RepeatAfterDelay() {
  if (delay > 0) {
    delayStart = engine::Time::time();
    co_await engine::WaitForSeconds(delay);
  }
  looping = true;
  Begin();
}

// A tween paused while it ran, or while it waited to repeat, simply steps on.
void HashtableTween::OnEnable() {
  if (!paused) return;
  paused = false;
  if (resumeAfterWait) ResumeWait();
}

void HashtableTween::ResumeWait() { StartCoroutine(kWaitRoutine); }

void HashtableTween::Begin() {
  if (leaving_) return;
  NotifyListener(TweenCallbacks::kStart);
  if (!looping) {
    ResolveDuplicates();
    PrepareEndpoints();
  }
  // A one-shot that its preparation refused has no source and plays nothing.
  if (kind == TweenKinds::kOneShot && audioSource) audioSource->PlayOneShot(audioSource->clip());
  running = true;
}

// A tween replaces a running tween of its kind and mode on its object, unless their tables are
// equal (identifiers aside): then the newcomer withdraws. Value tweens are never duplicates.
void HashtableTween::ResolveDuplicates() {
  for (HashtableTween* q : GetComponents<HashtableTween>()) {
    if (q->kind == TweenKinds::kValue) return;
    if (!q->running || q->kind != kind) continue;
    if (q->mode != mode) return;
    if (q->args.Count() != args.Count()) return q->Retire();
    for (const Hashtable::Entry& e : args) {
      const Value* theirs = q->args.Find(e.key);
      if (theirs == nullptr || (e.key != TweenKeys::kId && !theirs->Equals(e.value))) return q->Retire();
    }
    Retire();
  }
}

void HashtableTween::PrepareEndpoints() {
  const DispatchRow* row = FindDispatchRow(kind, mode, args);
  if (row == nullptr) {
    engine::Debug::LogError(fmt::format(kNoStepFormat, ToString(), kind, mode));
    Retire();
    return;
  }
  // A preparation that throws (a key of the wrong type) ends the begin step with the engine's
  // error line. The tween retires first: left as it is, it would stay on, neither running nor
  // retired, with its table in the registry.
  try {
    (this->*row->prepare)();
  } catch (...) {
    Retire();
    throw;
  }
  applyStep = row->step;
}

void HashtableTween::Update() {
  if (running && !physics && !leaving_) Advance();
}

void HashtableTween::FixedUpdate() {
  if (running && physics && !leaving_) Advance();
}

// Moving, kicked and jittered objects keep facing their aim, after every update has moved them.
// The kind is asked before the table: it is the tween's own, and most tweens are of other kinds.
void HashtableTween::LateUpdate() {
  if (!running || leaving_ || !facesAim_ || stepPlaces_.Find(args, kAimTargetAt) == nullptr) return;
  FaceStep(gameObject(), args);
}

void HashtableTween::Advance() {
  const bool cycleOver = reverse ? !(percentage > 0) : !(percentage < 1);
  if (cycleOver)
    Finish();
  else
    Step();
}

// A step applies the percentage the previous frame reached, so a forward cycle starts at 0.
void HashtableTween::Step() {
  RunStep();
  NotifyListener(TweenCallbacks::kUpdate);
  AdvancePercentage();
}

void HashtableTween::AdvancePercentage() {
  // The stamp is renewed only here and at awake, so a real-time tween's first step after a
  // delay, a pause or a wait between cycles counts that interval as well.
  elapsed += realTime ? engine::Time::realtimeSinceStartup() - realTimeStamp : engine::Time::deltaTime();
  if (duration == 0) {
    // A cycle of no length is over after its first step; 0/0 (at a time scale of 0) would leave
    // the percentage NaN and end the cycle on its start value.
    percentage = reverse ? 0.0f : 1.0f;
  } else {
    percentage = reverse ? 1.0f - elapsed / duration : elapsed / duration;
  }
  realTimeStamp = engine::Time::realtimeSinceStartup();
}

void HashtableTween::Finish() {
  running = false;
  percentage = percentage > 0.5f ? 1.0f : 0.0f;
  RunStep();
  // The value tween's last value travels with one more update.
  if (kind == TweenKinds::kValue) NotifyListener(TweenCallbacks::kUpdate);
  if (loopKind != TweenLoopKind::None)
    Rewind();
  else
    Retire();
  NotifyListener(TweenCallbacks::kComplete);
}

void HashtableTween::Rewind() {
  switch (loopKind) {
    case TweenLoopKind::Restart:
      elapsed = 0;
      percentage = 0;
      // The object jumps back to its start before the completion message.
      RunStep();
      StartCoroutine(kRepeatRoutine);
      break;
    case TweenLoopKind::PingPong:
      reverse = !reverse;
      elapsed = 0;
      StartCoroutine(kRepeatRoutine);
      break;
    default:
      // Neither running nor retired: the tween stays as it is.
      break;
  }
}

void HashtableTween::RunStep() {
  if (applyStep == nullptr) return;
  try {
    (this->*applyStep)();
  } catch (...) {
    Retire();
    throw;
  }
}

void HashtableTween::Retire() {
  if (retired_) return;
  retired_ = true;
  leaving_ = true;
  registry.RemoveFirstWithId(id);
  Destroy(this);
}

// The table is read on every call, so a change to it while the tween runs is heard at the next
// message; only who receives the message by which method is kept between calls. No receiver is no
// error.
void HashtableTween::NotifyListener(const TweenCallbackKeys& keys) {
  // The update message's keys are read on every step, through the places kept for them.
  const bool everyStep = &keys == &TweenCallbacks::kUpdate;
  const Value* call = everyStep ? stepPlaces_.Find(args, kUpdateCallAt) : args.Find(keys.call);
  if (call == nullptr || stepPlaces_.Find(args, kChildCopyAt) != nullptr) return;
  GameObject* receiver = gameObject();
  if (const Value* target = everyStep ? stepPlaces_.Find(args, kUpdateTargetAt) : args.Find(keys.target)) {
    receiver = engine::ObjectCast<GameObject>(target->AsObject());
    if (receiver == nullptr) throw engine::MissingReferenceException(fmt::format(kNoReceiverFormat, ToString(), keys.target));
  }
  const auto* message = call->TryAs<std::string>();
  if (message == nullptr) {
    engine::Debug::LogError(fmt::format(kCallbackFormat, ToString(), keys.call));
    leaving_ = true;
    Destroy(this);
    return;
  }
  static const Value kNone;
  const Value* arg = everyStep ? stepPlaces_.Find(args, kUpdateArgAt) : args.Find(keys.arg);
  messages_.Deliver(*receiver, *message, arg != nullptr ? *arg : kNone);
}

float HashtableTween::Ease(float start, float end, float value) const {
  if (easeFunction == nullptr) throw engine::InvalidOperationException(fmt::format(kNoEaseFormat, ToString()));
  return easeFunction(start, end, value);
}

engine::Vector3 HashtableTween::EaseVector3() const {
  const engine::Vector3& start = vector3Values[0];
  const engine::Vector3& end = vector3Values[1];
  return engine::Vector3(Ease(start.x, end.x, percentage), Ease(start.y, end.y, percentage),
                         Ease(start.z, end.z, percentage));
}

}  // namespace tween
