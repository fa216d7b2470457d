#pragma once
// Shows a hint picture in the shared hint image when the player walks into the trigger: placed,
// scaled and tinted as set, swapped for a second picture after a delay, optionally only once per
// saved game. The picture is not hidden again by this component.

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/math/Color.h"

#include <string>

namespace progress {

class HintImageTrigger : public engine::Behaviour {
  LANTERN_OBJECT(HintImageTrigger, engine::Behaviour)

  // The scene's shared hint image object.
  static constexpr const char* kHintObjectName = "HintImage";
  static constexpr const char* kSwapRoutineName = "SwapRoutine";
  static constexpr float kDepth = 0.3f;

  engine::Ref<engine::Sprite> firstSprite;
  engine::Ref<engine::Sprite> secondSprite;
  float positionX = 0.0f;
  float positionY = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  engine::Color tint = engine::Color::white();
  engine::Ref<engine::AudioClip> sound;
  bool disableOwnCollider = false;
  float swapDelay = 0.0f;
  bool saveShown = false;
  std::string shownFlagKey;
  engine::Ref<engine::GameObject> hintObject;
  engine::Ref<engine::Image> hintImage;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  engine::Coroutine SwapRoutine();
};

}  // namespace progress
