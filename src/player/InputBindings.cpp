/*
 * Answers button and axis queries by name from key bindings held in one shared component. The name
 * and key lists are parallel and hold the registered, storable form; RebuildTables copies them
 * into the lookup tables that button queries and key axes read. The static calls go through
 * Instance, which makes the component on demand in play mode, and they return false or 0 when
 * there is none. Code that changes the lists directly must call RebuildTables before queries see
 * the change.
 */
#include "player/InputBindings.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Ref.h"
#include "engine/scene/FileForm.h"
#include "engine/scene/Resources.h"
#include "engine/core/Statics.h"

#include <fmt/core.h>

#include <algorithm>

namespace player {

using engine::Input;
using engine::KeyCode;

namespace {

struct DefaultButton {
  const char* name;
  KeyCode key;
};

const DefaultButton kDefaultButtons[] = {
    {InputBindings::kAttack, KeyCode::Mouse0},      {InputBindings::kNextWeapon, KeyCode::E},
    {InputBindings::kPrevWeapon, KeyCode::Q},       {InputBindings::kClearWeapon, KeyCode::Backspace},
    {InputBindings::kZoom, KeyCode::Mouse1},        {InputBindings::kReload, KeyCode::R},
    {InputBindings::kJump, KeyCode::Space},         {InputBindings::kCrouch, KeyCode::C},
    {InputBindings::kRun, KeyCode::LeftShift},      {InputBindings::kInteract, KeyCode::F},
    {InputBindings::kAccept1, KeyCode::Return},     {InputBindings::kAccept2, KeyCode::KeypadEnter},
    {InputBindings::kPause, KeyCode::P},            {InputBindings::kMenu, KeyCode::Escape},
};

struct FacadeState {
  // True until the first Instance call, which may then create the bindings; SetInitialised can set
  // it again.
  bool needsInitialisation = true;
  engine::Ref<InputBindings> instance;
  // The bindings the facade made (or took from the prefab): what it falls back to when a
  // registered instance is gone.
  engine::Ref<InputBindings> made;
};

// A function-local static is built on first use, so the state is ready whichever caller comes
// first.
FacadeState& S() {
  static FacadeState state;
  return state;
}

// Returns the position of the first match, or -1. The result is signed so that callers can test
// for a missing name.
template <typename T>
std::ptrdiff_t IndexOf(const std::vector<T>& list, std::string_view name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : it - list.begin();
}

bool Contains(const std::vector<std::string>& list, std::string_view name) { return IndexOf(list, name) >= 0; }

// An empty category selects every group.
bool InCategory(std::string_view category, std::string_view wanted) { return category.empty() || category == wanted; }

}  // namespace

// Only the lists and the axis mode are registered. The lookup tables are derived from them and
// have to be rebuilt after the lists are filled.
LANTERN_REGISTER(InputBindings) {
  LANTERN_FIELD(axisMode);
  LANTERN_FIELD(buttonNames);
  LANTERN_FIELD(buttonKeys);
  LANTERN_FIELD(axisNames);
  LANTERN_FIELD(axisKeys);
  LANTERN_FIELD(engineAxisNames);
}

LANTERN_STATIC_RESET(InputBindings) { S() = FacadeState{}; }

// Fills a group only when its name list is empty, so bindings that already exist are kept. A list
// with even one entry gets none of the missing defaults. The tables are rebuilt in every case,
// even when nothing was added.
void InputBindings::AddDefaultBindings(std::string_view category) {
  if (InCategory(category, kButtonsCategory) && buttonNames.empty())
    for (const DefaultButton& b : kDefaultButtons) AddButton(b.name, b.key);
  if (InCategory(category, kKeyAxesCategory) && axisNames.empty()) {
    AddAxis(kVertical, KeyCode::W, KeyCode::S);
    AddAxis(kHorizontal, KeyCode::D, KeyCode::A);
  }
  if (InCategory(category, kEngineAxesCategory) && engineAxisNames.empty()) {
    AddEngineAxis(kMouseX);
    AddEngineAxis(kMouseY);
  }
  RebuildTables();
}

// Adding a name that exists replaces its key instead of making a second entry. Only the lists
// change here; the lookup table follows at the next RebuildTables.
void InputBindings::AddButton(std::string_view name, KeyCode key) {
  std::ptrdiff_t index = IndexOf(buttonNames, name);
  if (index < 0) {
    buttonNames.emplace_back(name);
    index = static_cast<std::ptrdiff_t>(buttonNames.size()) - 1;
  }
  // A list from a file may be shorter than its names.
  if (buttonKeys.size() <= static_cast<std::size_t>(index)) buttonKeys.resize(index + 1, KeyCode::None);
  buttonKeys[index] = key;
}

void InputBindings::AddAxis(std::string_view name, KeyCode positive, KeyCode negative) {
  std::ptrdiff_t index = IndexOf(axisNames, name);
  if (index < 0) {
    axisNames.emplace_back(name);
    index = static_cast<std::ptrdiff_t>(axisNames.size()) - 1;
  }
  // Keeps the parallel lists aligned: with three names and one key pair, adding a fourth name
  // grows the pairs to four, and the skipped ones hold default AxisKeys.
  if (axisKeys.size() <= static_cast<std::size_t>(index)) axisKeys.resize(index + 1);
  axisKeys[index] = AxisKeys{positive, negative};
}

void InputBindings::AddEngineAxis(std::string_view name) {
  if (!Contains(engineAxisNames, name)) engineAxisNames.emplace_back(name);
}

// Outside play mode the tables stay as they were. A name without a key is logged and left out, and
// of duplicate names the first one wins because emplace does not overwrite.
void InputBindings::RebuildTables() {
  if (!engine::Application::isPlaying()) return;
  button_table_.clear();
  for (std::size_t i = 0; i < buttonNames.size(); ++i) {
    const std::string& name = buttonNames[i];
    if (i >= buttonKeys.size())
      engine::Debug::LogError(fmt::format(fmt::runtime(kButtonWithoutKeyFormat), name));
    else if (!button_table_.emplace(name, buttonKeys[i]).second)
      engine::Debug::LogError(fmt::format(fmt::runtime(kDuplicateButtonFormat), name));
  }
  axis_table_.clear();
  for (std::size_t i = 0; i < axisNames.size(); ++i) {
    const std::string& name = axisNames[i];
    if (i >= axisKeys.size())
      engine::Debug::LogError(fmt::format(fmt::runtime(kAxisWithoutKeysFormat), name));
    else if (!axis_table_.emplace(name, axisKeys[i]).second)
      engine::Debug::LogError(fmt::format(fmt::runtime(kDuplicateAxisFormat), name));
  }
}

// The pointer leads into the table, so use it at once: RebuildTables clears the entries. An
// unknown name logs an error on every query and gives null, which the callers turn into false.
const KeyCode* InputBindings::FindButton(std::string_view name) {
  auto it = button_table_.find(std::string(name));
  if (it != button_table_.end()) return &it->second;
  engine::Debug::LogError(fmt::format("{}{}{}", kUnknownButtonLead, name, kUnknownButtonTail));
  return nullptr;
}

bool InputBindings::KeyAny(std::string_view name) {
  const KeyCode* key = FindButton(name);
  // The key-up test keeps the result true in the frame of release, when GetKey is already false.
  return key != nullptr && (Input::GetKey(*key) || Input::GetKeyDown(*key) || Input::GetKeyUp(*key));
}

bool InputBindings::KeyHeld(std::string_view name) {
  const KeyCode* key = FindButton(name);
  return key != nullptr && Input::GetKey(*key);
}

bool InputBindings::KeyDown(std::string_view name) {
  const KeyCode* key = FindButton(name);
  return key != nullptr && Input::GetKeyDown(*key);
}

bool InputBindings::KeyUp(std::string_view name) {
  const KeyCode* key = FindButton(name);
  return key != nullptr && Input::GetKeyUp(*key);
}

// Key axes answer only while axisMode is 0. In other modes, or for a name with no key pair, the
// name must be among the engine axes, else an error is logged and the result is 0.
float InputBindings::AxisRaw(std::string_view name) {
  auto it = axis_table_.find(std::string(name));
  if (it == axis_table_.end() || axisMode != 0) {
    if (Contains(engineAxisNames, name)) return Input::GetAxisRaw(name);
    engine::Debug::LogError(fmt::format("{}{}{}", kUnknownAxisLead, name, kUnknownAxisTail));
    return 0.0f;
  }
  // Negative is tested first, so holding both keys gives -1, not 0: with the default Vertical
  // axis, W and S together read as -1.
  if (Input::GetKey(it->second.negative)) return -1.0f;
  if (Input::GetKey(it->second.positive)) return 1.0f;
  return 0.0f;
}

// Builds the bindings from the prefab if there is one, else on a new object, and records them as
// the fallback. The caller stores the result as the shared instance.
InputBindings* InputBindings::MakeInstance() {
  InputBindings* bindings = nullptr;
  if (auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath)) {
    // The prefab's own component serves: an asset is never woken and outlives every scene.
    bindings = prefab->GetComponent<InputBindings>();
    if (bindings == nullptr) bindings = prefab->AddComponent<InputBindings>();
  } else {
    auto* holder = engine::GameObject::Create(kObjectName);
    // Made inside whatever scene is active; without this it would die with that scene.
    engine::Object::DontDestroyOnLoad(holder);
    bindings = holder->AddComponent<InputBindings>();
  }
  S().made = bindings;
  // Fills only the groups the prefab left empty. It also builds the lookup tables, which a prefab
  // component needs because it is never woken.
  bindings->AddDefaultBindings("");
  return bindings;
}

