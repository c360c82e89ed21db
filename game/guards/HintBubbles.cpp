/*
 * Shows a growing, fading bubble where a noise is made and tells the guards nearby about it.
 * HintSpawner puts two handlers on the same noise event; each takes an object from the pool and
 * shows it if it carries that handler's kind of bubble. The world handler also alerts the guards,
 * before it asks for a bubble and whether or not it gets one. Place and Grow hold the steps both
 * kinds share, and a shown bubble switches itself off when its scale tween completes.
 */
#include "game/guards/HintBubbles.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IDayNightClock.h"
#include "game/core/PersistentService.h"
#include "game/core/PrefabPool.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/PlayerAchievements.h"
#include "game/guards/EnemyManager.h"
#include "game/guards/GuardController.h"
#include "kits/tween/Shortcuts.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(HintBubble, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(HintBubble, Hide);
}
GLOAMWICK_CLASS(ScreenHintBubble, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(ScreenHintBubble, Hide);
}
GLOAMWICK_CLASS(HintSpawner, engine::MonoBehaviour) {}

namespace {

engine::Color Transparent(engine::Color c) {
    c.a = 0.0f;
    return c;
}

// The registered clock service is asked first, then the scene is searched. With no clock at all it
// counts as night.
bool IsDay() {
    IDayNightClock* clock = PersistentService<IDayNightClock>();
    if (clock == nullptr) clock = engine::Object::FindObjectOfType<IDayNightClock>();
    return clock != nullptr && clock->IsDaytime();
}

// Where a noise is made: its source's place, or its entity's when the source is no component.
engine::Vector2 NoisePlace(engine::Object* source, const NoiseInfo& noise) {
    if (auto* component = dynamic_cast<engine::Component*>(source)) {
        const engine::Vector3 p = component->transform()->position();
        return {p.x, p.y};
    }
    if (noise.Entity != nullptr) {
        const engine::Vector3 p = noise.Entity->GetPosition();
        return {p.x, p.y};
    }
    return {};
}

// The grow animation both bubbles play: from nothing to the size, then `hide`; it runs on while the
// game is paused.
template <class B> tweenkit::Tween Grow(B& bubble, engine::Transform* picture, float size) {
    // If the bubble is shown again while it still grows, the old tween's completion would hide the
    // new showing halfway. Callers store the returned tween in ScaleTween so that this call can
    // reach it.
    bubble.ScaleTween.Kill();
    picture->SetLocalScale(engine::Vector3::zero());
    tweenkit::Tween tween = tweenkit::DOScale(picture, size * kHintBubbleScale, bubble.Duration);
    tween.SetEase(tweenkit::EaseFromInt(bubble.ScaleEase))
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<B>(&bubble)] {
            if (self) self->Hide();
        });
    return tween;
}

// A bubble copy from the pool on the noise's source, switched on; nullptr without one of kind B.
template <class B> B* Place(engine::GameObject* copy, engine::Object* source) {
    B* bubble = copy != nullptr ? copy->GetComponent<B>() : nullptr;
    // This test comes before any change, so a copy without kind B is neither moved nor switched
    // on.
    if (bubble == nullptr) return nullptr;
    if (auto* component = dynamic_cast<engine::Component*>(source))
        copy->transform()->SetParent(component->transform());
    // Zero means the source's own place because the parent was set just before; in the other order
    // the copy could land elsewhere. When the source is no component, the copy sits at the origin
    // of the parent it already had.
    copy->transform()->SetLocalPosition(engine::Vector3::zero());
    copy->SetActive(true);
    return bubble;
}

} // namespace

// ---- the world bubble -------------------------------------------------------------------------

void HintBubble::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Visual", Visual);
    visitor.Field("Duration", Duration);
    visitor.Field("ScaleEase", ScaleEase);
    visitor.Field("FadeEase", FadeEase);
    visitor.Field("Area", Area);
}

