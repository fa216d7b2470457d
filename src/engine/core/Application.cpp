#include "engine/core/Application.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoroutineRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Thread.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/input/PointerMessages.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <span>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Accumulated in double so that long runs keep the fixed clock in step with the frame clock.
struct Clock {
  double time = 0;
  double unscaled_time = 0;
  double fixed_time = 0;
  double realtime = 0;
  std::chrono::steady_clock::time_point last_real{};
  bool has_last_real = false;
};
Clock clock_state;

struct FrameState {
  bool quit_asked = false;
  bool quit_done = false;
  bool stepping = false;
  std::vector<std::string_view>* trace = nullptr;
};
FrameState frame_state;

// One step of the frame: the name that a trace and a reader see, and what it runs. Every step is
// contained as a message is: an exception becomes an error line and the frame goes on.
struct FrameStep {
  std::string_view name;
  void (*run)();
};

void RunSteps(std::span<const FrameStep> steps) {
  for (const FrameStep& step : steps) {
    if (frame_state.trace != nullptr) frame_state.trace->push_back(step.name);
    SafeCall(nullptr, "frame", step.run);
  }
}

// One fixed step. Behaviours enabled by the previous step start before its FixedUpdate.
constexpr FrameStep kFixedStep[] = {
    {"start", World::RunStarts},
    {"fixed update", World::RunFixedUpdate},
    {"physics", [] { Physics::Simulate(Time::fixedDeltaTime()); }},  // then trigger and collision messages
    {"wait for fixed update", CoroutineRunner::RunAfterFixedStep},
};

// Fixed steps catch up with the frame clock; none run while time stands still. Inside a step the
// clock reads the fixed time and the fixed delta.
void RunFixedSteps() {
  TimeState& t = Time::state();
  const float frame_delta = t.delta_time;
  const double fixed_dt = t.fixed_delta_time;
  while (t.time_scale > 0 && clock_state.fixed_time + fixed_dt <= clock_state.time + 1e-7) {
    clock_state.fixed_time += fixed_dt;
    t.fixed_time = static_cast<float>(clock_state.fixed_time);
    t.in_fixed_step = true;
    t.time = t.fixed_time;
    t.delta_time = t.fixed_delta_time;
    RunSteps(kFixedStep);
    t.in_fixed_step = false;
    t.time = static_cast<float>(clock_state.time);
    t.delta_time = frame_delta;
  }
}

constexpr FrameStep kQuit[] = {
    {"application quit", [] {
       World::ForEachActiveBehaviour([](Behaviour* b) {
         SafeCall(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
       });
     }},
    {"prefs", PlayerPrefs::Save},  // the store reaches the disk when the game quits
    {"workers", Thread::JoinAll},  // no worker outlives the game whose work it does
};

void QuitIfAsked() {
  if (!frame_state.quit_asked) return;
  frame_state.quit_asked = false;
  RunSteps(kQuit);
  frame_state.quit_done = true;
}

// Objects whose Destroy is due leave the lists and are freed: nothing runs a message here.
void DestroyDue() {
  ObjectRegistry::ProcessDestroys(Time::time());
  World::Compact();
  ObjectRegistry::FreeDead();
}

// What a scene switch unloaded.
void FreeUnloaded() {
  World::Compact();
  ObjectRegistry::FreeDead();
}

// The frame, in order: every engine module's tick is one row here, and a new module takes a line
// at its place. Nothing joins the frame from anywhere else.
constexpr FrameStep kFrame[] = {
    {"input", Input::BeginFrame},  // first: every later step sees this frame's keys, axes and touches
    {"animation", [] { Animation::AdvanceAll(Time::deltaTime()); }},  // legacy clips sample their curves
    {"animator", [] { Animator::AdvanceAll(Time::deltaTime()); }},    // state machines move on
    {"audio", [] { AudioSource::AdvanceAll(Time::deltaTime()); }},    // playing sources' clocks
    {"start", World::RunStarts},
    {"fixed steps", RunFixedSteps},  // kFixedStep, as often as the frame's scaled time asks
    {"start", World::RunStarts},
    {"pointer", PointerMessages::Tick},  // OnMouse messages from the main camera's ray, before Update
    {"update", World::RunUpdate},
    {"invoke", [] { InvokeQueue::Run(Time::time()); }},         // delayed and repeating calls
    {"coroutines", CoroutineRunner::RunAfterUpdate},            // yield null, WaitForSeconds, WaitUntil...
    {"navigation", [] { NavMeshAgent::MoveAll(Time::deltaTime()); }},  // agents walk their paths
    {"start", World::RunStarts},
    {"late update", World::RunLateUpdate},
    {"render", Camera::RenderAll},                              // cameras by depth, through their image effects
    {"gui", GUI::RunPass},                                      // OnGUI, once a frame
    {"end of frame", CoroutineRunner::RunEndOfFrame},
    {"quit", QuitIfAsked},                                      // kQuit, in the frame Quit was asked in
    {"destroy", DestroyDue},
    {"scene switch", SceneManager::EndOfFrame},                 // a load asked for during the frame
    {"free", FreeUnloaded},
    {"store flush", PlayerPrefs::Flush},  // last: whatever the frame changed in the store reaches the disk
};

constexpr const char* kLanguageNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};

