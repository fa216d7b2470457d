/*
 * Both calls go straight to the preferences store and keep no copy of their own here.
 */
#include "progress/saved/SaveFlags.h"

#include "engine/prefs/PlayerPrefs.h"

namespace progress {

bool SaveFlags::GetBool(std::string_view key) { return engine::PlayerPrefs::GetInt(key) == 1; }

void SaveFlags::SetBool(std::string_view key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace progress