void HintBubble::TakeRenderer() {
    // Runs once, from Start or from the first animated Show, whichever comes first. A bubble can
    // be shown right after it is switched on, before its Start; without the flag, Start would then
    // take a half-faded colour for BaseColor and blank the picture in mid-animation.
    if (started_) return;
    started_ = true;
    if (!Visual) return;
    Renderer = Visual->GetComponent<engine::Renderer>();
    if (!Renderer) return;
    std::shared_ptr<engine::Material> material = Renderer->material();
    if (!material) return;
    BaseColor = material->color();
    material->SetColor(Transparent(BaseColor));
}

void HintBubble::Start() {
    TakeRenderer();
}

void HintBubble::Show(GameEntity* target, float size, bool animate) {
    Target = target;
    // The collider takes its full size at once, while the picture grows to the same scale over
    // Duration. This happens even when the bubble is not animated and is switched off right after.
    if (Area) Area->transform()->SetLocalScale(engine::Vector3::one() * (size * kHintBubbleScale));
    if (animate)
        ShowAnimated(size);
    else
        Hide();
}

void HintBubble::ShowAnimated(float size) {
    TakeRenderer();
    if (!Visual) return;
    ScaleTween = Grow(*this, Visual->transform(), size);
    if (Renderer) {
        if (std::shared_ptr<engine::Material> material = Renderer->material()) {
            // The colour has to be restored for each showing, since TakeRenderer and every
            // finished fade leave it at alpha 0. Fade and growth share Duration, so the picture
            // vanishes as it reaches full size.
            material->SetColor(BaseColor);
            tweenkit::DOFade(material.get(), 0.0f, Duration)
                .SetEase(tweenkit::EaseFromInt(FadeEase))
                .SetUpdate(true);
        }
    }
}

void HintBubble::Hide() {
    gameObject()->SetActive(false);
}

// ---- the screen bubble ------------------------------------------------------------------------

void ScreenHintBubble::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Visual", Visual);
    visitor.Field("Duration", Duration);
    visitor.Field("ScaleEase", ScaleEase);
    visitor.Field("FadeEase", FadeEase);
    visitor.Field("ScreenOffsetX", ScreenOffsetX);
    visitor.Field("ScreenOffsetY", ScreenOffsetY);
}

void ScreenHintBubble::Start() {
    if (!Visual) return;
    engine::Transform* picture = Visual->transform();
    // The offsets are shares of the screen, added to the position once: a ScreenOffsetX of 0.1 on
    // a screen 1920 wide adds 192 to x.
    picture->SetPosition(picture->position() +
                         engine::Vector3(ScreenOffsetX * static_cast<float>(engine::Screen::width()),
                                         ScreenOffsetY * static_cast<float>(engine::Screen::height()), 0.0f));
    Graphic = Visual->GetComponent<engine::Graphic>();
    if (!Graphic) return;
    BaseColor = Graphic->color();
    Graphic->SetColor(Transparent(BaseColor));
}

void ScreenHintBubble::Show(float size) {
    if (!Visual) return;
    ScaleTween = Grow(*this, Visual->transform(), size);
    if (Graphic) {
        Graphic->SetColor(BaseColor);
        tweenkit::DOFade(Graphic.get(), 0.0f, Duration)
            .SetEase(tweenkit::EaseFromInt(FadeEase))
            .SetUpdate(true);
    }
}

void ScreenHintBubble::Hide() {
    gameObject()->SetActive(false);
}

// ---- the spawner ------------------------------------------------------------------------------

void HintSpawner::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("DayExtra", DayExtra);
    visitor.Field("NightExtra", NightExtra);
}

void HintSpawner::Start() {
    // Both noise handlers draw on this one pool, so the components on its objects decide which
    // handler has something to show.
    Pool = GetComponentInChildren<PrefabPool>();
}

void HintSpawner::OnEnable() {
    // The flag keeps the handlers from being added twice; OnDisable clears it, so the next enable
    // subscribes again.
    if (subscribed_) return;
    subscribed_ = true;
    GameEvents::add_NoiseMade({this, &HintSpawner::OnNoiseWorld});
    GameEvents::add_NoiseMade({this, &HintSpawner::OnNoiseScreen});
    GameEvents::add_SceneLoaded({this, &HintSpawner::OnSceneLoaded});
}

