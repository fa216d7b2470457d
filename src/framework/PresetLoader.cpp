/*
 * Reads text presets into lists of field values, writes those values onto components by
 * reflection, and saves components or their differences as new preset texts. Comments and blank
 * lines aside, a text begins with a header line naming a class, and each later line gives a public
 * field's name and value. The loading methods end in LoadFromLines, which strips comments and
 * passes each line to ParseLine and ReadEntry; Apply then copies the entries to a component of
 * exactly that class. Path, line number, class and comment state of a read are shared by all
 * loaders, so two reads must not overlap.
 */
#include "framework/PresetLoader.h"

#include "engine/core/CallStack.h"
#include "engine/core/Debug.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"
#include "engine/core/Statics.h"
#include "engine/classlib/File.h"
#include "engine/classlib/IOException.h"
#include "engine/classlib/NumberFormat.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/FrameworkUtility.h"
#include "framework/StateComponent.h"

#include <cmath>
#include <cctype>
#include <cstdint>
#include <typeindex>

namespace framework {
namespace {

// State of the read in progress, kept outside the loader objects: a second loader overwrites the
// path, line number and class of the first. The error switch is the one member a plain read leaves
// alone.
struct ReaderState {
  std::string fullPath;
  int lineNumber = 0;
  // Set by the header line and used to look up the fields named below it; null after a header with
  // an unknown class.
  const engine::Type* readType = nullptr;
  bool logErrors = true;
  // 0 is plain text, 1 a line comment, 2 a block comment. Only 2 outlives the end of a line.
  int commentMode = 0;
  int commentLine = 0;  // where the open block comment began
};

// Built on first use, so the state exists even for a call made before main.
ReaderState& S() {
  static ReaderState state;
  return state;
}

// Restores the defaults of the whole shared state, so the error switch is on again as well.
LANTERN_STATIC_RESET(PresetLoader) { S() = ReaderState(); }

enum class FieldKind { Other, Float, Vector4, Vector3, Vector2, Int, Bool, Text };

// Compares exact type identities, so a 64-bit integer field is Other although its text would look
// like a number.
FieldKind KindOf(const engine::ValueType& type) {
  const std::type_index id = type.id;
  if (id == typeid(float)) return FieldKind::Float;
  if (id == typeid(engine::Vector4)) return FieldKind::Vector4;
  if (id == typeid(engine::Vector3)) return FieldKind::Vector3;
  if (id == typeid(engine::Vector2)) return FieldKind::Vector2;
  if (id == typeid(int32_t)) return FieldKind::Int;
  if (id == typeid(bool)) return FieldKind::Bool;
  if (id == typeid(std::string)) return FieldKind::Text;
  return FieldKind::Other;
}

// A fixed set instead of std::isspace, whose answer depends on the C locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// A run of white space counts as one break and no piece is empty, so callers can take pieces[0] of
// any text that is not blank.
std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> pieces;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    if (i > start) pieces.emplace_back(s.substr(start, i - start));
  }
  return pieces;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// For errors with no line to point at; ReadingError adds the path and line number. Both are silent
// while the switch is off.
void LoaderError(const std::string& message) {
  if (S().logErrors) engine::Debug::LogError(PresetLoader::kErrorLead + message);
}

std::string ReadingText(const std::string& message) {
  return std::string(PresetLoader::kErrorLead) + S().fullPath + PresetLoader::kLineLead +
         std::to_string(S().lineNumber) + PresetLoader::kLineTail + message;
}
void ReadingError(const std::string& message) {
  if (S().logErrors) engine::Debug::LogError(ReadingText(message));
}
void ReadingWarning(const std::string& message) {
  if (S().logErrors) engine::Debug::LogWarning(ReadingText(message));
}

void NotFound() { LoaderError(PresetLoader::kNotFound + S().fullPath + PresetLoader::kNotFoundTail); }

std::string CallerDescription() {
  return PresetLoader::kCallerLead + FrameworkUtility::DescribeCaller(1, false);
}

// Drops comments, carrying the block-comment state from line to line.
std::string RemoveComments(const std::string& line) {
  // The reference writes through to the shared state, which is how a block comment opened on one
  // line still swallows the next.
  int& mode = S().commentMode;
  std::string kept;
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = line[i];
    // The zero after the last character lets a lone slash at the end of a line pass as text.
    const char next = i + 1 < n ? line[i + 1] : '\0';
    if (mode == 0) {
      if (c == '/' && next == '*') {
        mode = 2;
        S().commentLine = S().lineNumber;
        // Stepping over the star keeps a slash right behind it from closing the comment that has
        // just opened.
        ++i;
      } else if (c == '/' && next == '/') {
        mode = 1;
        ++i;
      } else {
        kept += c;
      }
    } else if (mode == 2 && c == '*' && next == '/') {
      // Text after the end mark counts again: Speed, then a block comment, then 4 on one line
      // still reads as the field Speed with the value 4.
      mode = 0;
      ++i;
    }
  }
  if (mode == 1) mode = 0;  // a line comment ends with its line
  return kept;
}

