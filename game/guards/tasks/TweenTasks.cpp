// The tween family: a graph animates the object it runs on. Every member waits (unless told not to)
// for its delay and duration as timed by the task, and kills its own tween when it is stopped.
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/rendering/Renderer.h"
#include "kits/behaviour/Task.h"
#include "kits/tween/DOTween.h"
#include "kits/tween/Shortcuts.h"

#include <cmath>
#include <cstdio>

namespace gloamwick {

namespace {

// A new random id in the usual 36-character form.
std::string NewTweenId() {
    // Eight parts of four hex digits and four hyphens make 36 characters; the 37th holds the
    // terminating zero.
    char text[37];
    // Each part is below 0x10000, so it never needs more than the four digits that %04x pads it
    // to.
    auto part = [] { return static_cast<unsigned>(engine::Random::Range(0, 0x10000)); };
    // The masks fix the version and variant digits of a random UUID: a part of 0xabcd becomes 4bcd
    // in the third group, and the fourth group always starts with 8, 9, a or b.
    std::snprintf(text, sizeof text, "%04x%04x-%04x-%04x-%04x-%04x%04x%04x", part(), part(), part(),
                  (part() & 0x0fffu) | 0x4000u, (part() & 0x3fffu) | 0x8000u, part(), part(), part());
    return text;
}

// Wraps an angle into one turn, so -90 becomes 270 and 450 becomes 90.
float Normalised(float degrees) {
    return engine::Mathf::Repeat(degrees, 360.0f);
}

} // namespace

// Runs one tween per execution for an agent of type A. The derived class builds the bare tween in
// Make, and this base adds the delay, ease, id and relative flag. The task and its tween are tied
// only by TweenId: the task counts its own time and gets no callback from the tween.
template <class A, class V> class TweenTask : public behaviour::ActionTaskOf<A> {
  public:
    behaviour::BBParameter<float> Delay{0.0f};
    behaviour::BBParameter<float> Duration{0.5f};
    int Ease = static_cast<int>(tweenkit::Ease::Linear);
    bool Wait = true;
    std::string TweenId;

  protected:
    // The member's tween; an empty handle when it ends at once.
    virtual bool AlreadyThere() { return false; }
    // Called once per execution, after AlreadyThere has had its say. Delay and ease are set
    // afterwards by OnExecute, so an implementation passes only the target, the duration and its
    // own options.
    virtual tweenkit::Tween Make() = 0;
    // When true, the target is an offset from the current value, so OnExecute skips AlreadyThere:
    // comparing an offset with an absolute position, angle or scale would mean nothing.
    virtual bool Relative() const { return false; }

    void OnExecute() override {
        if (!Relative() && AlreadyThere()) {
            this->EndAction(true);
            return;
        }
        tweenkit::Tween tween = Make();
        tween.SetDelay(Delay.value()).SetEase(tweenkit::EaseFromInt(Ease));
        // A new id for each execution keeps OnStop from killing a tween that an earlier run left
        // playing.
        TweenId = NewTweenId();
        tween.SetId(TweenId);
        if (Relative()) tween.SetRelative();
        // Without Wait the task succeeds in the same call that started the tween, and the tween
        // plays on by itself.
        if (!Wait) this->EndAction(true);
    }
    void OnUpdate() override {
        // The delay counts towards the wait: a delay of 0.5 and a duration of 2 end the task at
        // 2.5 seconds. With the default values it ends after 0.5 seconds.
        if (this->elapsedTime() >= Delay.value() + Duration.value()) this->EndAction(true);
    }
    void OnStop() override {
        // Only a tween the task waits for is killed. One started without Wait is meant to outlive
        // its task, so stopping the task must leave it alone. The id is empty until a tween has
        // been made.
        if (Wait && !TweenId.empty()) tweenkit::DOTween::Kill(TweenId);
    }
    // Covers the fields every tween task shares except Wait, which each derived class visits
    // itself, after its own options. A new tween task has to do the same or Wait keeps its default
    // of true.
    void VisitTiming(engine::FieldVisitor& v) {
        v.Field("Delay", Delay);
        v.Field("Duration", Duration);
        v.Field("Ease", Ease);
    }
};

// Colours the material of the agent's renderer. It has no AlreadyThere test, so a tween is made
// and waited for even if the colour already matches.
class TweenMaterialColorTask : public TweenTask<engine::Renderer, engine::Color> {
  public:
    behaviour::BBParameter<engine::Color> Color;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Color", Color);
        VisitTiming(v);
        v.Field("Wait", Wait);
    }

  protected:
    tweenkit::Tween Make() override {
        return tweenkit::DOColor(agent()->material().get(), Color.value(), Duration.value());
    }
};

class TweenLookAtTask : public TweenTask<engine::Transform, engine::Vector3> {
  public:
    behaviour::BBParameter<engine::Vector3> LookTarget;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("LookTarget", LookTarget);
        VisitTiming(v);
        v.Field("Wait", Wait);
    }

  protected:
    tweenkit::Tween Make() override {
        return tweenkit::DOLookAt(agent().get(), LookTarget.value(), Duration.value());
    }
};

class TweenMoveTask : public TweenTask<engine::Transform, engine::Vector3> {
  public:
    behaviour::BBParameter<engine::Vector3> Position;
    bool RelativeMove = false;
    bool Snapping = false;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Position", Position);
        VisitTiming(v);
        // The field name differs from the member because Relative is already the name of the
        // virtual method.
        v.Field("Relative", RelativeMove);
        v.Field("Snapping", Snapping);
        v.Field("Wait", Wait);
    }

  protected:
    bool Relative() const override { return RelativeMove; }
    // The limit is a squared distance, so anything within 0.1 units counts as arrived: an offset
    // of 0.05 gives 0.0025 and ends the task, one of 0.2 gives 0.04 and starts the tween. An
    // object that counts as arrived stays where it is and is not moved onto the exact target.
    bool AlreadyThere() override { return (agent()->position() - Position.value()).sqrMagnitude() <= 0.01f; }
    tweenkit::Tween Make() override {
        return tweenkit::DOMove(agent().get(), Position.value(), Duration.value(), Snapping);
    }
};

