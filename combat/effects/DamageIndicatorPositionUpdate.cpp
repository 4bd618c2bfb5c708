/*
 * Makes a floating number rise, fade and face the camera until it removes itself. Awake sets full
 * opacity, finds the camera and listens for the game start, when the camera is looked up again.
 * Each Update then moves the number, derives its opacity from the elapsed time and writes it to
 * the label. SetExp turns the number into the longer-lasting experience variant.
 */
#include "combat/effects/DamageIndicatorPositionUpdate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/view/Camera.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Services.hpp"

namespace {

// Label colours are 8 bits a channel: the opacity the label keeps.
float EightBit(float value) { return std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f; }

}  // namespace

void DamageIndicatorPositionUpdate::Awake() {
  alpha = 1.0f;
  gameCamera = engine::Camera::main(gameObject().engine());
  FaceCamera();
  if (!(duration > 0.0f))
    engine::Log::Warning("DamageIndicatorPositionUpdate " + gameObject().name() + ": duration " +
                         std::to_string(duration) + " is not above 0; the number goes at once");
  if (EventsServer* bus = Services::EventsServer())
    bus->AddListener<HeroEvent>(this, &DamageIndicatorPositionUpdate::OnGameStarted);
}

// Takes back the listener added in Awake, so the bus does not call a destroyed number.
void DamageIndicatorPositionUpdate::OnDestroy() {
  // Quietly: the bus may have gone first when a whole scene goes.
  if (EventsServer* bus = Services::Peek(&Global::EventsServer))
    bus->RemoveListener<HeroEvent>(this, &DamageIndicatorPositionUpdate::OnGameStarted);
}

void DamageIndicatorPositionUpdate::OnGameStarted(std::shared_ptr<HeroEvent> ev) {
  if (ev && ev->status == HeroEvent::Status::Ready) gameCamera = engine::Camera::main(gameObject().engine());
}

void DamageIndicatorPositionUpdate::Update() {
  engine::GameObject& go = gameObject();
  // Tested before the fade, so a number that reaches 0 is destroyed one Update later. With a
  // duration of 0 or less that is the second Update.
  if (alpha <= 0.0f) {
    go.engine().Destroy(&go);
    return;
  }
  const float dt = go.engine().time().deltaTime;
  engine::Transform& t = go.transform();
  t.SetPosition(t.position() + engine::kUp * (scroll * dt));
  // A change of alpha or duration from outside restarts the fade from the present opacity. With
  // duration 2, after 0.5 s alpha is 0.75; if duration then becomes 6, another 0.6 s brings it to
  // 0.65.
  if (alpha != lastAlpha_ || duration != lastDuration_) {
    fadeFrom_ = alpha;
    fadeTime_ = 0.0;
  }
  fadeTime_ += dt;
  // Computed from the start of the fade, not lowered frame by frame, so the 8-bit rounding of the
  // label never feeds back into it.
  alpha = duration > 0.0f ? static_cast<float>(fadeFrom_ - fadeTime_ / duration) : 0.0f;
  lastAlpha_ = alpha;
  lastDuration_ = duration;
  if (engine::TextMesh* label = damage.Get()) label->color.a = EightBit(alpha);
  FaceCamera();
}

// Multiplies the current duration, so a second call would make it nine times as long. The opacity
// of 1 set on the label lasts until the next Update writes alpha over it.
void DamageIndicatorPositionUpdate::SetExp() {
  duration *= 3.0f;
  if (engine::TextMesh* label = damage.Get()) {
    label->color = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    if (auto* clip = label->gameObject().GetComponent<engine::Animator>()) clip->SetFloat("SpeedMultiplier", 0.2f);
  }
  gameObject().transform().SetLocalScale(glm::vec3(0.5f));
}

void DamageIndicatorPositionUpdate::FaceCamera() {
  engine::Camera* camera = gameCamera.Get();
  if (!camera) return;
  engine::Transform& t = gameObject().transform();
  // Repeated every frame because both the number and the camera may move; the present rotation is
  // handed over for when the two coincide.
  t.SetRotation(engine::LookRotation(camera->gameObject().transform().position() - t.position(), engine::kUp, t.rotation()));
}