std::string Join(const std::vector<std::string>& pieces, size_t from, std::string_view separator) {
  std::string out;
  for (size_t i = from; i < pieces.size(); ++i) {
    if (i > from) out += separator;
    out += pieces[i];
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads `count` floats from pieces[1..]; on a bad piece writes the error quoting them all.
bool ReadFloats(const std::vector<std::string>& pieces, size_t count, float* out) {
  // The caller guarantees at least count + 1 pieces. The parse stands first in the chain of
  // conditions, so it runs for every piece even after a bad one.
  bool ok = true;
  // NaN and the infinities parse, but a field holding one spreads it through every sum it enters.
  for (size_t i = 0; i < count; ++i) ok = engine::TryParseFloat(pieces[i + 1], out[i]) && std::isfinite(out[i]) && ok;
  if (!ok) {
    if (count == 1)
      ReadingError(PresetLoader::kBadNumber + engine::Debug::Excerpt(pieces[1]) + PresetLoader::kAsNumber);
    else
      ReadingError(PresetLoader::kBadNumber + engine::Debug::Excerpt(Join(pieces, 1, PresetLoader::kVectorJoin)) +
                   PresetLoader::kAsNumbers);
    // One bad component clears them all, so no half-read vector gets out: the pieces 1, x, 3 give
    // 0, 0, 0.
    for (size_t i = 0; i < count; ++i) out[i] = 0;
  }
  return ok;
}

// Number of values expected after the field name. Text and Other would fall into the default, but
// ReadEntry returns before asking for them.
size_t PieceCount(FieldKind kind) {
  switch (kind) {
    case FieldKind::Vector4: return 4;
    case FieldKind::Vector3: return 3;
    case FieldKind::Vector2: return 2;
    default: return 1;
  }
}

// The value an entry keeps when its text cannot be read. Other gives a Value that holds nothing.
engine::Value ZeroOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Float: return 0.0f;
    case FieldKind::Vector4: return engine::Vector4();
    case FieldKind::Vector3: return engine::Vector3();
    case FieldKind::Vector2: return engine::Vector2();
    case FieldKind::Int: return int32_t{0};
    case FieldKind::Bool: return false;
    case FieldKind::Text: return std::string();
    case FieldKind::Other: break;
  }
  return {};
}

// Two empty values are equal, an empty and a filled one are not. Two filled values of an
// unsupported type count as different, even when one is a copy of the other.
bool ValuesEqual(const engine::Value& a, const engine::Value& b) {
  if (!a.HasValue() || !b.HasValue()) return a.HasValue() == b.HasValue();
  if (a.type()->id != b.type()->id) return false;
  switch (KindOf(*a.type())) {
    case FieldKind::Float: return a.As<float>() == b.As<float>();
    // Exact components: the vectors' own == is approximate.
    case FieldKind::Vector4: {
      const auto &x = a.As<engine::Vector4>(), &y = b.As<engine::Vector4>();
      return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w;
    }
    case FieldKind::Vector3: {
      const auto &x = a.As<engine::Vector3>(), &y = b.As<engine::Vector3>();
      return x.x == y.x && x.y == y.y && x.z == y.z;
    }
    case FieldKind::Vector2: {
      const auto &x = a.As<engine::Vector2>(), &y = b.As<engine::Vector2>();
      return x.x == y.x && x.y == y.y;
    }
    case FieldKind::Int: return a.As<int32_t>() == b.As<int32_t>();
    case FieldKind::Bool: return a.As<bool>() == b.As<bool>();
    case FieldKind::Text: return a.As<std::string>() == b.As<std::string>();
    case FieldKind::Other: break;
  }
  return false;
}

