#include "progress/menus/DeviceResolutionSetter.h"

#include "engine/core/Application.h"
#include "engine/core/Device.h"

namespace progress {

namespace {

struct DeviceResolution {
  int generation;
  int width;
  int height;
};
// Grouped by device class: phones of one screen size, then tablets.
constexpr DeviceResolution kResolutions[] = {
    {13, 960, 540},   {17, 960, 540},   {18, 1136, 640},  {29, 1136, 640},  {21, 1334, 750},
    {22, 1334, 750},  {25, 1334, 750},  {26, 1334, 750},  {10, 768, 576},   {12, 1024, 768},
    {16, 1024, 768},  {20, 1024, 768},  {23, 1024, 768},  {19, 1280, 960},  {24, 1400, 1050},
    {27, 1400, 1050}, {28, 1400, 1050}, {30, 1400, 1050},
};

}  // namespace

void DeviceResolutionSetter::Start() {
  const int generation = static_cast<int>(engine::Device::generation());
  for (const DeviceResolution& row : kResolutions) {
    if (row.generation != generation) continue;
    // The screen here has no refresh rate to ask for; the devices run at 60 Hz.
    engine::Screen::SetResolution(row.width, row.height, true);
    return;
  }
}

LANTERN_REGISTER(DeviceResolutionSetter) {}

}  // namespace progress
