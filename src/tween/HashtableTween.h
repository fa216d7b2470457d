#pragma once
// The tween engine: one component is one tween, and the class also holds every static entry point.
// A caller hands a target object and an argument table to an entry point; the table is cleaned,
// completed with the tween's kind and mode, listed in the registry and carried by a new component
// on the target, which eases the value from start to end over its duration, loops if asked and
// reports by named messages (start, update, completion) that need no receiver.
//
// The definition is split by subject: tables and registry (HashtableTweenTables.cpp), the
// component's lifecycle and the dispatch of kinds (HashtableTweenLifecycle.cpp), easing
// (HashtableTweenEasing.cpp), paths (HashtableTweenPaths.cpp), control of running tweens
// (HashtableTweenControl.cpp), and one file per tween kind (HashtableTweenValue.cpp, ...).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/classlib/Array.h"
#include "engine/classlib/Hashtable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageTarget.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tween/TweenDefaults.h"
#include "tween/TweenEasing.h"
#include "tween/TweenEnums.h"
#include "tween/TweenKeys.h"
#include "tween/TweenRegistry.h"
#include "tween/TweenSpline.h"
#include "tween/TweenSurface.h"
#include "tween/TweenText.h"

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture2D;
}  // namespace engine

namespace tween {

class HashtableTween;

// A kind's preparation or per-frame step, run on the tween that binds it.
using TweenApplyDelegate = void (HashtableTween::*)();

class HashtableTween : public engine::Behaviour {
  LANTERN_OBJECT(HashtableTween, engine::Behaviour)

  // Log lines. Objects appear as "name (TypeName)".
  static constexpr const char* kOddPairsFormat =
      "HashtableTween.PairsToTable: {} values cannot be read as pairs of a key and a value.";
  static constexpr const char* kPairKeyFormat =
      "HashtableTween.PairsToTable: value {} stands where a key belongs but is not a text.";
  static constexpr const char* kNoTableFormat =
      "{}: no tween table names this object, so the tween component removes itself.";
  static constexpr const char* kWrongTypeFormat = "{}: the tween's '{}' must be {}; the tween is dropped.";
  static constexpr const char* kEaseWarningFormat = "{}: the tween's 'ease' ({}) names no ease kind; the default is used.";
  static constexpr const char* kLoopWarningFormat = "{}: the tween's 'loop' ({}) names no loop kind; it does not loop.";
  static constexpr const char* kSpaceWarningFormat = "{}: the tween's 'space' ({}) names no space; self is used.";
  static constexpr const char* kColorPropertyWarningFormat =
      "{}: the tween's 'colorproperty' ({}) names no colour property; the main colour is used.";
  static constexpr const char* kNoStepFormat = "{}: no tween of kind '{}' and mode '{}' exists; the tween is dropped.";
  static constexpr const char* kCallbackFormat =
      "{}: the tween's '{}' must be the name of a message; the tween component removes itself.";
  static constexpr const char* kNoReceiverFormat = "{}: the receiver under the tween's '{}' is missing or not a game object.";
  static constexpr const char* kNoEaseFormat = "{}: the tween's ease kind selects no easing function.";
  static constexpr const char* kValueArgumentsMissing =
      "HashtableTween.AnimateValue needs 'from', 'to' and 'updatecall'; no tween is started.";
  static constexpr const char* kValueTypeFormat =
      "HashtableTween.AnimateValue animates a float, Vector2, Vector3, Color or Rect, not {}; no tween is started.";
  static constexpr const char* kValueEndTypeFormat =
      "HashtableTween.AnimateValue: 'to' is {} but 'from' is {}; no tween is started.";
  static constexpr const char* kOverlayMissing =
      "HashtableTween: there is no camera-fade overlay to fade; make one with CreateFadeOverlay first.";
  static constexpr const char* kNoAimTargetFormat = "{}: the look tween has no 'aimtarget' to face; the tween is dropped.";
  static constexpr const char* kFaceFromNoAimTargetFormat =
      "HashtableTween.FaceFrom: {} has no 'aimtarget' to look at; nothing turns.";
  static constexpr const char* kStepNoAimTargetFormat = "HashtableTween.FaceStep: {} has no 'aimtarget' to face.";
  static constexpr const char* kStepNoSourceFormat =
      "HashtableTween.AudioLevelsStep: {} has no 'soundsource' and no AudioSource of its own.";
  static constexpr const char* kPathTooShortFormat = "HashtableTween.{}: a path needs at least two points, not {}.";
  static constexpr const char* kTooFewControlPointsFormat =
      "HashtableTween.SplinePoint: a curve needs at least four control points, not {}.";
  static constexpr const char* kHandleSegment =
      "HashtableTween.SketchSegmentsHandle: handles are drawn only in the editor's scene view; a segment is not drawn.";
  static constexpr const char* kHandlePath =
      "HashtableTween.SketchPathHandle: handles are drawn only in the editor's scene view; a piece of the path is not drawn.";
  static constexpr const char* kTweenPathTooShortFormat =
      "{}: the move's 'path' has too few points ({}), and a path needs at least two; the tween is dropped.";
  static constexpr const char* kFromNoSourceFormat =
      "HashtableTween.AudioLevelsFrom: {} has no 'soundsource' and no AudioSource of its own; nothing is started.";
  static constexpr const char* kBeginNoSourceFormat =
      "{}: the audio tween has no 'soundsource' and its object no AudioSource; the tween is dropped.";
  static constexpr const char* kOneShotNoClipFormat = "{}: the one-shot sound has no 'soundclip'; nothing plays.";
  static constexpr const char* kOneShotNoPitchFormat =
      "{}: the one-shot sound's pitch is 0, at which it would never end; nothing plays.";
  static constexpr const char* kControlNoObjectFormat = "HashtableTween.{}: no object was given; no tween is touched.";
  static constexpr const char* kControlNoTextFormat = "HashtableTween.{}: no text was given; no tween is touched.";