// The value text of a supported entry; nullopt for an entry of another type or without a value.
std::optional<std::string> ValueText(const PresetField& e) {
  if (!e.Value.HasValue()) return std::nullopt;
  const std::string f = PresetLoader::kFloatFormat;
  auto num = [&](float v) { return engine::FormatFloat(v, f); };
  const std::string sep = PresetLoader::kSeparator;
  // Components are written in the order ReadEntry takes them back: x, y, z, w.
  switch (KindOf(*e.Value.type())) {
    case FieldKind::Float: return num(e.Value.As<float>());
    case FieldKind::Vector4: {
      const auto& v = e.Value.As<engine::Vector4>();
      return num(v.x) + sep + num(v.y) + sep + num(v.z) + sep + num(v.w);
    }
    case FieldKind::Vector3: {
      const auto& v = e.Value.As<engine::Vector3>();
      return num(v.x) + sep + num(v.y) + sep + num(v.z);
    }
    case FieldKind::Vector2: {
      const auto& v = e.Value.As<engine::Vector2>();
      return num(v.x) + sep + num(v.y);
    }
    case FieldKind::Int: return engine::FormatInt(e.Value.As<int32_t>());
    // The capitals do no harm on the way back, since ReadEntry lowers the case before it compares.
    case FieldKind::Bool: return std::string(e.Value.As<bool>() ? "True" : "False");
    case FieldKind::Text: return e.Value.As<std::string>();
    case FieldKind::Other: break;
  }
  return std::nullopt;
}

// A text value that holds a comment marker or a line break would come back as something else.
bool TextReadsBack(const std::string& text) {
  return !Contains(text, "//") && !Contains(text, "/*") && !Contains(text, PresetLoader::kLineBreakMarker) &&
         !Contains(text, "\n") && !Contains(text, "\r");
}

// The search goes on behind the inserted text, so a replacement that contains the sought text does
// not loop. The sought text must not be empty.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A field of a type presets do not carry: null for references, else its zero through its file form.
void SetEmpty(const engine::FieldInfo& field, engine::Object* target) {
  void* at = field.Address(target);
  // References are handled first and never reach the file form below. A type with neither a
  // reference setter nor a file form keeps its value.
  if (field.type->set_object) {
    field.type->set_object(at, nullptr);
    return;
  }
  if (const engine::FileForm* form = engine::FileForm::Of(*field.type)) {
    std::string error;
    // The zeros are tried in this order until the type's reader accepts one, so a type that takes
    // a number gets 0 before the other forms are considered.
    for (const nlohmann::json& zero : {nlohmann::json(0), nlohmann::json(false), nlohmann::json::array(),
                                       nlohmann::json(""), nlohmann::json(nullptr)})
      if (form->read(*field.type, zero, at, nullptr, error)) return;
  }
}

}  // namespace

const std::string& PresetLoader::FullPath() { return S().fullPath; }
int PresetLoader::LineNumber() { return S().lineNumber; }
const engine::Type* PresetLoader::ReadType() { return S().readType; }
bool PresetLoader::LogErrors() { return S().logErrors; }
void PresetLoader::SetLogErrors(bool on) { S().logErrors = on; }
int PresetLoader::CommentMode() { return S().commentMode; }

// Keys join the old class and field name; each value gives a class and the field's new name, empty
// when there is none to suggest. ParseLine uses the table only to choose and word its warnings, so
// a retired line sets no field.
PresetLoader::PresetLoader() {
  const std::string c = kRetiredClass;
  auto key = [](const char* cls, const char* field) { return std::string(cls) + kRetiredJoin + field; };
  retired_fields_ = {
      {key("FirstPersonMotor", "MotorAcceleration"), {c, "Acceleration"}},
      {key("FirstPersonMotor", "MotorDamping"), {c, "Damping"}},
      {key("FirstPersonMotor", "MotorJumpForce"), {c, "JumpForce"}},
      {key("FirstPersonMotor", "MotorFreeFly"), {c, ""}},
      {key("CharacterControllerMotor", "SlideLimit"), {c, ""}},
      {key("PlayerMotor", "MotorAirSpeed"), {c, "AirSpeed"}},
  };
}

// True means the text was found and read; faulty lines in it are only logged and do not change the
// result.
bool PresetLoader::LoadTextFile(const std::string& path) {
  S().fullPath = path;
  if (!engine::File::Exists(path)) {
    NotFound();
    return false;
  }
  std::vector<std::string> lines;
  // The file can vanish or be unreadable although it exists, so a failed read is reported like a
  // missing file.
  try {
    lines = engine::File::ReadAllLines(path);
  } catch (const engine::IOException&) {
    NotFound();
    return false;
  }
  LoadFromLines(lines);
  return true;
}

