#pragma once
// The flags every target event send passes: whether a missing receiver is written to the log and
// whether inactive objects may answer.

namespace framework {

enum class TargetEventOptions : int {
  ReceiverOptional = 1,    // no effect of its own; what every send in the game passes
  LogMissingReceiver = 2,  // a send that finds no receiver writes an error line
  IncludeInactive = 4,     // disabled behaviours and inactive objects answer too
};

constexpr TargetEventOptions operator|(TargetEventOptions a, TargetEventOptions b) {
  return static_cast<TargetEventOptions>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasOption(TargetEventOptions options, TargetEventOptions flag) {
  return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

}  // namespace framework