// A punch swings out along the vector and comes back to where it began, so there is no target to
// be at already and the tween is always made.
class TweenPunchPositionTask : public TweenTask<engine::Transform, engine::Vector3> {
  public:
    behaviour::BBParameter<engine::Vector3> Punch;
    int Vibrato = 10;
    float Elasticity = 1.0f;
    bool Snapping = false;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Punch", Punch);
        VisitTiming(v);
        v.Field("Vibrato", Vibrato);
        v.Field("Elasticity", Elasticity);
        v.Field("Snapping", Snapping);
        v.Field("Wait", Wait);
    }

  protected:
    tweenkit::Tween Make() override {
        return tweenkit::DOPunchPosition(agent().get(), Punch.value(), Duration.value(), Vibrato, Elasticity,
                                         Snapping);
    }
};

// A punch of the rotation or of the scale: they differ only in the tween they make.
template <tweenkit::Tween (*Punch)(engine::Transform*, engine::Vector3, float, int, float)>
class TweenPunchTask : public TweenTask<engine::Transform, engine::Vector3> {
  public:
    // Cannot be called Punch, since a class template may not redeclare the name of its own
    // template parameter. The visited field is still named "Punch", as in the position task.
    behaviour::BBParameter<engine::Vector3> PunchBy;
    int Vibrato = 10;
    float Elasticity = 1.0f;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Punch", PunchBy);
        VisitTiming(v);
        v.Field("Vibrato", Vibrato);
        v.Field("Elasticity", Elasticity);
        v.Field("Wait", Wait);
    }

  protected:
    tweenkit::Tween Make() override {
        return Punch(agent().get(), PunchBy.value(), Duration.value(), Vibrato, Elasticity);
    }
};

// This wrapper and PunchScale have exactly the signature that the template parameter of
// TweenPunchTask asks for.
tweenkit::Tween PunchRotation(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato,
                              float elasticity) {
    return tweenkit::DOPunchRotation(t, punch, duration, vibrato, elasticity);
}
tweenkit::Tween PunchScale(engine::Transform* t, engine::Vector3 punch, float duration, int vibrato,
                           float elasticity) {
    return tweenkit::DOPunchScale(t, punch, duration, vibrato, elasticity);
}

// A class of its own for each punch gives the registrations below a plain name to work with.
class TweenPunchRotationTask : public TweenPunchTask<&PunchRotation> {};
class TweenPunchScaleTask : public TweenPunchTask<&PunchScale> {};

// A target of -90 degrees is where the engine reports 270: both sides are compared in 0..360.
class TweenRotateTask : public TweenTask<engine::Transform, engine::Vector3> {
  public:
    behaviour::BBParameter<engine::Vector3> Rotation;
    bool RelativeTurn = false;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Rotation", Rotation);
        VisitTiming(v);
        v.Field("Relative", RelativeTurn);
        v.Field("Wait", Wait);
    }

  protected:
    bool Relative() const override { return RelativeTurn; }
    bool AlreadyThere() override {
        const engine::Vector3 now = agent()->eulerAngles(), to = Rotation.value();
        // Compares two angles around the circle. For 359.9999 and 0 the difference is 359.9999,
        // which lies within 0.001 of a full turn, so they count as the same; without the second
        // test they would look almost a whole turn apart.
        auto same = [](float a, float b) {
            const float d = std::fabs(Normalised(a) - Normalised(b));
            return d < 1e-3f || std::fabs(d - 360.0f) < 1e-3f;
        };
        return same(now.x, to.x) && same(now.y, to.y) && same(now.z, to.z);
    }
    tweenkit::Tween Make() override {
        // Fast turns an absolute rotation the short way round, so a target of 450 degrees ends at
        // 90 without an extra full turn.
        return tweenkit::DORotate(agent().get(), Rotation.value(), Duration.value(),
                                  tweenkit::RotateMode::Fast);
    }
};

class TweenScaleTask : public TweenTask<engine::Transform, engine::Vector3> {
  public:
    behaviour::BBParameter<engine::Vector3> Scale;
    bool RelativeScale = false;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Scale", Scale);
        VisitTiming(v);
        v.Field("Relative", RelativeScale);
        v.Field("Wait", Wait);
    }

  protected:
    bool Relative() const override { return RelativeScale; }
    // Relies on the equality of Vector3 itself, where the move and rotate tasks spell out their
    // own tolerance.
    bool AlreadyThere() override { return agent()->localScale() == Scale.value(); }
    tweenkit::Tween Make() override {
        return tweenkit::DOScale(agent().get(), Scale.value(), Duration.value());
    }
};

// The second argument names the action base that the class reaches through TweenTask, so it must
// match the agent type: the renderer for the colour, the transform for the others.
GLOAMWICK_TASK(TweenMaterialColorTask, behaviour::ActionTaskOf<engine::Renderer>) {}
GLOAMWICK_TASK(TweenLookAtTask, behaviour::ActionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(TweenMoveTask, behaviour::ActionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(TweenPunchPositionTask, behaviour::ActionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(TweenPunchRotationTask, behaviour::ActionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(TweenPunchScaleTask, behaviour::ActionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(TweenRotateTask, behaviour::ActionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(TweenScaleTask, behaviour::ActionTaskOf<engine::Transform>) {}

} // namespace gloamwick
