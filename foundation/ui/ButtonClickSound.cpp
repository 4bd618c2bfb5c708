#include "foundation/ui/ButtonClickSound.hpp"

#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/global/Global.hpp"

void ButtonClickSound::OnPointerDown(engine::PointerEventData&) { PlayPress(); }

void ButtonClickSound::PlayPress() {
  if (!G::O) return;
  if (SimpleAudioManager* audio = G::O->SimpleAudioManager.Get()) audio->PlayOneShot("button-press");
}