  // The name of the camera-fade overlay's object.
  static constexpr const char* kFadeOverlayName = "Camera Fade Overlay";

  // The drawing methods of the path sketches.
  static constexpr std::string_view kSketchGizmo = "gizmo";
  static constexpr std::string_view kSketchHandle = "handle";

  // Registered coroutines, started and stopped by these names.
  static constexpr const char* kWaitRoutine = "WaitDelay";
  static constexpr const char* kRepeatRoutine = "RepeatAfterDelay";

  // ---- Tables and registry ----

  // A table of the alternating keys (texts) and values; null with an error line when they do not
  // pair up. No values give an empty table.
  template <typename... A>
  static engine::Hashtable PairsToTable(A&&... values) {
    const std::array<engine::Value, sizeof...(A)> list{engine::Hashtable::ValueOf(std::forward<A>(values))...};
    return PairsToTable(std::span<const engine::Value>(list));
  }
  static engine::Hashtable PairsToTable(std::span<const engine::Value> values);
  // A new table with lower-case keys. Integer and double numbers become floats, in the caller's
  // table too; its keys stay as they were spelled.
  static engine::Hashtable NormalizeArgs(engine::Hashtable args);
  // Completes the table (`id`, `target`), lists it first in the registry and adds the tween
  // component to the target, which takes the table at once.
  static void Enlist(engine::GameObject* target, engine::Hashtable args);
  static std::string NewTweenId();
  // Writes the kind and mode of an entry point's tween into its cleaned table and enlists it.
  static void EnlistAs(engine::GameObject* target, engine::Hashtable args, std::string_view kind, std::string_view mode);

  // Every enlisted table, newest first. Read and changed by the tween engine only.
  static inline TweenRegistry registry;
  // The screen-covering object of the camera-fade tweens, while one exists.
  static inline engine::Ref<engine::GameObject> fadeOverlay;

  // ---- Value tweens ----

  // Animates a float, Vector2, Vector3, Color or Rect from `from` to `to` and hands the current
  // value each frame to the message named by `updatecall`.
  static void AnimateValue(engine::GameObject* target, engine::Hashtable args);

  // ---- Rotate tweens ----
  // Angles are Euler angles in degrees. The short forms take a vector and a duration in seconds.

