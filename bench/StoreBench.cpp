// The saved-state store's writing: one atomic write of a store the size of the demo's (40 keys of
// each kind, its texts a little longer than the demo's), temporary file, flush to disk and rename
// included, as Save makes it (when the game quits) and as the frame's end has a worker make it
// (then the frame itself only makes the store into text).

#include "engine/core/Statics.h"
#include "engine/prefs/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

void BM_StoreWriteOfADemoSizedStore(benchmark::State& state) {
  engine::Statics::ResetAll();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lantern-store-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  engine::PlayerPrefs::SetPath(folder / "prefs.json");
  for (int k = 0; k < 40; ++k) {
    engine::PlayerPrefs::SetInt("Int" + std::to_string(k), k);
    engine::PlayerPrefs::SetFloat("Float" + std::to_string(k), static_cast<float>(k) * 0.25f);
    engine::PlayerPrefs::SetString("Text" + std::to_string(k), "Brass Key;Matches;Spare Battery");
  }
  int frame = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::SetInt("Frame", ++frame);
    engine::PlayerPrefs::Save();
  }
  engine::Statics::ResetAll();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreWriteOfADemoSizedStore)->Unit(benchmark::kMicrosecond);

}  // namespace
