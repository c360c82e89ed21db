// The vision cone's look and existence, and objects of the level that appear or start their graphs.
#include "engine/Serialization.h"
#include "engine/physics2d/Collider2D.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/guards/tasks/TaskTypes.h"
#include "kits/behaviour/GraphOwner.h"
#include "kits/lights/RadialLight.h"
#include "kits/tween/DOTween.h"

namespace gloamwick {

namespace {

// Throws on a missing light instead of returning null, so ToggleCone can use the reference without
// a test of its own.
lights::RadialLight& ConeOf(const GridPathMover& mover) {
    if (!mover.ConeLight)
        throw engine::NullReferenceException("guard '" + mover.name() + "' has no cone light");
    return *mover.ConeLight;
}

// Flips the light's object and the light component, each from its own current value. The two move
// together only if they started in the same state: both on becomes both off, and a second call
// restores them.
void ToggleCone(const GridPathMover& mover) {
    lights::RadialLight& cone = ConeOf(mover);
    engine::GameObject* object = cone.gameObject();
    object->SetActive(!object->activeSelf());
    cone.SetEnabled(!cone.enabled());
}

} // namespace

class ToggleConeTask : public behaviour::ActionTaskOf<GridPathMover> {
  protected:
    void OnExecute() override {
        ToggleCone(*agent());
        EndAction(true);
    }
};

// The collider is optional: a guard without one still gets its cone toggled and the action
// succeeds.
class ToggleConeAndColliderTask : public behaviour::ActionTaskOf<GridPathMover> {
  protected:
    void OnExecute() override {
        ToggleCone(*agent());
        if (engine::Collider2D* collider = agent()->GetComponent<engine::Collider2D>())
            collider->SetEnabled(!collider->enabled());
        EndAction(true);
    }
};

// The cone's two colours: the watchful one, and the alerted one (blinking with the first when asked).
class PaintingFovTask : public behaviour::ActionTask {
  public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr engine::Color FirstColor{1.0f, 0.95f, 0.6f, 1.0f};
    static constexpr engine::Color SecondColor{1.0f, 0.3f, 0.2f, 1.0f};
    behaviour::BBParameter<bool> Second;
    behaviour::BBParameter<bool> Blink;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Second", Second);
        v.Field("Blink", Blink);
    }

  protected:
    // The light is looked up once here. A guard without one passes the init, and the error is
    // raised only when the task runs.
    std::string OnInit() override {
        light_ = agent()->GetComponentInChildren<lights::RadialLight>();
        return {};
    }
    void OnExecute() override {
        if (!light_) throw engine::NullReferenceException("Painting fov: the guard has no cone light");
        lights::RadialLight* light = light_.get();
        // Ends whatever tween is registered on this light before a new fade starts. An endless
        // blink from an earlier run would otherwise keep writing the colour against the new fade.
        tweenkit::DOTween::Kill(light);
        const engine::Color to = Second.value() ? SecondColor : FirstColor;
        tweenkit::Tween tween =
            tweenkit::DOTween::To([light] { return light->lightColor(); },
                                  [light](engine::Color c) { light->SetLightColor(c); }, to, FadeSeconds);
        tween.SetTarget(light);
        // Blinking applies to the alerted colour alone. The light is put on the first colour, and
        // the endless yoyo then swings between it and the second, 0.3 seconds each way. Without
        // the blink the fade runs once and stays at its end colour.
        if (Second.value() && Blink.value()) {
            light->SetLightColor(FirstColor);
            tween.SetLoops(-1, tweenkit::LoopType::Yoyo);
        }
        // The action ends at once while the fade carries on, so the graph does not wait for the
        // colour.
        EndAction(true);
    }

  private:
    engine::Ref<lights::RadialLight> light_;
};

// Grows or shrinks the cone by Delta from its resting radius. A new size tween replaces the one
// still running, so quick calls cannot add up to a drifting radius.
class SetSizeFovTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<bool> Enabled{false};
    behaviour::BBParameter<float> Delta;
    behaviour::BBParameter<float> Duration;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Enabled", Enabled);
        v.Field("Delta", Delta);
        v.Field("Duration", Duration);
    }

  protected:
    std::string OnInit() override {
        light_ = agent()->GetComponentInChildren<lights::RadialLight>();
        // The resting radius is read once, before any resize by this task, and later targets are
        // all counted from it. With a radius of 5, a Delta of 2 leads to 7 and a following Delta
        // of -1 leads to 4, not 6.
        if (light_) base_ = light_->radius();
        return {};
    }
    // When Enabled is false the task succeeds without touching the radius or a tween that is still
    // running. The resize outlives the action, which ends in the same call.
    void OnExecute() override {
        if (Enabled.value()) {
            if (!light_) throw engine::NullReferenceException("Set Size fov: the guard has no cone light");
            lights::RadialLight* light = light_.get();
            tween_.Kill();
            tween_ = tweenkit::DOTween::To([light] { return light->radius(); },
                                           [light](float r) { light->SetRadius(r); }, base_ + Delta.value(),
                                           Duration.value());
            // Ties the tween to the light, the same key by which PaintingFovTask kills tweens.
            tween_.SetTarget(light);
        }
        EndAction(true);
    }

  private:
    engine::Ref<lights::RadialLight> light_;
    float base_ = 0.0f;
    tweenkit::Tween tween_;
};

// Activate selects between two different actions: true switches the objects on, false starts the
// behaviour graph on each of them. Neither choice hides an object.
class ToggleVisibilityInListTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<std::vector<engine::Ref<engine::GameObject>>> Objects;
    behaviour::BBParameter<bool> Activate;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Objects", Objects);
        v.Field("Activate", Activate);
    }

  protected:
    void OnExecute() override {
        // An empty list counts as failure, so the graph can tell it from a list that was handled.
        if (Objects.value().empty()) {
            EndAction(false);
            return;
        }
        for (const auto& object : Objects.value()) {
            // The list is handled in order, so when a missing object or graph throws, the entries
            // before it have already been switched on or started.
            if (!object) throw engine::NullReferenceException("ToggleVisibilityInList: a missing object");
            if (Activate.value()) {
                object->SetActive(true);
                continue;
            }
            behaviour::GraphOwner* owner = object->GetComponent<behaviour::GraphOwner>();
            if (owner == nullptr)
                throw engine::NullReferenceException("ToggleVisibilityInList: '" + object->name() +
                                                     "' has no graph");
            owner->StartBehaviour();
        }
        EndAction(true);
    }
};

GLOAMWICK_TASK(ToggleConeTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(ToggleConeAndColliderTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(PaintingFovTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(SetSizeFovTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(ToggleVisibilityInListTask, behaviour::ActionTask) {}

} // namespace gloamwick