  // To the angles under `rotation` (a Transform stands for its world angles), or the present
  // ones with `x`, `y`, `z` replaced, the short way round each axis.
  static void TurnTowards(engine::GameObject* target, const engine::Vector3& rotation, float time);
  static void TurnTowards(engine::GameObject* target, engine::Hashtable args);
  // Jumps to the given angles at the call and turns back to the present ones.
  static void TurnFrom(engine::GameObject* target, const engine::Vector3& rotation, float time);
  static void TurnFrom(engine::GameObject* target, engine::Hashtable args);
  // By `amount` degrees (or `x`, `y`, `z`) about the axes of `space`, its own by default.
  static void TurnOffset(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void TurnOffset(engine::GameObject* target, engine::Hashtable args);
  // As TurnOffset, in whole turns.
  static void TurnBy(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void TurnBy(engine::GameObject* target, engine::Hashtable args);

  // ---- Colour, fade and camera-fade tweens ----
  // The surface is the first of the object's GUI texture, GUI text, renderer (every material) and
  // light; every descendant gets a tween of its own unless `recursechildren` is false, and only
  // the target's tween sends messages.

  // From the present colour to `color` (or the present one with `r`, `g`, `b`, `a` replaced),
  // with the alpha of `amount` or `alpha` when given.
  static void TintTowards(engine::GameObject* target, const engine::Color& color, float time);
  static void TintTowards(engine::GameObject* target, engine::Hashtable args);
  // Takes the given colour at once and returns to the present one.
  static void TintFrom(engine::GameObject* target, const engine::Color& color, float time);
  static void TintFrom(engine::GameObject* target, engine::Hashtable args);
  static void FadeAlphaTowards(engine::GameObject* target, float alpha, float time);
  static void FadeAlphaTowards(engine::GameObject* target, engine::Hashtable args);
  static void FadeAlphaFrom(engine::GameObject* target, float alpha, float time);
  static void FadeAlphaFrom(engine::GameObject* target, engine::Hashtable args);
  // Colour tweens on the camera-fade overlay; without one, an error line and nothing starts.
  static void OverlayFadeTowards(float amount, float time);
  static void OverlayFadeTowards(engine::Hashtable args);
  static void OverlayFadeFrom(float amount, float time);
  static void OverlayFadeFrom(engine::Hashtable args);
  // A screen-covering GUI texture in the current scene, grey and clear, at a depth among the
  // screen overlays; null, changing nothing, while one exists. Without a texture: a black one
  // the size of the screen.
  static engine::GameObject* CreateFadeOverlay(engine::Texture2D* texture, int depth);
  static engine::GameObject* CreateFadeOverlay(engine::Texture2D* texture);
  static engine::GameObject* CreateFadeOverlay();
  // These three do nothing without an overlay.
  static void SetFadeOverlayTexture(engine::Texture2D* texture);
  static void SetFadeOverlayDepth(int depth);
  static void DestroyFadeOverlay();
  // A texture of the screen's size in one colour, uploaded.
  static engine::Texture2D* MakeSolidScreenTexture(const engine::Color& color);

  // ---- Look tweens ----
  // The aim (`aimtarget`) is a transform's world position or a world point, read once when the
  // tween begins; `axis` keeps the turn to one axis and `up` settles the roll.

  static void FaceTowards(engine::GameObject* target, const engine::Vector3& point, float time);
  static void FaceTowards(engine::GameObject* target, engine::Hashtable args);
  // Looks at the aim at once and turns back to the former angles.
  static void FaceFrom(engine::GameObject* target, const engine::Vector3& point, float time);
  static void FaceFrom(engine::GameObject* target, engine::Hashtable args);

  // ---- Immediate per-frame steps ----
  // One smoothing step toward the target value, at the call, for a caller that calls every frame:
  // no component, no registry entry, no messages. The smoothing time is `time` × 0.05 (0.05
  // without `time`); keys are read in any letter case.

  static void TintStep(engine::GameObject* target, const engine::Color& color, float time);
  static void TintStep(engine::GameObject* target, engine::Hashtable args);
  // A tint step toward `alpha`; without `alpha`, the tint step of the table as it is.
  static void FadeAlphaStep(engine::GameObject* target, float alpha, float time);
  static void FadeAlphaStep(engine::GameObject* target, engine::Hashtable args);
  // The volume and pitch of `soundsource`, else of the object's own source.
  static void AudioLevelsStep(engine::GameObject* target, float volume, float pitch, float time);
  static void AudioLevelsStep(engine::GameObject* target, engine::Hashtable args);
  // Toward `rotation`, or (0, 0, 0) without it, the short way; a rigid body turns in the physics step.
  static void TurnStep(engine::GameObject* target, const engine::Vector3& rotation, float time);
  static void TurnStep(engine::GameObject* target, engine::Hashtable args);
  static void ResizeStep(engine::GameObject* target, const engine::Vector3& scale, float time);
  static void ResizeStep(engine::GameObject* target, engine::Hashtable args);
  // Toward `position`, facing `aimtarget` (or the way it goes with `alignwithpath`); a rigid body
  // moves in the physics step.
  static void TranslateStep(engine::GameObject* target, const engine::Vector3& position, float time);
  static void TranslateStep(engine::GameObject* target, engine::Hashtable args);
  // Toward looking at `aimtarget`; smoothed over `aimtime` × 0.05, else `time` × 0.15 × 0.05.
  static void FaceStep(engine::GameObject* target, const engine::Vector3& point, float time);
  static void FaceStep(engine::GameObject* target, engine::Hashtable args);

  // ---- Paths ----
  // A path is a list of world points, or of transforms that stand for their world positions at
  // the call. Its curve passes through every point (TweenSpline); each helper builds the control
  // points anew. Fewer than two points: an error line, and the length 0, the origin, nothing
  // placed or drawn.

  // The path's points with the first mirrored through the second before them and the last
  // mirrored through the one before it after them; a closed path (first point = last) continues
  // round instead, so its joint is smooth.
  static std::vector<engine::Vector3> SplineControlPoints(std::span<const engine::Vector3> path);
  static engine::Vector3 SplinePoint(std::span<const engine::Vector3> controlPoints, float t);
  // The sum of 20 chords per point along the curve.
  static float MeasurePath(std::span<const engine::Vector3> path);
  static float MeasurePath(std::span<const engine::Ref<engine::Transform>> path);
  static engine::Vector3 PathPoint(std::span<const engine::Vector3> path, float percent);
  static engine::Vector3 PathPoint(std::span<const engine::Ref<engine::Transform>> path, float percent);
  // Puts the object's world position on the curve at the fraction.
  static void PlaceOnPath(engine::GameObject* target, std::span<const engine::Vector3> path, float percent);
  static void PlaceOnPath(engine::GameObject* target, std::span<const engine::Ref<engine::Transform>> path, float percent);
  static void PlaceOnPath(engine::Transform* target, std::span<const engine::Vector3> path, float percent);
  static void PlaceOnPath(engine::Transform* target, std::span<const engine::Ref<engine::Transform>> path, float percent);
  // Sketches with gizmo lines (method kSketchGizmo), straight between the points or along the
  // curve; kSketchHandle draws nothing and writes an error line per line it would draw, since
  // handles exist only in the editor.
  static void SketchSegmentsWith(std::span<const engine::Vector3> points, std::string_view method, const engine::Color& color);
  static void SketchPathWith(std::span<const engine::Vector3> path, std::string_view method, const engine::Color& color);
  // The sketches by method; an empty list does nothing at all.
  static void SketchSegments(std::span<const engine::Vector3> points, const engine::Color& color = TweenDefaults.Color);
  static void SketchSegments(std::span<const engine::Ref<engine::Transform>> points,
                             const engine::Color& color = TweenDefaults.Color);
  static void SketchSegmentsGizmo(std::span<const engine::Vector3> points, const engine::Color& color = TweenDefaults.Color);
  static void SketchSegmentsGizmo(std::span<const engine::Ref<engine::Transform>> points,
                                  const engine::Color& color = TweenDefaults.Color);
  static void SketchSegmentsHandle(std::span<const engine::Vector3> points, const engine::Color& color = TweenDefaults.Color);
  static void SketchSegmentsHandle(std::span<const engine::Ref<engine::Transform>> points,
                                   const engine::Color& color = TweenDefaults.Color);
  static void SketchPath(std::span<const engine::Vector3> path, const engine::Color& color = TweenDefaults.Color);
  static void SketchPath(std::span<const engine::Ref<engine::Transform>> path, const engine::Color& color = TweenDefaults.Color);
  static void SketchPathGizmo(std::span<const engine::Vector3> path, const engine::Color& color = TweenDefaults.Color);
  static void SketchPathGizmo(std::span<const engine::Ref<engine::Transform>> path,
                              const engine::Color& color = TweenDefaults.Color);
  static void SketchPathHandle(std::span<const engine::Vector3> path, const engine::Color& color = TweenDefaults.Color);
  static void SketchPathHandle(std::span<const engine::Ref<engine::Transform>> path,
                               const engine::Color& color = TweenDefaults.Color);

  // ---- Move tweens ----
  // Positions are world positions, or local ones with `localspace`. The short forms take a vector
  // and a duration in seconds. `alignwithpath` keeps the object facing the way it goes, `aimtarget`
  // facing a point (through FaceStep, after every update).

  // To `position` (a Transform stands for where it is at the call), or the present position with
  // `x`, `y`, `z` replaced; with `path` (an Array of Vector3 or of Ref<Transform>) along its curve,
  // from where the object is onto the path unless `startatpath` is false. With `speed`, a path's
  // length is measured on its control points, the mirrored ends included, so a straight path of
  // 10 units at speed 2 lasts 15 s, not 5: scenes are timed on it.
  static void TranslateTowards(engine::GameObject* target, const engine::Vector3& position, float time);
  static void TranslateTowards(engine::GameObject* target, engine::Hashtable args);
  // Jumps to `position` (or to the start of `path`) at the call and moves back to where it was.
  static void TranslateFrom(engine::GameObject* target, const engine::Vector3& position, float time);
  static void TranslateFrom(engine::GameObject* target, engine::Hashtable args);
  // By `amount` (or `x`, `y`, `z`) along the axes of `space`, its own by default; the two behave alike.
  static void TranslateOffset(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void TranslateOffset(engine::GameObject* target, engine::Hashtable args);
  static void TranslateBy(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void TranslateBy(engine::GameObject* target, engine::Hashtable args);
  // A move by nothing in no time: it finishes without moving the object.
  static void Prime(engine::GameObject* target);

  // ---- Scale tweens ----
  // Always on the local scale.

  // To `scale` (a Transform stands for its local scale at the call), or the present scale with
  // `x`, `y`, `z` replaced.
  static void ResizeTowards(engine::GameObject* target, const engine::Vector3& scale, float time);
  static void ResizeTowards(engine::GameObject* target, engine::Hashtable args);
  // Takes the given scale at the call and returns to the present one.
  static void ResizeFrom(engine::GameObject* target, const engine::Vector3& scale, float time);
  static void ResizeFrom(engine::GameObject* target, engine::Hashtable args);
  // Times `amount` per axis (or `x`, `y`, `z`).
  static void ResizeBy(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void ResizeBy(engine::GameObject* target, engine::Hashtable args);
  // Plus `amount` per axis (or `x`, `y`, `z`).
  static void ResizeOffset(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void ResizeOffset(engine::GameObject* target, engine::Hashtable args);

  // ---- Kick and jitter tweens ----
  // A swing or shake of `amount` (or `x`, `y`, `z`) that dies away by the end and leaves the
  // object where it started. Neither eases nor reads `speed`.

  // The swing at a fraction of the tween: one period lasts 0.3 of it and the swing halves every
  // tenth; 0 at exactly 0 and 1.
  static float KickCurve(float amplitude, float percentage);
  static void KickPosition(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void KickPosition(engine::GameObject* target, engine::Hashtable args);
  static void KickRotation(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void KickRotation(engine::GameObject* target, engine::Hashtable args);
  static void KickScale(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void KickScale(engine::GameObject* target, engine::Hashtable args);
  // A fresh random offset every step, within a range that shrinks from the amount to nothing.
  static void JitterPosition(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void JitterPosition(engine::GameObject* target, engine::Hashtable args);
  static void JitterRotation(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void JitterRotation(engine::GameObject* target, engine::Hashtable args);
  static void JitterScale(engine::GameObject* target, const engine::Vector3& amount, float time);
  static void JitterScale(engine::GameObject* target, engine::Hashtable args);

  // ---- Audio and one-shot sound tweens ----
  // The source is `soundsource`, else the object's own AudioSource.

  // From the present volume and pitch to `volume` and `pitch` (each kept when absent).
  static void AudioLevelsTowards(engine::GameObject* target, float volume, float pitch, float time);
  static void AudioLevelsTowards(engine::GameObject* target, engine::Hashtable args);
  // Takes the given levels at the call and returns to the present ones; without a source, an
  // error line and nothing starts.
  static void AudioLevelsFrom(engine::GameObject* target, float volume, float pitch, float time);
  static void AudioLevelsFrom(engine::GameObject* target, engine::Hashtable args);
  // Plays `soundclip` once after the delay, at `volume` and `pitch` when given, on a source of
  // its own (one is added, silent until played, when the object has none); the tween lasts as
  // long as the sound, the clip's length over the pitch (its size, for a clip played backwards),
  // so its completion marks the sound's end.
  static void PlaySoundOnce(engine::GameObject* target, engine::AudioClip* clip, float delay);
  static void PlaySoundOnce(engine::GameObject* target, engine::Hashtable args);

  // ---- Control of running tweens ----
  // By object (with `children`, every object below it too, depth first), by kind (a tween matches
  // when its kind text followed by its mode text begins with the text, in any letter case: "turn"
  // is every rotate tween, "" every tween), by name (exactly), or every object that a registry
  // table names. Pausing keeps the rest of a wait before beginning; resuming waits that rest,
  // or steps on; stopping retires without the completion message. A missing object or text: a
  // warning line and nothing else; tables whose object is gone are passed over.
  //
  // The flag of the (object, children) forms is a bool and nothing that turns into one: a text
  // written there, as in Pause(object, "turn"), would otherwise be read as true.

  static void Pause(engine::GameObject* target);
  template <std::same_as<bool> Flag>
  static void Pause(engine::GameObject* target, Flag children) {
    ControlObjects(kPause, TweenAction::Pause, target, {}, children);
  }
  static void Pause(engine::GameObject* target, TweenText kind);
  static void Pause(engine::GameObject* target, TweenText kind, bool children);
  static void Pause();
  static void Pause(TweenText kind);

  static void Resume(engine::GameObject* target);
  template <std::same_as<bool> Flag>
  static void Resume(engine::GameObject* target, Flag children) {
    ControlObjects(kResume, TweenAction::Resume, target, {}, children);
  }
  static void Resume(engine::GameObject* target, TweenText kind);
  static void Resume(engine::GameObject* target, TweenText kind, bool children);
  static void Resume();
  static void Resume(TweenText kind);

  // Without arguments the registry is emptied as well, tables of tweens already gone included.
  static void Stop();
  static void Stop(engine::GameObject* target);
  template <std::same_as<bool> Flag>
  static void Stop(engine::GameObject* target, Flag children) {
    ControlObjects(kStop, TweenAction::Stop, target, {}, children);
  }
  static void Stop(TweenText kind);
  static void Stop(engine::GameObject* target, TweenText kind);
  static void Stop(engine::GameObject* target, TweenText kind, bool children);
  // A tween without a name matches no name, not even the empty one.
  static void StopNamed(TweenText name);
  static void StopNamed(engine::GameObject* target, TweenText name);
  static void StopNamed(engine::GameObject* target, TweenText name, bool children);

  // The registry's tables (those of tweens destroyed without retiring included), those whose kind
  // and mode match, the object's tween components (those removed at the end of this frame
  // included), and those that match.
  static int Count();
  static int Count(TweenText kind);
  static int Count(engine::GameObject* target);
  static int Count(engine::GameObject* target, TweenText kind);

  // Whether a kind and mode match a kind text of the control operations.
  static bool KindMatches(std::string_view kind, std::string_view mode, std::string_view text);

  // ---- Easing ----

  // The function an ease kind selects; none for 32 or any value outside the table.
  static TweenEaseDelegate EaseFunction(TweenEaseKind kind);

  // Only the linear and spring curves clamp the value to 0..1; the others extrapolate.
  static float EaseLinear(float start, float end, float value);
  static float EaseSpring(float start, float end, float value);
  static float EaseQuadIn(float start, float end, float value);
  static float EaseQuadOut(float start, float end, float value);
  static float EaseQuadInOut(float start, float end, float value);
  static float EaseCubicIn(float start, float end, float value);
  static float EaseCubicOut(float start, float end, float value);
  static float EaseCubicInOut(float start, float end, float value);
  static float EaseQuartIn(float start, float end, float value);
  static float EaseQuartOut(float start, float end, float value);
  static float EaseQuartInOut(float start, float end, float value);
  static float EaseQuintIn(float start, float end, float value);
  static float EaseQuintOut(float start, float end, float value);
  static float EaseQuintInOut(float start, float end, float value);
  static float EaseSineIn(float start, float end, float value);
  static float EaseSineOut(float start, float end, float value);
  static float EaseSineInOut(float start, float end, float value);
  // The exponential curves never quite reach their flat ends: d/1024 short (d/2048 in-out).
  static float EaseExpoIn(float start, float end, float value);
  static float EaseExpoOut(float start, float end, float value);
  static float EaseExpoInOut(float start, float end, float value);
  static float EaseCircIn(float start, float end, float value);
  static float EaseCircOut(float start, float end, float value);
  static float EaseCircInOut(float start, float end, float value);
  static float EaseBounceIn(float start, float end, float value);
  static float EaseBounceOut(float start, float end, float value);
  static float EaseBounceInOut(float start, float end, float value);
  static float EaseBackIn(float start, float end, float value);
  static float EaseBackOut(float start, float end, float value);
  static float EaseBackInOut(float start, float end, float value);
  static float EaseElasticIn(float start, float end, float value);
  static float EaseElasticOut(float start, float end, float value);
  static float EaseElasticInOut(float start, float end, float value);

  // An angle in degrees the short way round: at 1 the end moved by a full turn toward the start
  // when the two lie more than half a turn apart.
  static float AngleLerp(float start, float end, float value);
  // One frame's approach: current + (target - current) * speed * Time.deltaTime, per component.
  static float ApproachFloat(float current, float target, float speed);
  static engine::Vector2 ApproachVector2(const engine::Vector2& current, const engine::Vector2& target, float speed);
  static engine::Vector3 ApproachVector3(const engine::Vector3& current, const engine::Vector3& target, float speed);
  static engine::Rect ApproachRect(const engine::Rect& current, const engine::Rect& target, float speed);

  // ---- The tween component ----

  // Made only by enlisting, which hands the new component its table.
  HashtableTween();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  // A moving, kicked or jittered object with an aim keeps facing it.
  void LateUpdate() override;

  // Removes this tween's table from the registry and destroys the component (gone at the end of
  // the frame); sends nothing. Retiring twice changes nothing.
  void Retire();

  // The working values of every tween, read by the kinds' steps. What a step reads comes first
  // and together, so that a frame of thousands of tweens reads the first lines of each and no
  // more; the registration block lists the fields in their documented order.
  bool running = false;
  // The object carries a rigid body: the tween steps in the physics step.
  bool physics = false;
  bool reverse = false;
  bool realTime = false;
  bool localSpace = false;

 private:
  // Retired, dropped or destroyed: takes no more steps while the engine removes it.
  bool leaving_ = false;
  // A moving, kicked or jittered tween, which keeps facing an aim its table holds.
  bool facesAim_ = false;

 public:
  engine::Space space{};
  // Progress of the cycle, 0 to 1 (1 to 0 when running back).
  float percentage = 0;
  float elapsed = 0;
  // Seconds per cycle; a kind's preparation may replace it.
  float duration = 0;
  // Real time since startup at awake and after every step.
  float realTimeStamp = 0;
  TweenApplyDelegate applyStep = nullptr;
  // None for ease kind 32: kinds that ease must not be given it.
  TweenEaseDelegate easeFunction = nullptr;
  // The same table as the registry's entry.
  engine::Hashtable args = nullptr;

 private:
  // The keys read on every step, and where they stand in the table while its keys stay.
  enum StepKey : size_t { kUpdateCallAt, kUpdateTargetAt, kUpdateArgAt, kChildCopyAt, kAimTargetAt, kStepKeyCount };
  static const std::array<engine::Hashtable::Key, kStepKeyCount> kStepKeys;
  engine::Hashtable::Places<kStepKeyCount> stepPlaces_{kStepKeys};
  // Stores a value under one of those keys, replacing what was there: in place once the key holds
  // a value of this type, so that a step allocates nothing.
  template <typename T>
  void WriteStepValue(StepKey key, const T& value) {
    if (engine::Value* slot = stepPlaces_.Find(args, key))
      if (T* held = slot->TryAs<T>()) {
        *held = value;
        return;
      }
    args.Set(kStepKeys[key], value);
  }

 public:
  // Working values of the kinds: start, end and current value of a value tween, and so on.
  std::vector<float> floatValues;

 private:
  // The receivers of the tween's messages, worked out again only when their object's components
  // change or another message is sent.
  engine::MessageTarget messages_;

 public:
  engine::Ref<engine::Transform> cachedTransform;
  std::vector<engine::Vector3> vector3Values;
  std::vector<engine::Vector2> vector2Values;
  // One row of start, end and current colour per material.
  std::vector<std::array<engine::Color, 3>> colorValues;
  std::vector<engine::Rect> rectValues;

  std::string id;
  std::string kind;
  std::string mode;
  TweenEaseKind easeKind{};
  // Seconds to wait before beginning and before every repeated cycle.
  float delay = 0;
  // Seconds of the wait before beginning still to go: the delay, or what a pause left of it. Kept
  // apart from the delay, so that a paused loop still waits its whole delay before later cycles.
  float remainingWait = 0;
  // The wait before beginning is under way.
  bool waitingToBegin = false;
  TweenLoopKind loopKind{};
  bool paused = false;
  // Set when a repeated cycle begins: from then on beginning skips duplicates and preparation.
  bool looping = false;
  // A pause cut the wait before beginning short: enabling the tween again waits the rest, then
  // begins it.
  bool resumeAfterWait = false;
  std::string tweenName;
  // Game time at which the last wait for the delay began.
  float delayStart = 0;
  engine::Ref<engine::AudioSource> audioSource;
  // The curve of a path tween.
  TweenSpline spline;
  // Position or angles before and after a physics-mode step.
  engine::Vector3 beforeStep;
  engine::Vector3 afterStep;
  TweenColorProperty colorProperty{};

  // The wait before beginning, which then begins the tween (only ever started and stopped by
  // kWaitRoutine), and the wait before a repeated cycle (kRepeatRoutine).
  engine::Coroutine WaitDelay();
  engine::Coroutine RepeatAfterDelay();

 private:
  // Which tables a dispatch row takes: a move towards a point and a move along a path share their
  // kind and mode and differ by `path`.
  enum class PathRule { Either, With, Without };
  struct DispatchRow {
    std::string_view kind;
    std::string_view mode;  // empty: any mode (a one-shot sound reads none)
    PathRule path;
    TweenApplyDelegate prepare;
    TweenApplyDelegate step;
  };
  static const DispatchRow kDispatchRows[];
  // The rows in use: the table above, unless a test puts a kind of its own in front of it.
  static std::span<const DispatchRow> dispatchRows_;
  friend struct HashtableTweenTestAccess;
  static const DispatchRow* FindDispatchRow(std::string_view kind, std::string_view mode, const engine::Hashtable& table);

  // Whether cleaning would change nothing: every key in lower case and no integer or double
  // number. A reader that only reads may then read the table itself instead of a clean copy.
  static bool IsClean(const engine::Hashtable& args);

  // Lifecycle.
  // False (the tween already dropped) when the table is missing or unusable.
  bool LoadSettings();
  template <typename T>
  bool ReadSetting(std::string_view key, T& out, const char* expected);
  template <typename E>
  E ReadEnumSetting(std::string_view key, E absent, E fallback, const char* warningFormat) const;
  void Drop();
  void Begin();
  void ResolveDuplicates();
  void PrepareEndpoints();
  void Advance();
  void Step();
  void AdvancePercentage();
  void Finish();
  void Rewind();
  void NotifyListener(const TweenCallbackKeys& keys);
  void ResumeWait();
  // The bound easing function at `value`; throws when the ease kind selects none.
  float Ease(float start, float end, float value) const;

  // Value tweens.
  void PrepareFloatValue();
  void ApplyFloatValue();
  void PrepareVector2Value();
  void ApplyVector2Value();
  void PrepareVector3Value();
  void ApplyVector3Value();
  void PrepareColorValue();
  void ApplyColorValue();
  void PrepareRectValue();
  void ApplyRectValue();
  // Hands the value on under the update callback's argument key: the exact end at percentage 1.
  template <typename T>
  void HandOn(const T& end, const T& current);

  // Rotate tweens.
  void PrepareTurn();
  void ApplyTurn();
  void PrepareTurnOffset();
  void PrepareTurnBy();
  void PrepareTurnOffsetTimes(float factor);
  void ApplyTurnOffset();
  // The first two working vectors (start and end) eased at the percentage.
  engine::Vector3 EaseVector3() const;
  // Sets the transform back to `before` and hands the rotation just reached to the rigid body,
  // which takes it in the physics step.
  void HandTurnToBody(const engine::Quaternion& before);

  // Colour tweens.
  void PrepareTint();
  void ApplyTint();
  void WriteTint(bool ends);
  // The object's surface, found again only after its components change.
  TweenSurface& Surface();
  // Gives every child of the target a tween of its own, copied from the table, unless the table
  // says `recursechildren` false.
  static void TintChildren(engine::GameObject& target, const engine::Hashtable& args, bool from);
  static engine::GameObject* FadeOverlay(bool logMissing);

  // Look tweens.
  void PrepareFace();
  void ApplyFace();

  // Move tweens.
  void PrepareTranslate();
  void ApplyTranslate();
  void PreparePath();
  void ApplyPath();
  void PrepareTranslateOffset();
  void ApplyTranslateOffset();
  // Sets the local or the world position, as `localspace` says.
  void PlaceAt(const engine::Vector3& position);
  // Sets the transform back to `beforeStep` and hands the position just reached to the rigid
  // body, which takes it in the physics step.
  void HandMoveToBody();

  // Scale tweens.
  void PrepareResize();
  void PrepareResizeBy();
  void PrepareResizeOffset();
  void ApplyResize();

  // Kick and jitter tweens.
  void PrepareKickPosition();
  void ApplyKickPosition();
  void PrepareKickRotation();
  void ApplyKickRotation();
  void PrepareKickScale();
  void ApplyKickScale();
  void PrepareJitterPosition();
  void ApplyJitterPosition();
  void PrepareJitterRotation();
  void ApplyJitterRotation();
  void PrepareJitterScale();
  void ApplyJitterScale();
  // `amount`, or `x`, `y`, `z` with 0 for each absent.
  engine::Vector3 Amplitude() const;
  engine::Vector3 KickOffset(const engine::Vector3& amplitude) const;
  engine::Vector3 JitterOffset(const engine::Vector3& amplitude) const;

  // Audio and one-shot sound tweens.
  void PrepareAudioLevels();
  void ApplyAudioLevels();
  void PrepareSoundOnce();
  void ApplySoundOnce();
  // `soundsource` when the table has it (null when it is gone), else the object's own source.
  static engine::AudioSource* SoundSourceOf(engine::GameObject& object, const engine::Hashtable& args);

  // Control.
  enum class TweenAction { Pause, Resume, Stop };
  struct TweenMatch {
    enum class By { All, Kind, Name };
    By by = By::All;
    std::string_view text;
    bool Matches(const HashtableTween& tween) const;
  };
  static constexpr const char* kPause = "Pause";
  static constexpr const char* kResume = "Resume";
  static constexpr const char* kStop = "Stop";
  static constexpr const char* kStopNamed = "StopNamed";
  static constexpr const char* kCount = "Count";
  // False, with the warning line, when the object or the text is missing.
  static bool CheckObject(const char* operation, engine::GameObject* target);
  static bool CheckText(const char* operation, const TweenText& text);
  static void ControlObjects(const char* operation, TweenAction action, engine::GameObject* target, TweenMatch match,
                             bool children);
  static void ControlTree(TweenAction action, engine::GameObject& object, TweenMatch match, bool children);
  static void ControlRegistry(TweenAction action, TweenMatch match);
  // The live object of every registry table, newest first, once per table.
  static std::vector<engine::Ref<engine::GameObject>> RegistryTargets();
  void PauseTween();
  // The kind's step, which retires the tween when it throws: a key of the wrong type, read every
  // step, would otherwise write an error line every frame of a tween that never ends.
  void RunStep();

  // The table that enlisting is handing to the component it is making.
  static inline engine::Hashtable enlisting_ = nullptr;
  engine::Hashtable enlisted_ = nullptr;
  bool retired_ = false;
  // A colour tween's surface, the count of component changes it was found at, and the shader
  // property that the colour property names.
  std::optional<TweenSurface> surface_;
  uint32_t surfaceChanges_ = 0;
  std::string colorPropertyName_;
};

}  // namespace tween
