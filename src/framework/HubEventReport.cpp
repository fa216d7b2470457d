#include "framework/HubEventReport.h"

#include <algorithm>

namespace framework {
namespace {

bool IsKindName(const std::string& kind) {
  return kind == HubEventReport::kMessage || kind == HubEventReport::kAttempt || kind == HubEventReport::kValue ||
         kind == HubEventReport::kActivity;
}

void WriteSlot(std::string& out, const EventBase& event, int variant) {
  const HandlerSlot& slot = event.Slot(variant);
  out += HubEventReport::kSlotLead;
  out += event.SlotName(variant);
  const size_t count = slot.Count();
  bool lineOpen = true;
  if (count > 0) {
    out += count <= 2 ? HubEventReport::kFewSeparator : HubEventReport::kManySeparator;
    lineOpen = count <= 2;
    for (size_t i = 0; i < count; ++i) {
      std::string_view method = slot.MethodNameAt(i);
      if (method.find(HubEventReport::kHiddenMarker) != std::string_view::npos) continue;
      if (count > 2) out += HubEventReport::kIndent;
      out += HubEventReport::kHandlerLead;
      engine::ObjectHandle target = slot.TargetAt(i);
      if (!target.IsNull()) {
        engine::Object* object = engine::Object::Resolve(target);
        out += object ? object->ToString() : std::string(HubEventReport::kMissingTarget);
        out += HubEventReport::kTargetSeparator;
      }
      out += method;
      out += '\n';
      lineOpen = false;
    }
  }
  // A slot whose handlers are all hidden still ends its line.
  if (lineOpen) out += '\n';
}

}  // namespace

std::string HubEventReport::Build(const EventHub& hub, const std::vector<std::string>& kinds) {
  const bool headings = std::count_if(kinds.begin(), kinds.end(), IsKindName) >= 2;
  const auto members = hub.EventMembers();
  std::string out;
  for (const std::string& kind : kinds) {
    if (!IsKindName(kind)) continue;
    if (headings) out += kHeadingLead + kind + kHeadingTail;
    for (const auto& [field, event] : members) {
      if (event == nullptr || event->TypeText().find(kind) == std::string::npos) continue;
      out += kEventLead + event->Name() + "\n";
      // Slots in the order of the hub's prefix list: for an activity the conditions first, then
      // the callbacks, then the failure callbacks; for a value the getter, then the setter.
      for (const std::string& prefix : EventHub::Prefixes())
        for (const auto& [p, variant] : event->PrefixMap())
          if (p == prefix) WriteSlot(out, *event, variant);
      out += "\n";
    }
  }
  return out;
}

}  // namespace framework
