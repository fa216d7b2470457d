#pragma once
// The running game: stepping frames, the play and quit flags, the platform and language. The frame
// itself, every engine module's tick in order, is one table in Application.cpp.

#include "engine/scene/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

// The platform's languages, in its order.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
  Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified, ChineseTraditional, Unknown
};
const char* SystemLanguageName(SystemLanguage language);

class Application {
 public:
  static bool isPlaying() { return playing_; }
  static void SetIsPlaying(bool playing) { playing_ = playing; }
  // False in the game; a test that covers an editor-only branch switches it on.
  static bool isEditor() { return editor_; }
  static void SetIsEditor(bool editor) { editor_ = editor; }
  static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
  // From LANTERN_LANGUAGE (a language name such as "German"), else the locale in LANG.
  static SystemLanguage systemLanguage();
  static int targetFrameRate() { return target_frame_rate_; }
  static void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

  // Asks the application to quit at the end of the frame: OnApplicationQuit reaches every
  // behaviour, saved state is written, and quitRequested() turns true.
  static void Quit();
  static bool quitRequested();

  // Frames. Time advances by frameDelta() per step unless real time is on.
  static void Step();
  static void StepFrames(int frames);
  // Steps until at least `seconds` of unscaled time have passed.
  static void StepSeconds(float seconds);
  static float frameDelta() { return frame_delta_; }
  static void SetFrameDelta(float seconds) { frame_delta_ = seconds; }
  // Real time: each step first waits until a frameDelta of wall time has passed since the last
  // one, then advances the clocks by the wall time that has passed.
  static void SetRealtime(bool realtime) { realtime_ = realtime; }

  // The older names of SceneManager's loads and of the active scene's name and build index.
  static void LoadLevel(int index);
  static void LoadLevel(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadLevelAsync(int index);
  static std::shared_ptr<AsyncOperation> LoadLevelAsync(std::string_view name);
  static std::string loadedLevelName();
  static int loadedLevel();

  // Appends the name of each step of the frame's table to `trace` as it runs (null: off), so a
  // test can see the frame's order. Reset with the statics.
  static void TraceSteps(std::vector<std::string_view>* trace);
  static void Reset();

 private:
  static inline bool playing_ = true;
  static inline bool editor_ = false;
  static inline int target_frame_rate_ = -1;
  static inline float frame_delta_ = 1.0f / 60.0f;
  static inline bool realtime_ = false;
};

// A display mode: its size in pixels and how often it refreshes (Hz).
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;

  friend bool operator==(const Resolution&, const Resolution&) = default;
};

// The screen the game draws on: a headless stand-in with a size that the options can set. There
// is no desktop behind it, so the display's current resolution is the screen's own size.
class Screen {
 public:
  static constexpr int kRefreshRate = 60;

  static int width() { return width_; }
  static int height() { return height_; }
  static Resolution currentResolution() { return Resolution{width_, height_, kRefreshRate}; }
  static bool fullScreen() { return full_screen_; }
  static void SetFullScreen(bool fullscreen) { full_screen_ = fullscreen; }
  // Dots per inch; 0 when the device does not report it. Tests set it to play a device.
  static float dpi() { return dpi_; }
  static void SetDpi(float dpi) { dpi_ = dpi; }
  static void SetResolution(int width, int height, bool fullscreen);
  static void Reset();

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline bool full_screen_ = true;
  static inline float dpi_ = 96;
};

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
 public:
  static CursorLockMode lockState() { return lock_state_; }
  static void SetLockState(CursorLockMode mode) { lock_state_ = mode; }
  static bool visible() { return visible_; }
  static void SetVisible(bool visible) { visible_ = visible; }
  static void Reset() { lock_state_ = CursorLockMode::None, visible_ = true; }

 private:
  static inline CursorLockMode lock_state_ = CursorLockMode::None;
  static inline bool visible_ = true;
};

}  // namespace engine
