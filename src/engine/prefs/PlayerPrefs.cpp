#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/Thread.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// File layout: {"version": 1, "entries": [{"key": "volume", "float": 0.5}, …]}. A key or text that
// is not valid UTF-8 cannot be a JSON string; it is written as "key_bytes"/"text_bytes" in hex.
// A float that JSON cannot spell (NaN, infinities) is written as "float_bits", its IEEE bits.
constexpr int kFormatVersion = 1;
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kDamagedSuffix = ".damaged-";
// A game that changes the store every frame still has it written at most this often, so that what
// the game has told the player it kept is on disk within a tenth of a second (this, a frame and
// the write), while the frame's share of the writing (the store made into text; the writing
// itself, whose flush to disk can take tens of milliseconds, runs on a worker) stays far below a
// percent.
constexpr auto kFlushInterval = std::chrono::milliseconds(50);
// After a write failed (a full disk, a folder gone), a second before it is tried again, so a
// store that cannot be written is not an error line every few frames.
constexpr auto kRetryInterval = std::chrono::seconds(1);
constexpr const char* kNotFiniteWarning = "PlayerPrefs: the float {} is not a finite number; using the default";

using PrefValue = std::variant<int, float, std::string>;

// A write of the store under way on a worker: the worker fills in the outcome before it ends.
struct WriteJob {
  fs::path file;
  std::string bytes;
  bool ok = false;
  std::string error;
};

struct Store {
  std::map<std::string, PrefValue, std::less<>> values;
  fs::path file;
  // Until the first reset (in the game: never) the store uses the user's file from the environment.
  bool use_default_location = true;
  bool loaded = false;
  // Changed since the file was last written; the frame's end flushes it.
  bool dirty = false;
  std::chrono::steady_clock::time_point last_write{};
  bool written = false;
  bool failed = false;  // the last write did not reach the disk
  // At most one write under way: changes made meanwhile wait for it to end.
  std::shared_ptr<WriteJob> job;
  Thread writer;
};

Store& S() {
  static Store store;
  return store;
}

struct DamagedStore : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF — the same set the JSON
// writer accepts, so a text that passes here never makes it throw.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i <= static_cast<size_t>(extra)) return false;
    // Only the first continuation byte has the narrowed range.
    for (int k = 1; k <= extra; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if (b < (k == 1 ? lo : 0x80u) || b > (k == 1 ? hi : 0xBFu)) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) throw DamagedStore("odd length of a hex text");
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int h = HexDigit(hex[i]), l = HexDigit(hex[i + 1]);
    if (h < 0 || l < 0) throw DamagedStore("bad digit in a hex text");
    out += static_cast<char>(h * 16 + l);
  }
  return out;
}

void WriteText(json& entry, const std::string& name, const std::string& text) {
  if (IsValidUtf8(text))
    entry[name] = text;
  else
    entry[name + "_bytes"] = ToHex(text);
}

bool ReadText(const json& entry, const std::string& name, std::string& out) {
  if (auto it = entry.find(name); it != entry.end()) {
    if (!it->is_string()) throw DamagedStore("\"" + name + "\" is not a string");
    out = it->get<std::string>();
    return true;
  }
  if (auto it = entry.find(name + "_bytes"); it != entry.end()) {
    if (!it->is_string()) throw DamagedStore("\"" + name + "_bytes\" is not a string");
    out = FromHex(it->get_ref<const std::string&>());
    return true;
  }
  return false;
}

std::string Serialise(const Store& store) {
  json entries = json::array();
  for (const auto& [key, value] : store.values) {
    json entry = json::object();
    WriteText(entry, "key", key);
    if (auto* i = std::get_if<int>(&value)) {
      entry["int"] = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      // A finite float widened to double prints in a form that parses back to the same double,
      // hence to the same float; NaN payloads and infinities need their bits.
      if (std::isfinite(*f))
        entry["float"] = static_cast<double>(*f);
      else
        entry["float_bits"] = std::bit_cast<std::uint32_t>(*f);
    } else {
      WriteText(entry, "text", std::get<std::string>(value));
    }
    entries.push_back(std::move(entry));
  }
  json doc = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
  return doc.dump(1) + "\n";
}

