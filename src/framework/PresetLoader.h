#pragma once
// Text presets: a small text that names one component class and gives new values for some of its
// public fields, the content of a component's named states. The loader reads presets from text
// assets, resources and files, captures them from live components, applies them field by field,
// and writes them (whole or as a difference) to new files. A preset reads:
//
//   // comments: to the end of the line, or between /* and */ across lines
//   ComponentType FirstPersonMotor
//   Acceleration 0.2
//   Offset 0 1.5 0
//   Label Lantern room
//
// Seven field types take part: float, Vector4, Vector3, Vector2, int, bool and text.
//
// The reader's line number, path, comment state and last header class are shared by all presets
// (one read at a time); every read starts outside a comment.

#include "engine/scene/TextAsset.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class StateComponent;

// One field value of a preset. Two entries name the same field exactly when their fields are the
// same registry field.
struct PresetField {
  const engine::FieldInfo* Field = nullptr;
  engine::Value Value;  // empty for a field of a type presets do not carry
};

// Where a field that no longer exists went: the class that holds it now (nullopt: not known) and
// its new name (empty: unchanged).
struct RetiredField {
  std::optional<std::string> ClassName;
  std::string NewName;
};

class PresetLoader {
 public:
  static constexpr const char* kHeaderKeyword = "ComponentType";
  static constexpr const char* kSeparator = " ";
  static constexpr const char* kFloatFormat = "G9";  // nine digits bring every float back exactly
  static constexpr const char* kCommentLines[3] = {
      "// Preset of public fields: a field's name, then its value.",
      "// Comments run from // to the end of the line, or from /* to */.",
      "// Fields not named here keep the values they have."};
  static constexpr const char* kLineCommentMarker = "//";
  static constexpr const char* kUnsupportedTypeNote = "(not written: presets do not carry type ";
  static constexpr const char* kUnsupportedTypeTail = ")";
  static constexpr const char* kNeverWrittenField = "useGUILayout";
  // Replaced by a line break in every line written, so a comment line may span several lines.
  static constexpr const char* kLineBreakMarker = "\\n";
  static constexpr const char* kRetiredJoin = ".";
  static constexpr const char* kRetiredClass = "FirstPersonMotor";
  // A field whose name holds either of these ends RemoveMissingFields' walk for later fields.
  static constexpr const char* kRemoveMarkers[2] = {"Obsolete", "Deprecated"};

  static constexpr const char* kErrorLead = "PresetLoader: ";
  static constexpr const char* kLineLead = " (line ";
  static constexpr const char* kLineTail = "): ";
  static constexpr const char* kCallerLead = " - called from ";
  static constexpr const char* kNotFound = "can't find the preset '";
  static constexpr const char* kNotFoundTail = "'";
  static constexpr const char* kMissingHeader = "the first line must be '";
  static constexpr const char* kMissingHeaderTail = " <class name>'";
  static constexpr const char* kUnknownClass = "there is no class named '";
  static constexpr const char* kUnknownFieldClass = "class ";
  static constexpr const char* kUnknownField = " has no public field '";
  static constexpr const char* kQuoteTail = "'";
  static constexpr const char* kWrongCount = "wrong number of values for field '";
  static constexpr const char* kBadNumber = "can't read '";
  static constexpr const char* kAsNumber = "' as a number";
  static constexpr const char* kAsWholeNumber = "' as a whole number";
  static constexpr const char* kAsBool = "' as true or false";
  static constexpr const char* kAsNumbers = "' as numbers";
  static constexpr const char* kUnterminatedComment = "this block comment is never closed";
  static constexpr const char* kVectorJoin = ", ";
  static constexpr const char* kRenamed = " is now called ";
  static constexpr const char* kMoved = " has moved to class ";
  static constexpr const char* kMovedRenamed = " and is now called ";
  static constexpr const char* kGoneField = "field ";
  static constexpr const char* kGoneClass = " of class ";
  static constexpr const char* kGoneTail = " no longer exists";
  static constexpr const char* kNoPreset = "there is no preset to apply";
  static constexpr const char* kNoPresetClass = "the preset names no class";
  static constexpr const char* kNoComponent = "there is no component to apply the preset to";
  static constexpr const char* kWrongClassLead = "a preset for ";
  static constexpr const char* kWrongClassMiddle = " can't be applied to ";
  static constexpr const char* kDifferenceWrongClass = "the initial preset is not for class ";
  static constexpr const char* kFileLead = "'";
  static constexpr const char* kOtherClassMiddle = "' is a preset for ";
  static constexpr const char* kOtherClassTail = ", not for ";
  static constexpr const char* kExistsDifference = "' already exists; save the difference under a new name";
  static constexpr const char* kExistsFull = "' already exists; save the preset under a new name";
  static constexpr const char* kExistsOther = "' already exists and is not a preset; nothing was written";
  static constexpr const char* kUnsafeText = "the text of field '";
  static constexpr const char* kUnsafeTextTail =
      "' holds a comment or line-break marker and would not read back; nothing was written";
  static constexpr const char* kWriteFailed = "can't write to '";

  PresetLoader();

  const engine::Type* ComponentType() const { return component_type_; }
  void SetComponentType(const engine::Type* type) { component_type_ = type; }
  std::vector<PresetField>& Entries() { return entries_; }
  const std::vector<PresetField>& Entries() const { return entries_; }
  // Keyed by class name + kRetiredJoin + old field name.
  std::map<std::string, RetiredField>& RetiredFields() { return retired_fields_; }

  bool LoadTextFile(const std::string& path);
  bool LoadFromResources(const std::string& resourcePath);
  bool LoadFromTextAsset(const engine::TextAsset* asset);
  // Appends the entries read; stops at a bad header.
  void LoadFromLines(const std::vector<std::string>& lines);
  // Replaces the entries with the component's public fields of the seven types.
  void InitFromComponent(const engine::Object* component);
  const engine::Value* GetStoredValue(std::string_view fieldName) const;
  const engine::ValueType* GetFieldType(std::string_view fieldName) const;
  int RemoveMissingFields(const engine::Object* component);

  static bool Apply(StateComponent* component, const PresetLoader* preset);
  static std::shared_ptr<PresetLoader> CreateFromComponent(const engine::Object* component);
  static std::shared_ptr<PresetLoader> LoadFromResources(StateComponent* component, const std::string& resourcePath);
  static std::shared_ptr<PresetLoader> LoadFromTextAsset(StateComponent* component, const engine::TextAsset* asset);
  static bool Load(StateComponent* component, const std::string& path);
  static const engine::Type* GetFileType(const std::string& path);
  static const engine::Type* GetFileTypeFromAsset(const engine::TextAsset* asset);
  // Each answers a message when it writes nothing, else nullopt. Existing files are never touched.
  static std::optional<std::string> Save(const engine::Object* component, const std::string& path);
  static std::optional<std::string> Save(const PresetLoader& preset, const std::string& path, bool isDifference);
  static std::optional<std::string> SaveDifference(const PresetLoader& initial, const engine::Object* component,
                                                   const std::string& path, const PresetLoader& extra);
  static std::string GetFileName(std::string_view path);

  static const std::string& FullPath();
  static int LineNumber();
  static const engine::Type* ReadType();
  static bool LogErrors();
  static void SetLogErrors(bool on);
  static int CommentMode();

 private:
  bool ParseLine(const std::string& line);
  void ReadEntry(const engine::FieldInfo& field, const std::vector<std::string>& pieces);

  const engine::Type* component_type_ = nullptr;
  std::vector<PresetField> entries_;
  std::map<std::string, RetiredField> retired_fields_;
};

}  // namespace framework
