#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/core/NoiseInfo.h"
#include "kits/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class Graphic;
class Renderer;
} // namespace engine

namespace gloamwick {

class GameEntity;
class PrefabPool;

// A bubble of size s is drawn, and heard, at a uniform scale of s times this.
inline constexpr float kHintBubbleScale = 0.345f;

// A ring that grows out of a noise and fades: the noise made visible over the level.
class HintBubble : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> Visual;
    float Duration = 1.0f;
    int ScaleEase = 21; // OutCirc
    int FadeEase = 17;  // InExpo
    engine::Ref<GameEntity> Target;
    // The hearing area at size 1: a circle whose radius the spawner reads (its centre is the noise).
    engine::Ref<engine::CircleCollider2D> Area;
    engine::Color BaseColor;
    engine::Ref<engine::Renderer> Renderer;
    tweenkit::Tween ScaleTween;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
    // Shows the noise at the bubble's place (or hides it again at once when not animated).
    void Show(GameEntity* target, float size, bool animate);
    void ShowAnimated(float size);
    void Hide();

  private:
    void TakeRenderer();
    bool started_ = false;
};

// The same ring on the user interface.
class ScreenHintBubble : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> Visual;
    float Duration = 1.0f;
    int ScaleEase = 21;
    int FadeEase = 17;
    float ScreenOffsetX = 0.0f;
    float ScreenOffsetY = 0.0f;
    engine::Color BaseColor;
    engine::Ref<engine::Graphic> Graphic;
    tweenkit::Tween ScaleTween;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;
    void Show(float size);
    void Hide();
};

// Makes every noise of the level heard and seen: the guards within its reach are told (whatever
// the pool of bubbles has to show), and a bubble from the pool shows it unless the mode hides them.
class HintSpawner : public engine::MonoBehaviour {
  public:
    // The parent tag of a noise target that never counts for the three-guards achievement.
    static constexpr const char* ExcludedTag = "NoCrowd";
    // The hearing radius at size 1 when the pool's bubble has no area of its own.
    static constexpr float DefaultHearingRadius = 1.0f;

    float DayExtra = 0.0f;
    float NightExtra = 1.0f;
    bool WorldBubblesHidden = false;
    engine::Ref<PrefabPool> Pool;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnNoiseWorld(engine::Object* source, NoiseInfo noise);
    void OnNoiseScreen(engine::Object* source, NoiseInfo noise);
    void OnSceneLoaded();

    // Tells each guard within `radius` (world units) of `at` about the target; how many were told.
    static int AlertGuards(engine::Vector2 at, float radius, GameEntity* target);
    // The world bubble's size for a noise: its radius plus the day's or the night's extra.
    float WorldSize(float radius) const;
    // How far from a noise of this radius the guards hear it (world units).
    float HearingReach(float radius) const;

  private:
    float HearingRadius() const;
    engine::GameObject* TakeFromPool() const;
    bool subscribed_ = false;
};

} // namespace gloamwick