PrefValue ReadValue(const json& entry) {
  if (auto it = entry.find("int"); it != entry.end()) {
    if (it->is_number_unsigned()) {
      auto v = it->get<std::uint64_t>();
      if (v > INT32_MAX) throw DamagedStore("an int out of range");
      return static_cast<int>(v);
    }
    if (!it->is_number_integer()) throw DamagedStore("an int that is not an integer");
    auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw DamagedStore("an int out of range");
    return static_cast<int>(v);
  }
  if (auto it = entry.find("float"); it != entry.end()) {
    if (!it->is_number()) throw DamagedStore("a float that is not a number");
    // Beyond the float's range the narrowing is undefined: such a value reads as not finite.
    double v = it->get<double>();
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
      return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
  }
  if (auto it = entry.find("float_bits"); it != entry.end()) {
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() > UINT32_MAX)
      throw DamagedStore("bad float bits");
    return std::bit_cast<float>(static_cast<std::uint32_t>(it->get<std::uint64_t>()));
  }
  std::string text;
  if (ReadText(entry, "text", text)) return text;
  throw DamagedStore("an entry without a value");
}

std::map<std::string, PrefValue, std::less<>> Parse(const std::string& bytes) {
  json doc;
  try {
    doc = json::parse(bytes);
  } catch (const json::exception& e) {
    throw DamagedStore(std::string("not JSON: ") + e.what());
  }
  if (!doc.is_object()) throw DamagedStore("not a JSON object");
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFormatVersion)
    throw DamagedStore("unknown format version");
  auto entries = doc.find("entries");
  if (entries == doc.end() || !entries->is_array()) throw DamagedStore("no list of entries");
  std::map<std::string, PrefValue, std::less<>> values;
  for (const json& entry : *entries) {
    if (!entry.is_object()) throw DamagedStore("an entry that is not an object");
    std::string key;
    if (!ReadText(entry, "key", key)) throw DamagedStore("an entry without a key");
    values[std::move(key)] = ReadValue(entry);
  }
  return values;
}

// Safe on the writer's worker too, unlike strerror.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// The first free name beside the store; the damaged file is moved there, never deleted.
fs::path AsideName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += kDamagedSuffix + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

void SetAside(Store& store, const std::string& reason) {
  fs::path aside = AsideName(store.file);
  std::error_code ec;
  fs::rename(store.file, aside, ec);
  if (ec) {
    // Saving over it later would destroy what could not be moved away: stay in memory.
    Debug::LogError(fmt::format(
        "PlayerPrefs: the store {} is damaged ({}) and could not be moved to {} ({}); starting with an "
        "empty store kept in memory only",
        store.file.string(), reason, aside.string(), ec.message()));
    store.file.clear();
    return;
  }
  Debug::LogError(fmt::format("PlayerPrefs: the store {} is damaged ({}); kept it as {} and started with an empty store",
                              store.file.string(), reason, aside.string()));
}

void ReadStore(Store& store) {
  store.values.clear();
  store.loaded = true;
  store.dirty = false;
  if (store.file.empty()) return;
  std::error_code ec;
  auto status = fs::status(store.file, ec);
  if (status.type() == fs::file_type::not_found) return;  // a first run
  std::string reason;
  if (ec) {
    reason = "cannot be read: " + ec.message();
  } else if (status.type() != fs::file_type::regular) {
    reason = "not a regular file";
  } else {
    std::ifstream in(store.file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || in.bad()) {
      reason = "cannot be read: " + ErrnoText();
    } else if (bytes.view().find_first_not_of(" \t\r\n") == std::string_view::npos) {
      // A store that was created but never filled (a full disk, a tool that truncated it) holds
      // nothing to lose, so it is an empty store rather than a damaged one.
      return;
    } else {
      try {
        store.values = Parse(bytes.str());
        return;
      } catch (const DamagedStore& e) {
        reason = e.what();
      } catch (const std::exception& e) {
        reason = e.what();
      }
    }
  }
  store.values.clear();
  SetAside(store, reason);
}

void ResolveLocation(Store& store) {
  if (!store.use_default_location) return;
  store.use_default_location = false;
  store.file = PlayerPrefs::DefaultPath();
}

Store& Loaded() {
  Store& store = S();
  if (!store.loaded) {
    ResolveLocation(store);
    ReadStore(store);
  }
  return store;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The temporary file sits in the store's own folder, so the rename never crosses file systems and
// readers see either the old store or the new one, never a mix.
bool WriteAtomically(const fs::path& file, const std::string& data, std::string& error) {
  fs::path dir = file.parent_path();
  std::error_code ec;
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) {
      error = "cannot create " + dir.string() + ": " + ec.message();
      return false;
    }
  }
  fs::path temp = file;
  temp += kTempSuffix;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  if (!ok) error = "cannot write " + temp.string() + ": " + ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = "cannot write " + temp.string() + ": " + ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = "cannot replace " + file.string() + ": " + ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lives in the folder: flush it too, or a power cut may bring back the old store.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void RunWriteJob(std::shared_ptr<WriteJob> job) { job->ok = WriteAtomically(job->file, job->bytes, job->error); }