void HintSpawner::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameEvents::remove_NoiseMade({this, &HintSpawner::OnNoiseWorld});
    GameEvents::remove_NoiseMade({this, &HintSpawner::OnNoiseScreen});
    GameEvents::remove_SceneLoaded({this, &HintSpawner::OnSceneLoaded});
}

void HintSpawner::OnSceneLoaded() {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the mode reads as 0 and the bubbles show. In the three modes below
    // just the picture is dropped: OnNoiseWorld still alerts the guards.
    const int mode = game != nullptr ? game->Mode : 0;
    WorldBubblesHidden = mode == 9 || mode == 10 || mode == 15;
}

float HintSpawner::WorldSize(float radius) const {
    // The time of day is asked on each call, so a change applies from the next noise on. With a
    // DayExtra of 1, a radius of 2 gives 3 by day.
    return (IsDay() ? DayExtra : NightExtra) + radius;
}

float HintSpawner::HearingReach(float radius) const {
    // Follows the scaling that HintBubble::Show gives its collider, so guards are told within the
    // circle an unscaled bubble would span. A collider radius of 0.5 and a world size of 4 give 2
    // times kHintBubbleScale.
    return HearingRadius() * WorldSize(radius) * kHintBubbleScale;
}

engine::GameObject* HintSpawner::TakeFromPool() const {
    return Pool ? Pool->Get() : nullptr;
}

float HintSpawner::HearingRadius() const {
    // The radius is read from the prefab, so no copy has to be taken from the pool; a missing
    // pool, prefab, bubble or collider leads to the default.
    if (Pool && Pool->Prefab)
        if (const HintBubble* bubble = Pool->Prefab->GetComponent<HintBubble>();
            bubble != nullptr && bubble->Area)
            return bubble->Area->radius();
    return DefaultHearingRadius;
}

int HintSpawner::AlertGuards(engine::Vector2 at, float radius, GameEntity* target) {
    const EnemyManager* enemies = EnemyManager::Instance();
    if (enemies == nullptr) return 0;
    int told = 0;
    for (const auto& guard : enemies->AllGuards) {
        if (!guard) continue;
        const engine::Vector3 p = guard->Position();
        // The distance is measured in the plane, and a guard exactly at the radius is still told.
        if ((engine::Vector2(p.x, p.y) - at).magnitude() > radius) continue;
        if (GuardController* controller = guard->GetComponent<GuardController>())
            controller->OfferTarget(target);
        // Counts each guard in reach, even one without a controller or whose OfferTarget turns the
        // offer down.
        ++told;
    }
    return told;
}

void HintSpawner::OnNoiseWorld(engine::Object* source, NoiseInfo noise) {
    const float size = WorldSize(noise.Radius);
    // The guards hear the noise in world units around its place, whatever bubble there is to show
    // and however the source is scaled.
    const int told = AlertGuards(NoisePlace(source, noise), HearingReach(noise.Radius), noise.Entity);
    // Two guards in reach earn nothing, three do. A missing entity or one without a parent counts
    // as well; a parent tagged with ExcludedTag is what withholds the achievement.
    if (told >= 3) {
        const engine::Transform* parent =
            !GameEntity::IsMissing(noise.Entity) ? noise.Entity->transform()->parent() : nullptr;
        if (parent == nullptr || parent->tag() != ExcludedTag) ReportAchievement(AchievementId::Crowd);
    }
    HintBubble* bubble = Place<HintBubble>(TakeFromPool(), source);
    if (bubble == nullptr) return;
    bubble->Show(noise.Entity, size, !WorldBubblesHidden);
}

void HintSpawner::OnNoiseScreen(engine::Object* source, NoiseInfo noise) {
    ScreenHintBubble* bubble = Place<ScreenHintBubble>(TakeFromPool(), source);
    if (bubble == nullptr) return;
    // The screen bubble gets the bare radius, without the day or night extra that WorldSize adds
    // for the world bubble.
    bubble->Show(noise.Radius);
}

} // namespace gloamwick
