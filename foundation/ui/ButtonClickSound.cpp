/*
 * Plays one fixed sound from a static method, so code without a ButtonClickSound component can
 * make the same press sound.
 */
#include "foundation/ui/ButtonClickSound.hpp"

#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/global/Services.hpp"

void ButtonClickSound::OnPointerDown(engine::PointerEventData&) { PlayPress(); }

void ButtonClickSound::PlayPress() {
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("button-press");
}