void ReportFailedSave(const fs::path& file, const std::string& why) {
  Debug::LogError(fmt::format("PlayerPrefs: could not save the store to {}: {}", file.string(), why));
}

// Waits for the write under way, if any, and tells its failure: the values are still in memory,
// so a failed write of the store's own file stays due.
void FinishWrite(Store& store) {
  if (!store.job) return;
  store.writer.Join();
  std::shared_ptr<WriteJob> job = std::move(store.job);
  if (job->ok) return;
  ReportFailedSave(job->file, job->error);
  if (job->file == store.file) store.dirty = store.failed = true;
}

// The store as its file holds it; empty, after an error line, when it cannot be made so.
std::optional<std::string> Snapshot(Store& store) {
  store.last_write = std::chrono::steady_clock::now();
  store.written = true;
  store.dirty = false;
  store.failed = false;
  try {
    return Serialise(store);
  } catch (const std::exception& e) {
    ReportFailedSave(store.file, e.what());
    store.dirty = store.failed = true;
    return std::nullopt;
  }
}

template <typename T>
const T* Find(std::string_view key) {
  Store& store = Loaded();
  auto it = store.values.find(key);
  if (it == store.values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

template <typename T>
void Put(std::string_view key, T value) {
  Store& store = Loaded();
  auto it = store.values.find(key);
  if (it == store.values.end())
    store.values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  store.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  if (!v) return defaultValue;
  // The file keeps such a value bit for bit, but no caller can use it: a NaN speed or an infinite
  // volume would spread through everything it touches.
  if (!std::isfinite(*v)) {
    Debug::LogWarning(fmt::format(kNotFiniteWarning, key));
    return defaultValue;
  }
  return *v;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& store = Loaded();
  return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& store = Loaded();
  if (auto it = store.values.find(key); it != store.values.end()) {
    store.values.erase(it);
    store.dirty = true;
  }
}

void PlayerPrefs::DeleteAll() {
  Store& store = Loaded();
  if (!store.values.empty()) store.dirty = true;
  store.values.clear();
}

void PlayerPrefs::Save() {
  Store& store = Loaded();
  // After the write under way, so that an older store never lands over this one.
  FinishWrite(store);
  if (store.file.empty()) return;
  // A failed write stays due, so a later frame's flush tries again once the retry interval has passed.
  std::optional<std::string> data = Snapshot(store);
  if (!data) return;
  std::string error;
  if (!WriteAtomically(store.file, *data, error)) {
    ReportFailedSave(store.file, error);
    store.dirty = store.failed = true;
  }
}

void PlayerPrefs::Flush() {
  Store& store = S();
  if (store.job) {
    if (store.writer.IsAlive()) return;
    FinishWrite(store);
  }
  if (!store.dirty || store.file.empty()) return;
  const auto wait = store.failed ? std::chrono::steady_clock::duration(kRetryInterval) : kFlushInterval;
  if (store.written && std::chrono::steady_clock::now() - store.last_write < wait) return;
  std::optional<std::string> data = Snapshot(store);
  if (!data) return;
  store.job = std::make_shared<WriteJob>();
  store.job->file = store.file;
  store.job->bytes = std::move(*data);
  store.writer = Thread::Start(RunWriteJob, store.job);
}

void PlayerPrefs::SetPath(const std::filesystem::path& file) {
  Store& store = S();
  FinishWrite(store);
  store.use_default_location = false;
  store.file = file;
  ReadStore(store);
}

std::filesystem::path PlayerPrefs::path() {
  Store& store = S();
  ResolveLocation(store);
  return store.file;
}

std::filesystem::path PlayerPrefs::DefaultPath() {
  if (const char* env = std::getenv("LANTERN_PREFS"); env && *env) return env;
  // Relative XDG folders are to be ignored, so a stray value cannot scatter stores around.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "lantern" / "prefs.json";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !*home) return {};
  return fs::path(home) / ".local" / "share" / "lantern" / "prefs.json";
}

void PlayerPrefs::Load() {
  Store& store = S();
  FinishWrite(store);
  ResolveLocation(store);
  ReadStore(store);
}

LANTERN_STATIC_RESET(PlayerPrefs) {
  Store& store = S();
  if (store.job) store.writer.Join();
  store.job.reset();
  store.values.clear();
  store.file.clear();
  store.use_default_location = false;
  store.loaded = true;
  store.dirty = false;
  store.written = false;
  store.failed = false;
}

}  // namespace engine
