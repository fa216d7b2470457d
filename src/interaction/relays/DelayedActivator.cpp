/*
 * Start hands the wait to a coroutine, which turns the fader and then raises `ready`. Update polls
 * that flag first and the fader's alpha second, so the load needs both the delay and the finished
 * fade.
 */
#include "interaction/relays/DelayedActivator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "interaction/Required.h"
#include "progress/levels/ScreenFader.h"

namespace interaction {

using progress::ScreenFader;

void DelayedActivator::Start() {
  // Clears whatever the registered field held, so Update cannot act before the wait is over.
  ready = false;
  StartCoroutine(kWaitRoutine, engine::Value(delay));
}

engine::Coroutine DelayedActivator::WaitAndFade(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Required(GetComponent<ScreenFader>()).fadeDirection = ScreenFader::kFadeOut;
  ready = true;
}

void DelayedActivator::Update() {
  if (!ready) return;
  const ScreenFader* fader = GetComponent<ScreenFader>();
  if (fader != nullptr && fader->alpha >= 1) engine::Application::LoadLevel(sceneName);
}

LANTERN_REGISTER(DelayedActivator) {
  LANTERN_FIELD(sceneName);
  LANTERN_FIELD(delay);
  LANTERN_FIELD(ready);
  LANTERN_CALLABLE(WaitAndFade);
}

}  // namespace interaction
