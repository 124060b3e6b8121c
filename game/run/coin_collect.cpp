#include "game/run/coin_collect.h"

#include "engine/audio/sound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/graphics/blob_shadow.h"
#include "game/run/base_class.h"
#include "game/run/level_manager.h"
#include "game/run/sound_cues.h"

void CoinCollect::Awake() {
    // Scene data may name an effect, but the coin's own one is what flies with it.
    if (auto* found = gameObject().GetComponentInChildren<engine::ParticleSystem>(true)) ps = found;
}

void CoinCollect::Update() {
    transform().Rotate({0, rotationSpeed * engine::Time::deltaTime(), 0});
}

void CoinCollect::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(BaseClass::PLAYER)) PlayCoin();
}

void CoinCollect::PlayCoin() {
    // The coin's collider stays on in flight; a second touch must not credit it twice.
    if (flying_) return;
    LevelManager* director = LevelManager::Instance.get();
    engine::Transform* counter = director ? director->coinTarget.get() : nullptr;
    if (!counter) {
        engine::Log::Error("Coin '" + gameObject().name() +
                           "' cannot fly: the level has no coin target");
        return;
    }
    flying_ = true;
    engine::Sound::Play(SoundCue::kCoinTouch, *this);
    transform().SetParent(counter, true);
    // On its way to the counter it is over no ground: its spot would stay behind on the track.
    if (auto* shadow = GetComponent<engine::BlobShadow>()) shadow->SetEnabled(false);
    if (engine::ParticleSystem* effect = ps.get()) effect->Play();
    Animate();
    rotationSpeed = kFlyingRotationSpeed;
}

void CoinCollect::Animate() {
    engine::Transform& t = transform();
    engine::DOScale(t, targetScale, duration);
    // Only the move tween reports completion; the scale tween has the same duration. The callback
    // keeps a plain pointer to this coin, so the coin has to exist until the flight ends.
    engine::DOLocalMove(t, {0, 0, 0}, duration).OnComplete([this] { Arrive(); });
}

void CoinCollect::Arrive() {
    engine::Sound::Play(SoundCue::kCoinArrive, *this);
    // Looked up afresh, since the level manager seen at the start of the flight may be gone by
    // now; the coin is then removed without a credit.
    if (LevelManager* director = LevelManager::Instance.get()) director->AddCoin(1, true);
    engine::Destroy(gameObject());
}
