#pragma once
// The preferences store: everything the game keeps between runs, a flat map from text keys to one
// int, float or text each. Values live in memory and reach the disk on Save, when the application
// quits, and at the end of any frame in which they changed (Flush, at most once every 50 ms of real
// time), as one JSON file replaced atomically, so a crash never leaves half a store, and what the
// game has told the player it kept is on disk a tenth of a second later.
//
// Where the file lives:
//   - SetPath(file): the command line's `--prefs FILE`; an empty path means memory only.
//   - otherwise DefaultPath(): $LANTERN_PREFS, else $XDG_DATA_HOME/lantern/prefs.json, else
//     ~/.local/share/lantern/prefs.json. Missing folders are created on Save.
// The engine's static reset (every test's set-up) empties the store and detaches it from any file,
// so tests run on a memory-only store and never touch the user's folder unless they call SetPath.
//
// A store file that cannot be read or parsed is renamed aside (prefs.json.damaged-1, -2, …; never
// deleted), one error line names both paths, and the game goes on with an empty store.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  // A missing key, or a key holding another kind of value, gives the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Setting a key replaces its value whatever kind it held.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the whole store to its file (nothing to do for a memory-only store). A failure is one
  // error line; the values stay in memory.
  static void Save();
  // Saves when the store changed since it was last written and 50 ms of real time have passed
  // since then (a second after a write that failed); the frame's end calls it, so progress
  // reaches the disk as it is made. The frame does not wait for the disk: the store is written by
  // a worker, one write at a time, and a failure is told at a later flush (or save, or SetPath).
  // Save, SetPath and Load first wait for a write under way.
  static void Flush();

  // Drops what is in memory and reads the store from `file` (empty: memory only, no file).
  static void SetPath(const std::filesystem::path& file);
  // The file the store reads and writes; empty for a memory-only store.
  static std::filesystem::path path();
  // The user's store file, from the environment (see above).
  static std::filesystem::path DefaultPath();

  // Drops what is in memory and reads the file again. Access loads lazily; this is for callers that
  // want the read (and any error line) to happen at a known moment.
  static void Load();
};

}  // namespace engine