bool PresetLoader::LoadFromResources(const std::string& resourcePath) {
  S().fullPath = resourcePath;
  auto* asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
  if (asset == nullptr) {
    NotFound();
    return false;
  }
  // The asset's name replaces the resource path from here on, so line errors quote the name.
  return LoadFromTextAsset(asset);
}

bool PresetLoader::LoadFromTextAsset(const engine::TextAsset* asset) {
  if (asset == nullptr) {
    NotFound();
    return false;
  }
  S().fullPath = asset->name();
  // Lines end at line feeds only; a carriage return stays and is trimmed with the white space.
  std::vector<std::string> lines;
  const std::string text = asset->text();
  size_t start = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // Adds the rest after the last line feed. A text that ends in a line feed gives an empty last
  // line, which LoadFromLines skips.
  lines.push_back(text.substr(start));
  LoadFromLines(lines);
  return true;
}

// Entries are added to those already held and a class already set is kept, so an independent read
// needs a fresh loader.
void PresetLoader::LoadFromLines(const std::vector<std::string>& lines) {
  // A text that ended inside a block comment must not swallow the next one's header.
  S().commentMode = 0;
  S().lineNumber = 0;
  for (const std::string& line : lines) {
    // Counted before anything is skipped, so the number in an error fits the text even after blank
    // and comment lines.
    ++S().lineNumber;
    std::string content = RemoveComments(line);
    if (Trim(content).empty()) continue;
    if (!ParseLine(content)) return;  // a bad header stops the read where it stands
  }
  if (S().commentMode == 2) {
    // Points the error at the line where the comment opened instead of at the last line of the
    // text.
    S().lineNumber = S().commentLine;
    ReadingError(kUnterminatedComment);
    S().commentMode = 0;
  }
  // A read that ran to its end leaves 0; one stopped by a bad header keeps the number of that
  // line.
  S().lineNumber = 0;
}

// Returns false only for a bad header, which ends the read; a bad field line is logged and the
// read goes on. While component_type_ is null, the line at hand has to be the header.
bool PresetLoader::ParseLine(const std::string& line) {
  const std::string trimmed = Trim(line);
  if (trimmed.empty()) return true;
  const std::vector<std::string> pieces = Split(trimmed);
  if (component_type_ == nullptr) {
    if (pieces.size() != 2 || pieces[0] != kHeaderKeyword) {
      ReadingError(std::string(kMissingHeader) + kHeaderKeyword + kMissingHeaderTail);
      return false;
    }
    S().readType = engine::Type::Find(pieces[1]);
    if (S().readType == nullptr) {
      ReadingError(kUnknownClass + engine::Debug::Excerpt(pieces[1]) + kQuoteTail);
      return false;
    }
    // Set only once the class is found, so a loader that failed above has no class and Apply turns
    // it down.
    component_type_ = S().readType;
    return true;
  }

  const std::string& name = pieces[0];
  const engine::FieldInfo* found = nullptr;
  if (const engine::Type* t = S().readType)
    for (const engine::FieldInfo* f : t->Fields())
      if (f->IsPublic() && f->name == name) found = f;  // the last match wins
  if (found != nullptr) {
    ReadEntry(*found, pieces);
    return true;
  }
  if (name == kHeaderKeyword) return true;  // a second header changes nothing

  const std::string typeName = S().readType ? S().readType->Name() : std::string();
  // The key must be built exactly as in the constructor: class name, join text, field name.
  auto it = retired_fields_.find(typeName + kRetiredJoin + name);
  if (it == retired_fields_.end()) {
    ReadingError(kUnknownFieldClass + typeName + kUnknownField + engine::Debug::Excerpt(name) + kQuoteTail);
    return true;
  }
  // With a new name, the same class or none means renamed and another class means moved and
  // renamed; another class without a new name means moved; the rest is reported as gone. For a
  // table entry with class A and new name Speed, reading class A warns of the rename, reading
  // class B of both.
  const std::optional<std::string>& c = it->second.ClassName;
  const std::string& n = it->second.NewName;
  if ((!c || (!c->empty() && *c == typeName)) && !n.empty() && n != name)
    ReadingWarning(name + kRenamed + n);
  else if (c && *c != typeName && (n.empty() || n == name))
    ReadingWarning(name + kMoved + *c);
  else if (c && *c != typeName && !n.empty() && n != name)
    ReadingWarning(name + kMoved + *c + kMovedRenamed + n);
  else
    ReadingWarning(kGoneField + name + kGoneClass + typeName + kGoneTail);
  return true;
}