// May return null, for example outside play mode with nothing registered, so callers must check. A
// live instance is returned unchanged.
InputBindings* InputBindings::Instance() {
  FacadeState& s = S();
  if (s.needsInitialisation) {
    // Cleared before MakeInstance, so a call back into Instance during creation does not start a
    // second one.
    s.needsInitialisation = false;
    if (!s.instance && engine::Application::isPlaying()) s.instance = MakeInstance();
  } else if (!s.instance && s.instance.WasSet()) {
    // The instance was destroyed: never hand out a dead object. Go back to the bindings made
    // here while they live, else make them again.
    if (s.made)
      s.instance = s.made;
    else if (engine::Application::isPlaying())
      s.instance = MakeInstance();
  }
  return s.instance.get();
}

void InputBindings::EnsureInstance() {
  if (!S().instance) Instance();
}

// Passing true lets the next Instance call create bindings again, but only if no live instance
// exists then.
void InputBindings::SetInitialised(bool flag) { S().needsInitialisation = flag; }

// Replaces the shared instance but leaves the made one alone, so Instance can return to it once
// the registered one is destroyed.
void InputBindings::Register(InputBindings* bindings) { S().instance = bindings; }

// Rebinds a button that is already in the lookup table; other names only log a warning. Without
// store the new key lasts until the next RebuildTables, which restores the one in the list.
void InputBindings::SetButton(std::string_view name, KeyCode key, bool store) {
  InputBindings* bindings = Instance();
  if (bindings == nullptr) return;
  auto it = bindings->button_table_.find(std::string(name));
  if (it == bindings->button_table_.end()) {
    engine::Debug::LogWarning(fmt::format("{}{}{}", kSetUnknownButtonLead, name, kSetUnknownTail));
    return;
  }
  if (store) {
    std::ptrdiff_t index = IndexOf(bindings->buttonNames, name);
    if (index >= 0 && static_cast<std::size_t>(index) < bindings->buttonKeys.size()) bindings->buttonKeys[index] = key;
  }
  it->second = key;
}

