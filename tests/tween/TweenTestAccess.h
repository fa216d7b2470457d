#pragma once
// A kind for the duplicate rule's tests: "probe" reads `from` and `to` like a float value tween
// but steps nothing and writes nothing into its table, as the kinds that take part in the rule do.
// The tests put it in front of the tween's dispatch table while a ProbeKind lives; it may stand
// under the text of another kind (a move, say) whose own rows are not built yet.

#include "tween/HashtableTween.h"

#include <vector>

namespace tween {

struct HashtableTweenTestAccess {
  static constexpr std::string_view kProbeKind = "probe";

  class ProbeKind {
   public:
    explicit ProbeKind(std::string_view kind = kProbeKind) : saved_(HashtableTween::dispatchRows_) {
      // The behaviour's empty disable message stands for a step that changes nothing.
      rows_.push_back({kind, TweenModes::kScalar, HashtableTween::PathRule::Either,
                       &HashtableTween::PrepareFloatValue, &engine::Behaviour::OnDisable});
      rows_.insert(rows_.end(), HashtableTween::dispatchRows_.begin(), HashtableTween::dispatchRows_.end());
      HashtableTween::dispatchRows_ = rows_;
    }
    ~ProbeKind() { HashtableTween::dispatchRows_ = saved_; }
    ProbeKind(const ProbeKind&) = delete;
    ProbeKind& operator=(const ProbeKind&) = delete;

   private:
    std::span<const HashtableTween::DispatchRow> saved_;
    std::vector<HashtableTween::DispatchRow> rows_;
  };

  // Enlists the table as a probe tween, as an entry point of a kind would.
  static void Enlist(engine::GameObject* target, engine::Hashtable args, std::string_view kind = kProbeKind) {
    args = HashtableTween::NormalizeArgs(args);
    args.Set(TweenKeys::kKind, kind);
    args.Set(TweenKeys::kMode, TweenModes::kScalar);
    if (!args.ContainsKey(TweenKeys::kEase)) args.Set(TweenKeys::kEase, TweenEaseKind::Linear);
    HashtableTween::Enlist(target, args);
  }
};

}  // namespace tween