// Adds one entry on every path. A value that cannot be read stays the zero of its kind, so
// applying the preset then sets the field to zero instead of leaving it alone.
void PresetLoader::ReadEntry(const engine::FieldInfo& field, const std::vector<std::string>& pieces) {
  const FieldKind kind = KindOf(*field.type);
  PresetField entry{&field, {}};
  if (kind == FieldKind::Other) {
    // Stored without a value, which makes Apply empty the field through SetEmpty.
    entries_.push_back(std::move(entry));
    return;
  }
  if (kind == FieldKind::Text) {
    // The text is joined again from its pieces, so a run of white space inside it becomes one
    // separator. A name with nothing behind it gives an empty string.
    entry.Value = Join(pieces, 1, kSeparator);
    entries_.push_back(std::move(entry));
    return;
  }
  // A name followed by 1 2 3 has four pieces and three values, which fits a Vector3. The count
  // check below also keeps ReadFloats and pieces[1] inside the list.
  const size_t values = pieces.size() - 1;
  entry.Value = ZeroOf(kind);
  if (values != PieceCount(kind)) {
    ReadingError(kWrongCount + field.name + kQuoteTail);
    entries_.push_back(std::move(entry));
    return;
  }
  float v[4] = {0, 0, 0, 0};
  switch (kind) {
    case FieldKind::Float:
      if (ReadFloats(pieces, 1, v)) entry.Value = v[0];
      break;
    case FieldKind::Vector4:
      if (ReadFloats(pieces, 4, v)) entry.Value = engine::Vector4(v[0], v[1], v[2], v[3]);
      break;
    case FieldKind::Vector3:
      if (ReadFloats(pieces, 3, v)) entry.Value = engine::Vector3(v[0], v[1], v[2]);
      break;
    case FieldKind::Vector2:
      if (ReadFloats(pieces, 2, v)) entry.Value = engine::Vector2(v[0], v[1]);
      break;
    case FieldKind::Int: {
      int32_t n = 0;
      if (engine::TryParseInt(pieces[1], n))
        entry.Value = n;
      else
        ReadingError(kBadNumber + engine::Debug::Excerpt(pieces[1]) + kAsWholeNumber);
      break;
    }
    case FieldKind::Bool: {
      const std::string b = Lower(pieces[1]);
      if (b == "true" || b == "false")
        entry.Value = b == "true";
      else
        ReadingError(kBadNumber + engine::Debug::Excerpt(pieces[1]) + kAsBool);
      break;
    }
    default: break;
  }
  entries_.push_back(std::move(entry));
}

// Replaces class and entries with a capture of the component, which must not be null. Entries
// follow the class's field order, and SaveDifference relies on that when it compares by position.
void PresetLoader::InitFromComponent(const engine::Object* component) {
  component_type_ = &component->GetType();
  entries_.clear();
  for (const engine::FieldInfo* f : component_type_->Fields())
    if (f->IsPublic() && KindOf(*f->type) != FieldKind::Other) entries_.push_back({f, f->Get(component)});
}

// Searches from the end because Apply writes entries in order, so of several lines for one field
// the last counts. The pointer leads into the entry list and holds only until that list changes.
const engine::Value* PresetLoader::GetStoredValue(std::string_view fieldName) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->Field->name == fieldName) return &it->Value;
  return nullptr;
}

// Null means that no entry has this name; the class may still have such a field.
const engine::ValueType* PresetLoader::GetFieldType(std::string_view fieldName) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->Field->name == fieldName) return it->Field->type;
  return nullptr;
}

