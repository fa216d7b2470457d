#pragma once
// The quality panel of the menus: four pages, an extra panel, and one handler per quality setting
// that sets the engine's level (with the expensive changes), stores the setting and clicks.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace progress {

class QualityMenu : public engine::Behaviour {
  LANTERN_OBJECT(QualityMenu, engine::Behaviour)

  engine::Ref<engine::GameObject> pageFirst;
  engine::Ref<engine::GameObject> pageSecond;
  engine::Ref<engine::GameObject> pageThird;
  engine::Ref<engine::GameObject> pageFourth;
  engine::Ref<engine::AudioClip> pageClip;
  engine::Ref<engine::AudioClip> homeClip;
  engine::Ref<engine::AudioClip> qualityClip;
  // Any component of the object whose AudioSource plays the clicks.
  engine::Ref<engine::Component> clickSource;
  engine::Ref<engine::GameObject> extraPanel;
  engine::Ref<engine::GameObject> subPanel;

  // Runs when the panel starts: the first page, without a click.
  void Start() override { ShowHome(); }

  void ShowHome();
  void ShowFirstPage();
  void ShowSecondPage();
  // Also closes the sub-panel, first.
  void ShowThirdPage();
  void ShowFourthPage();
  void ShowExtra();
  void SelectQuality1() { SelectQuality(1); }
  void SelectQuality2() { SelectQuality(2); }
  void SelectQuality3() { SelectQuality(3); }
  void SelectQuality4() { SelectQuality(4); }

 private:
  // Level first, then the key, then the click: a missing click source leaves the setting applied.
  void SelectQuality(int setting);
};

}  // namespace progress
