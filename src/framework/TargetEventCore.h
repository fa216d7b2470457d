#pragma once
// The registry behind every target event channel: for each callback kind, a table from target
// object to that target's names and the callback stored under each. Components use it through
// TargetEventChannel; bad input and missing receivers become log lines, never errors.

#include "engine/core/Component.h"
#include "engine/reflection/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectHandle.h"
#include "framework/FrameworkUtility.h"
#include "framework/TargetEventOptions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace framework {

// The index of a table: one per number of arguments, without and with a result.
enum class TargetEventKind : int {
  NoArguments = 0,
  OneArgument = 1,
  TwoArguments = 2,
  ThreeArguments = 3,
  ResultNoArguments = 4,
  ResultOneArgument = 5,
  ResultTwoArguments = 6,
  ResultThreeArguments = 7,
};

// What a name holds: a callback of one exact channel type, a bound method or a chain of them.
class StoredTargetCallback {
 public:
  explicit StoredTargetCallback(std::type_index type) : type_(type) {}
  virtual ~StoredTargetCallback() = default;
  std::type_index type() const { return type_; }

  virtual bool IsEmpty() const = 0;
  virtual size_t Count() const = 0;
  virtual std::string_view MethodName() const = 0;  // the last member's, as a chain reports it
  virtual std::string_view MethodNameAt(size_t i) const = 0;
  // Both of the same type: appends other's members after ours.
  virtual void Append(const StoredTargetCallback& other) = 0;
  // Takes out the last occurrence of other; nothing when the types differ or nothing is equal.
  virtual void Remove(const StoredTargetCallback& other) = 0;
  // Takes out every member bound to the object.
  virtual void RemoveBoundTo(engine::ObjectHandle object) = 0;
  virtual std::string ReturnTypeName() const = 0;
  virtual std::vector<std::string> ParameterTypeNames() const = 0;

 private:
  std::type_index type_;
};

template <typename Signature>
class StoredTargetCallbackOf;

template <typename R, typename... Args>
class StoredTargetCallbackOf<R(Args...)> final : public StoredTargetCallback {
 public:
  using Callback = engine::Delegate<R(Args...)>;

  explicit StoredTargetCallbackOf(Callback callback)
      : StoredTargetCallback(typeid(Callback)), callback_(std::move(callback)) {}

  const Callback& callback() const { return callback_; }

  bool IsEmpty() const override { return callback_.IsEmpty(); }
  size_t Count() const override { return callback_.Count(); }
  std::string_view MethodName() const override { return callback_.MethodName(); }
  std::string_view MethodNameAt(size_t i) const override { return callback_.At(i).name; }
  void Append(const StoredTargetCallback& other) override {
    callback_ = Callback::Combine(callback_, static_cast<const StoredTargetCallbackOf&>(other).callback_);
  }
  void Remove(const StoredTargetCallback& other) override {
    if (other.type() != type()) return;
    callback_ = Callback::Remove(callback_, static_cast<const StoredTargetCallbackOf&>(other).callback_);
  }
  void RemoveBoundTo(engine::ObjectHandle object) override {
    Callback rest;
    for (size_t i = 0; i < callback_.Count(); ++i)
      if (!(callback_.At(i).object == object)) rest += Callback::FromEntry(callback_.At(i));
    callback_ = std::move(rest);
  }
  std::string ReturnTypeName() const override { return FrameworkUtility::GetTypeName<R>(); }
  std::vector<std::string> ParameterTypeNames() const override {
    return {FrameworkUtility::GetTypeName<std::remove_cvref_t<Args>>()...};
  }

 private:
  Callback callback_;
};

class TargetEventCore {
 public:
  static constexpr int kKindCount = 8;
  static constexpr size_t kCapacityHint = 100;

  // Appended to a name that already holds a callback of another type on that target.
  static constexpr const char* kNameSuffix = "_";
  // Methods with this prefix (the framework's default handlers, which answer neutral values)
  // would swallow every send, so they are never stored.
  static constexpr const char* kReservedMethodPrefix = "Default";

  static constexpr const char* kRegisterRefused = "Target event registration refused, called from ";
  static constexpr const char* kNullTargetReason = ": the target is null";
  static constexpr const char* kEmptyNameReason = ": the event name is empty";
  static constexpr const char* kNullCallbackReason = ": the callback is null";
  static constexpr const char* kReservedNameReason = ": the callback's method name is reserved";

  static constexpr const char* kMissingLead = "Target event sent from ";
  static constexpr const char* kMissingMiddle = " found no receiver for '";
  static constexpr const char* kMissingTail = "'";

  // The dump: each target's text on a line, then one line per chain member.
  static constexpr const char* kDumpEntryLead = "  ";
  static constexpr const char* kDumpChainMarker = " [chain]";
  static constexpr const char* kDumpNameSeparator = ": ";
  static constexpr const char* kDumpGeneratedMarker = " (anonymous)";
  static constexpr const char* kDumpParameterNames[3] = {"arg1", "arg2", "arg3"};
  static constexpr const char* kDumpMissingTarget = "null";

  // Names in the order they were first stored; a target holds few.
  using NameTable = std::vector<std::pair<std::string, std::unique_ptr<StoredTargetCallback>>>;
  struct TargetEntry {
    uint64_t order = 0;  // when the target got its table, for the dump
    NameTable names;
  };
  // Keyed by handle: the identity of an engine object, which a freed object's slot never reuses.
  using KindTable = std::unordered_map<engine::ObjectHandle, TargetEntry, engine::ObjectHandleHash>;

  static void Register(const engine::Object* target, std::string_view name,
                       std::unique_ptr<StoredTargetCallback> callback, TargetEventKind kind);
  // An empty name stands for null: both empty and null remove everything under the target.
  static void Unregister(const engine::Object* target, std::string_view name, const StoredTargetCallback* callback);
  static void UnregisterFromKind(const engine::Object* target, TargetEventKind kind, std::string_view name,
                                 const StoredTargetCallback* callback);
  static void UnregisterTarget(const engine::Component* component);
  static void UnregisterTargetFromKind(TargetEventKind kind, const engine::Component* component);
  // Valid until the tables next change.
  static StoredTargetCallback* FindReceiver(const engine::Object* target, std::string_view name, bool upwards,
                                            TargetEventKind kind, TargetEventOptions options);
  static void ReportMissingReceiver(std::string_view name, TargetEventOptions options);
  static std::vector<KindTable>& Tables();
  static void Clear();
  static std::string Dump();
};

}  // namespace framework