// Checks the name list, not the table as SetButton does. An axis that was left out of the table
// for lack of keys therefore gains an entry here.
void InputBindings::SetAxis(std::string_view name, KeyCode positive, KeyCode negative, bool store) {
  InputBindings* bindings = Instance();
  if (bindings == nullptr) return;
  std::ptrdiff_t index = IndexOf(bindings->axisNames, name);
  if (index < 0) {
    engine::Debug::LogWarning(fmt::format("{}{}{}", kSetUnknownAxisLead, name, kSetUnknownTail));
    return;
  }
  // The key list can be shorter than the names; then only the table takes the new pair.
  if (store && static_cast<std::size_t>(index) < bindings->axisKeys.size())
    bindings->axisKeys[index] = AxisKeys{positive, negative};
  bindings->axis_table_[std::string(name)] = AxisKeys{positive, negative};
}

// True while the key is held and also in the frames it goes down or up.
bool InputBindings::GetButtonInUse(std::string_view name) {
  InputBindings* bindings = Instance();
  return bindings != nullptr && bindings->KeyAny(name);
}

bool InputBindings::GetButton(std::string_view name) {
  InputBindings* bindings = Instance();
  return bindings != nullptr && bindings->KeyHeld(name);
}

bool InputBindings::GetButtonDown(std::string_view name) {
  InputBindings* bindings = Instance();
  return bindings != nullptr && bindings->KeyDown(name);
}

bool InputBindings::GetButtonUp(std::string_view name) {
  InputBindings* bindings = Instance();
  return bindings != nullptr && bindings->KeyUp(name);
}

float InputBindings::GetAxisRaw(std::string_view name) {
  InputBindings* bindings = Instance();
  return bindings != nullptr ? bindings->AxisRaw(name) : 0.0f;
}

}  // namespace player

namespace {

// Files write a key axis as {"positive": 119, "negative": 115} (key codes).
bool ReadAxisKeys(const nlohmann::json& j, player::InputBindings::AxisKeys& out, engine::ValueReadContext* ctx,
                  std::string& error) {
  if (!j.is_object()) return error = "expected {\"positive\": key, \"negative\": key}", false;
  // Read into a local first, so a failure on either key leaves the caller's value untouched. A key
  // absent from the object keeps its default.
  player::InputBindings::AxisKeys keys;
  if (j.contains("positive") && !engine::ReadFileForm(j["positive"], keys.positive, ctx, error))
    return error = "positive: " + error, false;
  if (j.contains("negative") && !engine::ReadFileForm(j["negative"], keys.negative, ctx, error))
    return error = "negative: " + error, false;
  out = keys;
  return true;
}

nlohmann::json WriteAxisKeys(const player::InputBindings::AxisKeys& v, engine::ValueWriteContext* ctx) {
  return {{"positive", engine::WriteFileForm(v.positive, ctx)}, {"negative", engine::WriteFileForm(v.negative, ctx)}};
}

}  // namespace

// Ties the two functions to AxisKeys, so the pairs are read and written in the object form above.
LANTERN_FILE_FORM(player::InputBindings::AxisKeys, ReadAxisKeys, WriteAxisKeys);
