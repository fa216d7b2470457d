#pragma once
// The engine log: what the game writes with Debug.Log and its siblings, delivered to sinks (the
// console for the command line, a capture for tests).

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <fmt/core.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType { Log, Warning, Error, Exception };

struct LogLine {
  LogType type;
  std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void LogException(std::string_view text);
  static void Write(LogType type, std::string_view text);

  // The platform's log calls take an object context; its text is "name (TypeName)".
  static void Log(std::string_view text, const Object* context);
  static void LogWarning(std::string_view text, const Object* context);
  static void LogError(std::string_view text, const Object* context);

  template <typename... Args>
  static void Logf(fmt::format_string<Args...> f, Args&&... args) {
    Log(fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void LogWarningf(fmt::format_string<Args...> f, Args&&... args) {
    LogWarning(fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void LogErrorf(fmt::format_string<Args...> f, Args&&... args) {
    LogError(fmt::format(f, std::forward<Args>(args)...));
  }

  // Outside text as a log line quotes it: whole when short, else its first kExcerptLength bytes
  // (never half a character) and "... (N characters)", so that a damaged file cannot fill the log.
  static constexpr size_t kExcerptLength = 200;
  static std::string Excerpt(std::string_view text);

  // Drawing aids shown in the editor only: nothing is drawn, each line goes to the frame's
  // LineRecord (engine/core/LineRecord.h). A ray ends at start + dir.
  static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white(),
                       float duration = 0);
  static void DrawRay(const Vector3& start, const Vector3& dir, const Color& color = Color::white(),
                      float duration = 0);

  // Sinks receive every line in order. Returns an id for RemoveSink.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);
  static void ClearSinks();
};

// Passes lines on to another sink, holding back repeats: a line that is the same (kind and text) as
// one written since the output last changed is counted instead of written. When a line comes that
// is new, every count held is written first, as the line's text followed by " (repeated N times)"
// (N the lines held back), then the new line. Up to kWindow distinct lines repeat together, so a
// few lines written every frame in turn collapse too. Flush writes the counts held.
class RepeatCollapser {
 public:
  static constexpr size_t kWindow = 16;
  static constexpr const char* kRepeatedFormat = "{} (repeated {} times)";

  explicit RepeatCollapser(LogSink out);
  void operator()(const LogLine& line) const;
  void Flush() const;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared by the copies a LogSink makes
};

// Writes each line to stdout (logs) or stderr (warnings and errors), prefixed by its kind; repeats
// are collapsed (RepeatCollapser), and the counts still held are written when the program ends.
void ConsoleSink(const LogLine& line);
const char* LogTypeName(LogType type);

// Keeps every line written while it lives; tests read and count them.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> Texts(LogType type) const;
  int Count(LogType type) const;
  int ErrorCount() const { return Count(LogType::Error) + Count(LogType::Exception); }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sink_ = 0;
};

}  // namespace engine
