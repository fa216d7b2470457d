#pragma once
// The argument-table vocabulary of the tween engine: the keys a caller may put in a table, the kind
// texts that say what a tween animates and the mode texts that say how its end points are given.
// Tables are cleaned to lower-case keys before a tween reads them; kinds and modes are written by
// the entry points and compared exactly.

#include "engine/classlib/Hashtable.h"

#include <string_view>

namespace tween {

struct TweenKeys {
  // Read for every kind.
  static constexpr std::string_view kId = "id";
  static constexpr std::string_view kTarget = "target";
  static constexpr std::string_view kKind = "kind";
  static constexpr std::string_view kMode = "mode";
  static constexpr std::string_view kName = "name";
  static constexpr std::string_view kTime = "time";
  static constexpr std::string_view kDelay = "delay";
  static constexpr std::string_view kEase = "ease";
  static constexpr std::string_view kLoop = "loop";
  static constexpr std::string_view kRealTime = "realtime";
  static constexpr std::string_view kLocalSpace = "localspace";
  static constexpr std::string_view kSpace = "space";
  static constexpr std::string_view kColorProperty = "colorproperty";

  // Callbacks: the message name, its receiver (the key followed by "target") and its argument (the
  // key followed by "arg").
  static constexpr std::string_view kStartCall = "startcall";
  static constexpr std::string_view kStartCallTarget = "startcalltarget";
  static constexpr std::string_view kStartCallArg = "startcallarg";
  static constexpr std::string_view kUpdateCall = "updatecall";
  static constexpr std::string_view kUpdateCallTarget = "updatecalltarget";
  static constexpr std::string_view kUpdateCallArg = "updatecallarg";
  static constexpr std::string_view kCompleteCall = "completecall";
  static constexpr std::string_view kCompleteCallTarget = "completecalltarget";
  static constexpr std::string_view kCompleteCallArg = "completecallarg";
  // Marks a colour tween copied onto a child: it sends no messages.
  static constexpr std::string_view kChildCopy = "childcopy";

  // Read by some kinds only.
  static constexpr std::string_view kFrom = "from";
  static constexpr std::string_view kTo = "to";
  static constexpr std::string_view kSpeed = "speed";
  static constexpr std::string_view kAmount = "amount";
  static constexpr std::string_view kPosition = "position";
  static constexpr std::string_view kRotation = "rotation";
  static constexpr std::string_view kScale = "scale";
  static constexpr std::string_view kX = "x";
  static constexpr std::string_view kY = "y";
  static constexpr std::string_view kZ = "z";
  static constexpr std::string_view kColor = "color";
  static constexpr std::string_view kR = "r";
  static constexpr std::string_view kG = "g";
  static constexpr std::string_view kB = "b";
  static constexpr std::string_view kA = "a";
  static constexpr std::string_view kAlpha = "alpha";
  static constexpr std::string_view kRecurseChildren = "recursechildren";
  static constexpr std::string_view kVolume = "volume";
  static constexpr std::string_view kPitch = "pitch";
  static constexpr std::string_view kSoundSource = "soundsource";
  static constexpr std::string_view kSoundClip = "soundclip";
  static constexpr std::string_view kAimTarget = "aimtarget";
  static constexpr std::string_view kAimTime = "aimtime";
  static constexpr std::string_view kAxis = "axis";
  static constexpr std::string_view kUp = "up";
  static constexpr std::string_view kPath = "path";
  static constexpr std::string_view kStartAtPath = "startatpath";
  static constexpr std::string_view kAlignWithPath = "alignwithpath";
  static constexpr std::string_view kAheadFraction = "aheadfraction";
};

// Keys that tweens look up on every step, interned once: a lookup compares numbers, not texts.
struct TweenKeyIds {
  using Key = engine::Hashtable::Key;
  static inline const Key kAimTarget{TweenKeys::kAimTarget};
  static inline const Key kAimTime{TweenKeys::kAimTime};
  static inline const Key kTime{TweenKeys::kTime};
  static inline const Key kUp{TweenKeys::kUp};
  static inline const Key kAxis{TweenKeys::kAxis};
  static inline const Key kAlignWithPath{TweenKeys::kAlignWithPath};
  static inline const Key kAheadFraction{TweenKeys::kAheadFraction};
};

// One callback's three keys.
struct TweenCallbackKeys {
  std::string_view call;
  std::string_view target;
  std::string_view arg;
};

struct TweenCallbacks {
  static constexpr TweenCallbackKeys kStart{TweenKeys::kStartCall, TweenKeys::kStartCallTarget, TweenKeys::kStartCallArg};
  static constexpr TweenCallbackKeys kUpdate{TweenKeys::kUpdateCall, TweenKeys::kUpdateCallTarget,
                                             TweenKeys::kUpdateCallArg};
  static constexpr TweenCallbackKeys kComplete{TweenKeys::kCompleteCall, TweenKeys::kCompleteCallTarget,
                                               TweenKeys::kCompleteCallArg};
};

// What a tween animates.
struct TweenKinds {
  static constexpr std::string_view kValue = "value";
  static constexpr std::string_view kColor = "color";
  static constexpr std::string_view kAudio = "audio";
  static constexpr std::string_view kOneShot = "oneshot";
  static constexpr std::string_view kFace = "face";
  static constexpr std::string_view kTranslate = "translate";
  static constexpr std::string_view kScale = "scale";
  static constexpr std::string_view kTurn = "turn";
  static constexpr std::string_view kKick = "kick";
  static constexpr std::string_view kJitter = "jitter";
};

// How its end points are given.
struct TweenModes {
  // Value tweens, by the type of the start value.
  static constexpr std::string_view kScalar = "scalar";
  static constexpr std::string_view kPair = "pair";
  static constexpr std::string_view kTriple = "triple";
  static constexpr std::string_view kColor = "color";
  static constexpr std::string_view kRectangle = "rectangle";
  // Towards an end, or by an offset (`by` and `add` behave alike).
  static constexpr std::string_view kTo = "to";
  static constexpr std::string_view kBy = "by";
  static constexpr std::string_view kAdd = "add";
  // Kick and jitter tweens, by the property they disturb.
  static constexpr std::string_view kPosition = "position";
  static constexpr std::string_view kRotation = "rotation";
  static constexpr std::string_view kScale = "scale";
};

}  // namespace tween