// Also takes over the component's class. The result is the number of entries left, not the number
// removed.
int PresetLoader::RemoveMissingFields(const engine::Object* component) {
  component_type_ = &component->GetType();
  std::vector<const engine::FieldInfo*> fields;
  for (const engine::FieldInfo* f : component_type_->Fields())
    if (f->IsPublic()) fields.push_back(f);
  // Runs backwards, so erasing an entry shifts only those already checked.
  for (size_t i = entries_.size(); i-- > 0;) {
    bool keep = false;
    for (const engine::FieldInfo* f : fields) {
      if (Contains(f->name, kRemoveMarkers[0]) || Contains(f->name, kRemoveMarkers[1])) break;
      if (f == entries_[i].Field) {
        keep = true;
        break;
      }
    }
    if (!keep) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return static_cast<int>(entries_.size());
}

// Every check stands before the first write, so a refused preset leaves the component untouched.
// When two entries name the same field, the later one wins.
bool PresetLoader::Apply(StateComponent* component, const PresetLoader* preset) {
  engine::CallScope scope("PresetLoader", "Apply");
  if (preset == nullptr) {
    LoaderError(kNoPreset + CallerDescription());
    return false;
  }
  if (preset->component_type_ == nullptr) {
    LoaderError(kNoPresetClass + CallerDescription());
    return false;
  }
  if (component == nullptr) {
    // Goes to the log directly, so this warning appears even while the error switch is off.
    engine::Debug::LogWarning(kErrorLead + (kNoComponent + CallerDescription()));
    return false;
  }
  // Exactly the class: a preset for a base class does not fit a subclass.
  if (&component->Type() != preset->component_type_) {
    LoaderError(kWrongClassLead + preset->component_type_->Name() + kWrongClassMiddle + component->Type().Name() +
                CallerDescription());
    return false;
  }
  const std::vector<const engine::FieldInfo*>& fields = component->Fields();
  for (const PresetField& entry : preset->entries_) {
    for (const engine::FieldInfo* f : fields) {
      // Fields are matched by the identity of their description, not by name; an entry the
      // component does not list is passed over without a message.
      if (f != entry.Field) continue;
      if (entry.Value.HasValue())
        f->Set(component, entry.Value);
      else
        SetEmpty(*f, component);
    }
  }
  return true;
}

std::shared_ptr<PresetLoader> PresetLoader::CreateFromComponent(const engine::Object* component) {
  auto preset = std::make_shared<PresetLoader>();
  preset->InitFromComponent(component);
  return preset;
}

// The preset comes back even when the read or Apply failed, so a pointer that is not null proves
// nothing. A failed read leaves no class, and Apply then logs an error of its own.
std::shared_ptr<PresetLoader> PresetLoader::LoadFromResources(StateComponent* component,
                                                              const std::string& resourcePath) {
  auto preset = std::make_shared<PresetLoader>();
  preset->LoadFromResources(resourcePath);
  Apply(component, preset.get());
  return preset;
}

std::shared_ptr<PresetLoader> PresetLoader::LoadFromTextAsset(StateComponent* component,
                                                              const engine::TextAsset* asset) {
  auto preset = std::make_shared<PresetLoader>();
  preset->LoadFromTextAsset(asset);
  Apply(component, preset.get());
  return preset;
}

// The read's own result can be dropped: a missing file leaves the preset without a class, and
// Apply returns false for that.
bool PresetLoader::Load(StateComponent* component, const std::string& path) {
  PresetLoader preset;
  preset.LoadTextFile(path);
  return Apply(component, &preset);
}

namespace {
// A read with the loader's error lines switched off, restored afterwards.
template <typename F>
const engine::Type* QuietRead(F&& read) {
  // Only the error switch is put back. The shared path, line number and class may afterwards be
  // those of the scratch read.
  const bool was = S().logErrors;
  S().logErrors = false;
  PresetLoader scratch;
  read(scratch);
  S().logErrors = was;
  return scratch.ComponentType();
}
}  // namespace

// Reads the whole text into a throwaway loader just to learn its class; null for a missing file or
// a bad header.
const engine::Type* PresetLoader::GetFileType(const std::string& path) {
  return QuietRead([&](PresetLoader& p) { p.LoadTextFile(path); });
}

const engine::Type* PresetLoader::GetFileTypeFromAsset(const engine::TextAsset* asset) {
  return QuietRead([&](PresetLoader& p) { p.LoadFromTextAsset(asset); });
}

std::optional<std::string> PresetLoader::Save(const engine::Object* component, const std::string& path) {
  auto capture = CreateFromComponent(component);
  return Save(*capture, path, false);
}

// A returned text says why the save was refused. All refusals come before the first write, so they
// leave no partial file behind.
std::optional<std::string> PresetLoader::Save(const PresetLoader& preset, const std::string& path, bool isDifference) {
  S().fullPath = path;
  const engine::Type* fileType = QuietRead([&](PresetLoader& p) { p.LoadTextFile(path); });
  S().fullPath = path;
  const std::string file = GetFileName(path);
  const bool exists = engine::File::Exists(path);
  // The class found in the file only selects the message; a path that already exists is refused
  // whatever it holds.
  if (fileType != nullptr) {
    if (fileType != preset.component_type_)
      return kFileLead + file + kOtherClassMiddle + fileType->Name() + kOtherClassTail +
             (preset.component_type_ ? preset.component_type_->Name() : std::string());
    if (exists) return kFileLead + file + (isDifference ? kExistsDifference : kExistsFull);
  }
  if (exists) return kFileLead + file + kExistsOther;

  for (const PresetField& e : preset.entries_)
    if (e.Value.HasValue() && e.Value.Is<std::string>() && !TextReadsBack(e.Value.As<std::string>()))
      return kUnsafeText + e.Field->name + kUnsafeTextTail;

  std::vector<std::string> lines(std::begin(kCommentLines), std::end(kCommentLines));
  lines.push_back(std::string(kHeaderKeyword) + kSeparator +
                  (preset.component_type_ ? preset.component_type_->Name() : std::string()));
  for (const PresetField& e : preset.entries_) {
    if (e.Field->name == kNeverWrittenField) continue;
    // An entry with a value is judged by the value's type, one without by the field's type.
    // Unsupported ones become a commented line, visible to a person and skipped by the loader.
    if (e.Value.HasValue() ? KindOf(*e.Value.type()) == FieldKind::Other : KindOf(*e.Field->type) == FieldKind::Other) {
      lines.push_back(kLineCommentMarker + e.Field->name + kSeparator + kUnsupportedTypeNote +
                      FrameworkUtility::GetTypeName(*e.Field->type) + kUnsupportedTypeTail);
      continue;
    }
    std::optional<std::string> text = ValueText(e);
    // An entry of a supported type that holds no value has no text and so gets no line.
    if (!text || text->empty()) continue;
    lines.push_back(e.Field->name + kSeparator + *text);
  }

  try {
    // Creates the file empty, because the lines are then appended one at a time.
    engine::File::WriteAllText(path, "");
  } catch (const engine::IOException&) {
    LoaderError(kWriteFailed + S().fullPath + kQuoteTail);
  }
  for (const std::string& line : lines) {
    try {
      // Markers turn into real line breaks here. Text values that hold the marker were refused
      // above, so no value is torn apart.
      engine::File::AppendLine(path, ReplaceAll(line, kLineBreakMarker, "\n"));
    } catch (const engine::IOException&) {
      LoaderError(kWriteFailed + S().fullPath + kQuoteTail);
    }
  }
  return std::nullopt;
}

// Saves the fields whose values differ from those in initial, plus the ones listed in extra. The
// component must not be null.
std::optional<std::string> PresetLoader::SaveDifference(const PresetLoader& initial, const engine::Object* component,
                                                        const std::string& path, const PresetLoader& extra) {
  if (initial.component_type_ != &component->GetType()) {
    LoaderError(kDifferenceWrongClass + component->GetType().Name());
    return std::nullopt;
  }
  auto capture = CreateFromComponent(component);
  PresetLoader result;
  result.component_type_ = capture->component_type_;
  for (size_t i = 0; i < capture->entries_.size(); ++i) {
    // Compares by position, so initial must be a full capture in the class's field order. With 4,
    // 2, true before and 4, 3, true now, only the second entry is kept. Entries past the end of
    // initial count as changed.
    if (i < initial.entries_.size() && ValuesEqual(initial.entries_[i].Value, capture->entries_[i].Value)) continue;
    result.entries_.push_back(capture->entries_[i]);
  }
  auto has = [](const std::vector<PresetField>& list, const engine::FieldInfo* f) {
    for (const PresetField& e : list)
      if (e.Field == f) return true;
    return false;
  };
  // Fields in extra are written even when unchanged, with the value stored in extra. One that the
  // capture lacks or the result already has is passed over, so a changed field keeps the
  // component's value.
  for (const PresetField& e : extra.entries_)
    if (has(capture->entries_, e.Field) && !has(result.entries_, e.Field)) result.entries_.push_back(e);
  return Save(result, path, true);
}

std::string PresetLoader::GetFileName(std::string_view path) {
  // Both kinds of slash count, so presets/run.txt gives run.txt. A path that ends in a slash gives
  // an empty name.
  size_t at = path.find_last_of("/\\");
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

}  // namespace framework
