// The item inventory's hot paths. A shot: the weapon's SpendAmmo attempt through the player's hub,
// answered by the player inventory holding 20 kinds, each the item of one of the player's 20
// weapons; 10,000 shots a run. A lookup by kind right after a change, which rebuilds the kind
// index, against the same lookup with the index standing.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ScriptableObject.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/items/ItemDefinition.h"
#include "gameplay/items/ItemIdentity.h"
#include "gameplay/items/PlayerItemInventory.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/WeaponSelector.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace item_bench {

constexpr int kKinds = 20;
constexpr int kShots = 10000;

using engine::ScriptableObject;
using gameplay::ItemDefinition;
using gameplay::UnitDefinition;
using gameplay::UnitHolderDefinition;

// A holder kind of no limit, loaded with its own unit kind.
UnitHolderDefinition* HolderKind(int i) {
  auto* unit = ScriptableObject::CreateInstance<UnitDefinition>();
  unit->SetName("round" + std::to_string(i));
  auto* holder = ScriptableObject::CreateInstance<UnitHolderDefinition>();
  holder->SetName("gun" + std::to_string(i));
  holder->UnitKind = unit;
  holder->Capacity = UnitHolderDefinition::kNoLimit;
  return holder;
}

struct ArmedPlayer {
  framework::FirstPersonEventHub* hub = nullptr;
  gameplay::PlayerItemInventory* inventory = nullptr;
  std::vector<UnitHolderDefinition*> kinds;
};

// The player holds all 20 kinds, each loaded with more units than any run spends, and wields the
// middle weapon.
ArmedPlayer MakeArmedPlayer() {
  ArmedPlayer armed;
  auto* player = engine::GameObject::Create("Player");
  player->SetActive(false);
  armed.hub = player->AddComponent<framework::FirstPersonEventHub>();
  for (int i = 0; i < kKinds; ++i) {
    armed.kinds.push_back(HolderKind(i));
    auto* weapon = engine::GameObject::Create("Weapon" + std::to_string(100 + i));
    weapon->transform()->SetParent(player->transform(), false);
    weapon->AddComponent<engine::MeshRenderer>();
    weapon->AddComponent<gameplay::HeldWeapon>();
    weapon->AddComponent<gameplay::ItemIdentity>()->Definition = armed.kinds.back();
  }
  player->AddComponent<gameplay::WeaponSelector>();
  armed.inventory = player->AddComponent<gameplay::PlayerItemInventory>();
  armed.inventory->WieldOnArrival.OnlyFirstArrival = false;
  armed.inventory->WieldOnArrival.WhenUnarmed = false;
  player->SetActive(true);
  for (UnitHolderDefinition* kind : armed.kinds) armed.inventory->TryAddUnitHolder(kind, INT32_MAX, 0);
  engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  armed.hub->SetWeapon->TryBeginWithArgument(kKinds / 2);
  engine::Application::StepSeconds(1);
  return armed;
}

void BM_SpendAmmoThroughTheHub(benchmark::State& state) {
  engine::Statics::ResetAll();
  ArmedPlayer armed = MakeArmedPlayer();
  framework::AttemptEvent& spend = *armed.hub->DepleteAmmo;
  int64_t spent = 0;
  for (auto _ : state) {
    for (int shot = 0; shot < kShots; ++shot) spent += spend.Try() ? 1 : 0;
  }
  benchmark::DoNotOptimize(spent);
  state.counters["refused"] = static_cast<double>(state.iterations() * kShots - spent);
  state.counters["loaded"] = armed.hub->CurrentWeaponAmmoCount->Get();
  state.SetItemsProcessed(state.iterations() * kShots);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_SpendAmmoThroughTheHub)->Unit(benchmark::kMicrosecond);

// A change (one plain item given and taken) before every lookup, or none.
void RunFindRecord(benchmark::State& state, bool changeFirst) {
  engine::Statics::ResetAll();
  ArmedPlayer armed = MakeArmedPlayer();
  auto* token = ScriptableObject::CreateInstance<ItemDefinition>();
  int i = 0;
  for (auto _ : state) {
    if (changeFirst) {
      armed.inventory->TryAddItem(token, 0);
      armed.inventory->TryTakeItem(token, 0);
    }
    benchmark::DoNotOptimize(armed.inventory->FindRecord(armed.kinds[static_cast<size_t>(i)]));
    i = (i + 1) % kKinds;
  }
  engine::Statics::ResetAll();
}

void BM_FindRecordAfterAChange(benchmark::State& state) { RunFindRecord(state, true); }
BENCHMARK(BM_FindRecordAfterAChange);

void BM_FindRecordWithTheIndexStanding(benchmark::State& state) { RunFindRecord(state, false); }
BENCHMARK(BM_FindRecordWithTheIndexStanding);

}  // namespace item_bench
