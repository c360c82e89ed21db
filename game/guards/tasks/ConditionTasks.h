#pragma once
// The conditions that decide the guards' branches: what the cone sees, what was heard, what touched
// the guard, the time of day, set variables, intervals, the game mode and reset signals.
#include "game/guards/tasks/TaskTypes.h"

namespace gloamwick {

class VisionSensor;

class CheckCollision2DByTagCondition : public behaviour::ConditionTaskOf<engine::Transform> {
  public:
    static constexpr std::uint32_t EventReceiver =
        behaviour::kOnCollisionEnter2D | behaviour::kOnCollisionExit2D;
    enum Kind : int { Enter = 0, Exit = 1, Stay = 2 };

    int CheckType = Enter;
    std::string Tag = "Player";
    behaviour::BBParameter<EntityList> Found;
    behaviour::BBParameter<EntityRef> MinLevelEntity;
    // Whether an object of the tag touched the guard at all.
    bool Touched = false;
    // How many colliders of the tag touch the guard now: stay mode holds only while one does.
    int Contacts = 0;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnCollisionEnter2D(engine::Collision2D* collision) override;
    void OnCollisionExit2D(engine::Collision2D* collision) override;

  protected:
    bool OnCheck() override { return CheckType == Stay && Contacts > 0; }
};

class CheckAudioSensorByTagCondition : public behaviour::ConditionTaskOf<engine::Transform> {
  public:
    behaviour::BBParameter<EntityRef> HeardEntity;
    behaviour::BBParameter<EntityList> Found;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("HeardEntity", HeardEntity);
        v.Field("Found", Found);
    }

  protected:
    bool OnCheck() override;
};

class CheckDayCondition : public behaviour::ConditionTask {
  protected:
    bool OnCheck() override;
};

class CheckFovByTagCondition : public behaviour::ConditionTask {
  public:
    behaviour::BBParameter<std::string> Tag;
    behaviour::BBParameter<bool> Active;
    behaviour::BBParameter<EntityList> Found;
    behaviour::BBParameter<EntityRef> MinLevelEntity;
    behaviour::BBParameter<engine::Ref<VisionSensor>> Sensor;
    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    std::string OnInit() override;
    bool OnCheck() override;
};

class CheckNotNullCondition : public behaviour::ConditionTask {
  public:
    behaviour::BBParameter<engine::Ref<engine::Object>> Value;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Value", Value); }

  protected:
    bool OnCheck() override;
};

class CheckTimeCondition : public behaviour::ConditionTask {
  public:
    float Interval = 0.0f;
    float LastTime = 0.0f;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Interval", Interval); }

  protected:
    bool OnCheck() override;
};

class CheckPermDeathCondition : public behaviour::ConditionTask {
  protected:
    bool OnCheck() override;
};

// True once after a reset signal that came while it was active: the level's restart (the hub's
// reset request) raises it for every active one.
class CheckResetEventCondition : public behaviour::ConditionTask {
  public:
    ~CheckResetEventCondition() override;
    void Raise() { latch_ = true; }
    bool latched() const { return latch_; }

  protected:
    bool OnCheck() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnReset(bool) { Raise(); }
    bool latch_ = false;
    bool listening_ = false;
};

} // namespace gloamwick
