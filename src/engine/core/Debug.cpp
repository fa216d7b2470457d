/*
 * Delivers log lines to registered sinks in order of their ids, and provides a console sink that
 * folds repeats and a capture that keeps lines in memory. The Log family goes through Write, which
 * builds one LogLine and hands it to the sinks held in a single static map. ConsoleSink sends its
 * lines through a RepeatCollapser before they reach stdout or stderr, while LogCapture is
 * registered for exactly as long as it lives. The drawing calls bypass the sinks and end in
 * LineRecord.
 */
#include "engine/core/Debug.h"

#include "engine/core/LineRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {
namespace {

// Built on first use, so a sink can be added while other statics are still being initialised. The
// map's key order is the order of registration.
std::map<int, LogSink>& Sinks() {
  static std::map<int, LogSink> sinks;
  return sinks;
}
// Ids start at 1 and are not reused after a removal, so the 0 in a fresh LogCapture matches no
// sink.
int next_sink_id = 1;

// The context object only points the platform's console at the object; the line is the text alone.
std::string_view WithContext(std::string_view text, const Object*) { return text; }

}  // namespace

void Debug::Write(LogType type, std::string_view text) {
  LogLine line{type, std::string(text)};
  // A sink may remove itself while we deliver; walk a snapshot of the ids.
  std::vector<int> ids;
  for (auto& [id, sink] : Sinks()) ids.push_back(id);
  for (int id : ids) {
    // Looked up again for each id: a sink removed by an earlier one is skipped, and one added
    // during delivery first hears the next line.
    auto it = Sinks().find(id);
    if (it != Sinks().end()) it->second(line);
  }
}

std::string Debug::Excerpt(std::string_view text) {
  if (text.size() <= kExcerptLength) return std::string(text);
  // If a three-byte character starts at byte 199, byte 200 is a continuation byte, so the cut
  // moves back to 199 and drops the character whole.
  size_t cut = kExcerptLength;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 sequence
  return fmt::format("{}... ({} characters)", text.substr(0, cut), text.size());
}

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
  LineRecord::Add(DrawnLine{LineSource::Debug, start, end, color, duration});
}
void Debug::DrawRay(const Vector3& start, const Vector3& dir, const Color& color, float duration) {
  DrawLine(start, start + dir, color, duration);
}

void Debug::Log(std::string_view text) { Write(LogType::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogType::Error, text); }
void Debug::LogException(std::string_view text) { Write(LogType::Exception, text); }
void Debug::Log(std::string_view text, const Object* context) { Write(LogType::Log, WithContext(text, context)); }
void Debug::LogWarning(std::string_view text, const Object* context) {
  Write(LogType::Warning, WithContext(text, context));
}
void Debug::LogError(std::string_view text, const Object* context) {
  Write(LogType::Error, WithContext(text, context));
}

int Debug::AddSink(LogSink sink) {
  int id = next_sink_id++;
  Sinks()[id] = std::move(sink);
  return id;
}
void Debug::RemoveSink(int id) { Sinks().erase(id); }
void Debug::ClearSinks() { Sinks().clear(); }

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "log";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Exception: return "exception";
  }
  // Reached only by a value outside the four enumerators.
  return "log";
}

struct RepeatCollapser::State {
  struct Seen {
    LogLine line;
    // Repeats not yet reported; the first, written occurrence is not counted.
    int held = 0;
  };
  LogSink out;
  std::vector<Seen> window;  // the distinct lines since the output last changed, oldest first
  int holding = 0;           // how many of them have repeats held back
};

RepeatCollapser::RepeatCollapser(LogSink out) : state_(std::make_shared<State>()) { state_->out = std::move(out); }

// For A, B, A, A, C the output is A, B, "A (repeated 2 times)", C.
void RepeatCollapser::operator()(const LogLine& line) const {
  State& s = *state_;
  auto same = std::find_if(s.window.begin(), s.window.end(),
                           [&line](const State::Seen& seen) { return seen.line.type == line.type && seen.line.text == line.text; });
  if (same != s.window.end()) {
    // The comparison sees the count before the increment, so holding grows only on a line's first
    // repeat.
    s.holding += same->held++ == 0;
    return;
  }
  if (s.holding > 0) {
    // The counts must go out before the window is cleared, or they would be lost. After that an
    // old line counts as new and is written again.
    Flush();
    s.window.clear();
  } else if (s.window.size() == kWindow) {
    s.window.erase(s.window.begin());  // nothing of it is held: it can go unnoticed
  }
  s.window.push_back({line, 0});
  s.out(line);
}

// The window stays, so after a flush further repeats are still held, counted from zero.
void RepeatCollapser::Flush() const {
  State& s = *state_;
  for (State::Seen& seen : s.window) {
    if (seen.held == 0) continue;
    s.out(LogLine{seen.line.type, fmt::format(kRepeatedFormat, seen.line.text, seen.held)});
    seen.held = 0;
  }
  s.holding = 0;
}

namespace {

void WriteToConsole(const LogLine& line) {
  std::FILE* out = line.type == LogType::Log ? stdout : stderr;
  if (line.type == LogType::Log)
    std::fprintf(out, "%s\n", line.text.c_str());
  else
    std::fprintf(out, "[%s] %s\n", LogTypeName(line.type), line.text.c_str());
  // Flushing each line keeps stdout and stderr in step when both go to the same terminal.
  std::fflush(out);
}

// Writes what it still holds as the program ends.
struct Console {
  RepeatCollapser collapser{&WriteToConsole};
  ~Console() { collapser.Flush(); }
};

}  // namespace

void ConsoleSink(const LogLine& line) {
  static Console console;
  console.collapser(line);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor has to remove it.
  sink_ = Debug::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

std::vector<std::string> LogCapture::Texts(LogType type) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.type == type) out.push_back(l.text);
  return out;
}

int LogCapture::Count(LogType type) const {
  int n = 0;
  for (auto& l : lines_) n += l.type == type;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