// Locale prefixes (ISO 639-1) of the languages above, for LANG.
struct LocaleCode {
  const char* code;
  SystemLanguage language;
};
constexpr LocaleCode kLocaleCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},   {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},   {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},   {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  auto i = static_cast<size_t>(language);
  return i < std::size(kLanguageNames) ? kLanguageNames[i] : "Unknown";
}

SystemLanguage Application::systemLanguage() {
  if (const char* name = std::getenv("LANTERN_LANGUAGE"); name && *name) {
    for (size_t i = 0; i < std::size(kLanguageNames); ++i)
      if (std::strcmp(kLanguageNames[i], name) == 0) return static_cast<SystemLanguage>(i);
    return SystemLanguage::Unknown;
  }
  const char* lang = std::getenv("LANG");
  if (lang == nullptr || std::strlen(lang) < 2) return SystemLanguage::Unknown;
  std::string locale(lang);
  if (locale.rfind("zh", 0) == 0)
    return locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos
               ? SystemLanguage::ChineseTraditional
               : SystemLanguage::ChineseSimplified;
  for (auto& c : kLocaleCodes)
    if (locale.compare(0, 2, c.code) == 0 && (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2]))))
      return c.language;
  return SystemLanguage::Unknown;
}

void Application::Quit() { frame_state.quit_asked = true; }
bool Application::quitRequested() { return frame_state.quit_done; }

void Application::LoadLevel(int index) { SceneManager::LoadScene(index); }
void Application::LoadLevel(std::string_view name) { SceneManager::LoadScene(name); }
std::shared_ptr<AsyncOperation> Application::LoadLevelAsync(int index) { return SceneManager::LoadSceneAsync(index); }
std::shared_ptr<AsyncOperation> Application::LoadLevelAsync(std::string_view name) {
  return SceneManager::LoadSceneAsync(name);
}
std::string Application::loadedLevelName() { return SceneManager::GetActiveScene().name(); }
int Application::loadedLevel() { return SceneManager::GetActiveScene().buildIndex(); }

void Application::Step() {
  // A message that steps the application would run the frame's phases inside themselves.
  assert(!frame_state.stepping && "a frame never starts inside another");
  TimeState& t = Time::state();
  float dt = frame_delta_;
  if (realtime_) {
    // A frame every frameDelta of wall time: a run plays at the pace a watcher expects, and a
    // slow frame is simply a longer delta.
    if (clock_state.has_last_real)
      std::this_thread::sleep_until(clock_state.last_real +
                                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<float>(frame_delta_)));
    auto now = std::chrono::steady_clock::now();
    dt = clock_state.has_last_real ? std::chrono::duration<float>(now - clock_state.last_real).count() : frame_delta_;
    clock_state.last_real = now;
    clock_state.has_last_real = true;
  }
  float clamped = std::min(dt, t.maximum_delta_time);
  float scaled = clamped * t.time_scale;

  ++t.frame_count;
  clock_state.time += scaled;
  clock_state.unscaled_time += clamped;
  clock_state.realtime += dt;
  t.delta_time = scaled;
  t.unscaled_delta_time = clamped;
  t.time = static_cast<float>(clock_state.time);
  t.unscaled_time = static_cast<float>(clock_state.unscaled_time);
  t.realtime_since_startup = static_cast<float>(clock_state.realtime);
  t.smooth_delta_time = t.frame_count == 1 ? scaled : t.smooth_delta_time + (scaled - t.smooth_delta_time) * 0.2f;

  frame_state.stepping = true;
  RunSteps(kFrame);
  frame_state.stepping = false;
}

void Application::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Application::StepSeconds(float seconds) {
  float end = Time::unscaledTime() + seconds;
  while (Time::unscaledTime() < end) Step();
}

void Application::Reset() {
  playing_ = true;
  editor_ = false;
  target_frame_rate_ = -1;
  frame_delta_ = 1.0f / 60.0f;
  realtime_ = false;
  clock_state = Clock{};
  frame_state = FrameState{};
}

void Application::TraceSteps(std::vector<std::string_view>* trace) { frame_state.trace = trace; }

void Screen::SetResolution(int width, int height, bool fullscreen) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  full_screen_ = fullscreen;
}

void Screen::Reset() {
  width_ = 1280;
  height_ = 720;
  full_screen_ = true;
  dpi_ = 96;
}

LANTERN_STATIC_RESET(Application) {
  Application::Reset();
  Screen::Reset();
  Cursor::Reset();
}

}  // namespace engine
