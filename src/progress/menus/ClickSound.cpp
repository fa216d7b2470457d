/*
 * Goes from the given component to its object, finds the audio source there and plays the clip
 * once at the given volume.
 */
#include "progress/menus/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

#include <fmt/core.h>

namespace progress {

void ClickSound::Play(const engine::Ref<engine::Component>& source, const engine::Ref<engine::AudioClip>& clip,
                      float volume) {
  // Looked up on each call, so the caller need not hold the source itself.
  auto* audio = source->gameObject()->GetComponent<engine::AudioSource>();
  if (audio == nullptr)
    throw engine::NullReferenceException(fmt::format("{} has no AudioSource to play a click", source->gameObject()->ToString()));
  audio->PlayOneShot(clip.get(), volume);
}

}  // namespace progress
