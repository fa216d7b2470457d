// Touch play at its busiest: ten fingers on a touch UI of 40 registered controls (a stick, a look
// pad and 38 buttons of every mode over the 14 button names, in a grid over the screen), and after
// each frame's dispatch the player's queries: down, held and up of every button name and the four
// axes. The fingers move a little every frame, and lift and come down again every 30 frames, so
// that presses with their hit tests of every control are part of the mix. BM_TouchDispatchAndQueries
// times the dispatch of a frame's ten touches plus the queries alone (the frames around them run
// untimed); BM_TouchFrame whole frames; BM_IdleTouchUiFrame the same UI without touches.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/PlayerEventHub.h"
#include "player/InputBindings.h"
#include "touch_hud/TouchButton.h"
#include "touch_hud/TouchInputBindings.h"
#include "touch_hud/TouchLookPad.h"
#include "touch_hud/TouchStick.h"
#include "touch_hud/TouchUiRoot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using player::InputBindings;

constexpr int kColumns = 8;
constexpr int kRows = 5;  // 40 cells, one control each
constexpr int kFingers = 10;
constexpr int kFramesPerTouch = 30;
// The touch UI camera shows x ±4/3, y ±1 on 1024 × 768.
constexpr float kHalfWidth = 4.0f / 3.0f;

struct TouchUi {
  touch_hud::TouchInputBindings* bindings = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<std::string> buttons;
  // Where each finger rests, in pixels: the centres of ten cells spread over the grid.
  std::vector<Vector2> fingers;
};

Vector2 CellCentre(int column, int row) {
  const float w = 2 * kHalfWidth / kColumns, h = 2.0f / kRows;
  return Vector2(-kHalfWidth + w * (static_cast<float>(column) + 0.5f), -1 + h * (static_cast<float>(row) + 0.5f));
}

GameObject* Cell(GameObject* ui, const char* name, int column, int row) {
  auto* object = GameObject::Create(name);
  object->transform()->SetParent(ui->transform(), false);
  const Vector2 c = CellCentre(column, row);
  object->transform()->SetPosition(Vector3(c.x, c.y, 1));
  object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2 * kHalfWidth / kColumns, 2.0f / kRows, 0.1f));
  return object;
}

TouchUi Build() {
  engine::Statics::ResetAll();
  engine::Screen::SetResolution(1024, 768, true);
  TouchUi out;
  out.bindings = GameObject::Create("TouchBindings")->AddComponent<touch_hud::TouchInputBindings>();
  GameObject::Create("Player")->AddComponent<framework::PlayerEventHub>();

  auto* ui = GameObject::Create("TouchUi");
  ui->SetActive(false);
  out.camera = ui->AddComponent<engine::Camera>();
  out.camera->SetOrthographic(true);
  out.camera->SetOrthographicSize(1);
  out.camera->SetNearClipPlane(-1);
  ui->AddComponent<touch_hud::TouchUiRoot>();

  out.buttons = out.bindings->buttonNames;
  int made = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column, ++made) {
      GameObject* cell = Cell(ui, "Control", column, row);
      if (made == 0) {
        auto* stick = cell->AddComponent<touch_hud::TouchStick>();
        auto* knob = GameObject::Create("Knob");
        auto* base = GameObject::Create("Base");
        base->transform()->SetParent(cell->transform(), false);
        knob->transform()->SetParent(base->transform(), false);
        knob->transform()->SetLocalScale(Vector3(0.1f, 0.1f, 1));
        knob->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 0.1f));
        knob->AddComponent<engine::SpriteRenderer>();
        stick->knob = knob->transform();
        stick->ring = knob->transform();
      } else if (made == kColumns * kRows - 1) {
        cell->AddComponent<touch_hud::TouchLookPad>();
      } else {
        auto* button = cell->AddComponent<touch_hud::TouchButton>();
        button->buttonName = out.buttons[static_cast<size_t>(made) % out.buttons.size()];
        button->buttonMode = made % 5;
      }
    }
  ui->SetActive(true);
  engine::Application::Step();
  for (int i = 0; i < kFingers; ++i) {
    const int cell = (i * 13) % (kColumns * kRows);  // the stick and the look pad among them
    const Vector2 c = CellCentre(cell % kColumns, cell / kColumns);
    const Vector3 p = out.camera->WorldToScreenPoint(Vector3(c.x, c.y, 1));
    out.fingers.emplace_back(p.x, p.y);
  }
  return out;
}

// Each finger a few pixels off its rest point, on a small circle by frame.
Vector2 Wobble(const Vector2& rest, int frame, int finger) {
  const float a = 0.3f * static_cast<float>(frame + finger);
  return rest + Vector2(6 * std::cos(a), 6 * std::sin(a));
}

void Touch(const TouchUi& ui, int frame) {
  engine::InputSource& source = engine::Input::source();
  const int phase = frame % kFramesPerTouch;
  for (int i = 0; i < kFingers; ++i) {
    const Vector2 at = Wobble(ui.fingers[static_cast<size_t>(i)], frame, i);
    if (phase == 0)
      source.BeginTouch(i, at);
    else if (phase == kFramesPerTouch - 1)
      source.EndTouch(i, at);
    else
      source.MoveTouch(i, at);
  }
}

void Queries(const TouchUi& ui) {
  int answers = 0;
  for (const std::string& name : ui.buttons)
    answers += InputBindings::GetButtonDown(name) + InputBindings::GetButton(name) + InputBindings::GetButtonUp(name);
  float axes = 0;
  for (const char* axis : {InputBindings::kHorizontal, InputBindings::kVertical, InputBindings::kMouseX, InputBindings::kMouseY})
    axes += InputBindings::GetAxisRaw(axis);
  benchmark::DoNotOptimize(answers);
  benchmark::DoNotOptimize(axes);
}

// Time is per frame; items are touches, so items_per_second is the rate of touches handled.
void CountTouches(benchmark::State& state) { state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFingers); }

void BM_TouchDispatchAndQueries(benchmark::State& state) {
  const TouchUi ui = Build();
  // Frames run untimed around the timed part; the bindings' own dispatch is switched off so that
  // each frame's touches are dispatched once, here.
  ui.bindings->SetEnabled(false);
  int frame = 0;
  for (auto _ : state) {
    Touch(ui, frame++);
    engine::Application::Step();
    const auto start = std::chrono::steady_clock::now();
    ui.bindings->DispatchTouches();
    Queries(ui);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  CountTouches(state);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_TouchDispatchAndQueries)->UseManualTime();

void BM_TouchFrame(benchmark::State& state) {
  const TouchUi ui = Build();
  int frame = 0;
  for (auto _ : state) {
    Touch(ui, frame++);
    engine::Application::Step();
    Queries(ui);
  }
  CountTouches(state);
  engine::Statics::ResetAll();
}
BENCHMARK(BM_TouchFrame);

void BM_IdleTouchUiFrame(benchmark::State& state) {
  const TouchUi ui = Build();
  for (auto _ : state) {
    engine::Application::Step();
    Queries(ui);
  }
  engine::Statics::ResetAll();
}
BENCHMARK(BM_IdleTouchUiFrame);

}  // namespace
