#pragma once
// Opens every scene from black and blacks it out again before a load. The fade's state is
// class-wide so that any script can start a fade without a reference to the fader: writers set the
// direction and the speed together (StartFadeOut, StartFadeIn). The scene's fader component only
// draws the fade texture over the screen and moves the opacity, once per GUI pass.
//
// Separate from the camera-based screen fader of the menus and sequences; the two share nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace progress {

class SceneTransitionFader : public engine::Behaviour {
  LANTERN_OBJECT(SceneTransitionFader, engine::Behaviour)

  static constexpr float kInitialSpeed = 0.3f;
  // The speed of almost every fade of the level flow.
  static constexpr float kFlowSpeed = 0.5f;
  static constexpr int kFadeIn = -1;
  static constexpr int kFadeOut = 1;

  // Opacity change per second of frame time, per GUI pass.
  static inline float fadeSpeed = kInitialSpeed;
  // 0 clear to 1 opaque.
  static inline float alpha = 1.0f;
  // kFadeIn or kFadeOut; nothing stores another value. The scene scripts' fadeDir.
  static inline int fadeDirection = kFadeIn;

  static constexpr const char* kPlainBlackName = "Plain black";

  // Stretched over the whole screen; unset, the build's plain opaque black.
  engine::Ref<engine::Texture> fadeTexture;
  // Lower depths draw on top.
  int drawDepth = -1000;

  // The writers' pair: direction and speed at once.
  static void StartFadeOut(float speed);
  static void StartFadeIn(float speed);

  // Direction only: the speed stays what the last writer stored.
  void FadeIn();
  void FadeOut();

  // Opaque and fading in at the current speed, so a scene loaded after a fade out at 0.5 clears at 0.5.
  void Start() override;
  // Draws also when fully clear or fully opaque.
  void OnGUI() override;

 private:
  // Made once and kept across scenes, like any texture asset; the engine's reset frees it.
  static engine::Texture* PlainBlack();
  static inline engine::Ref<engine::Texture> plain_black_;
};

// Starts a fade out at the flow's speed when its handler runs (by message or button).
class FadeOutTrigger : public engine::Behaviour {
  LANTERN_OBJECT(FadeOutTrigger, engine::Behaviour)

  void FadeOut();
};

}  // namespace progress
