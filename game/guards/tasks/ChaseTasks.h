/*
 * Declares the chase's tasks, whose public parameters are the blackboard values they share with
 * the rest of the behaviour. Only FollowPlayerTask keeps state from update to update; the others
 * act once in OnExecute.
 */
#pragma once
// From seeing the player to catching him: the chase, the alarm, the blow, the registry of chasers and
// the walls that go.
#include "engine/math/Vector3.h"
#include "game/guards/tasks/TaskTypes.h"

namespace gloamwick {

class GuardController;
class PlayerController;

class FollowPlayerTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    // How long the player may be out of sight before the chase counts as going on no longer.
    static constexpr float GraceSeconds = 0.7f;

    behaviour::BBParameter<float> Speed{3.0f};
    behaviour::BBParameter<float> CatchDistance{3.0f};
    // Set from the mover in each update that moves the guard, so it can be true at a halfway stop
    // while the chase goes on.
    behaviour::BBParameter<bool> Arrived;
    behaviour::BBParameter<bool> Caught;
    // Read at the start as the first stored place, then overwritten as the chase goes on.
    behaviour::BBParameter<engine::Vector3> Destination;
    // The way the player faced when last chased directly; the guard turns this way when it gives
    // up.
    behaviour::BBParameter<engine::Vector3> LastSeenFacing{engine::Vector3::zero()};
    behaviour::BBParameter<EntityRef> Target;
    behaviour::BBParameter<float> SlowStep{0.01f};
    behaviour::BBParameter<float> SlowDelay{3.5f};
    behaviour::BBParameter<float> MinSpeed{2.0f};
    float RespreadDelay = 0.1f;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    std::string OnInit() override;
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;
    // A paused chase must give back the seeker's tag mask just as a stopped one does.
    void OnPause() override { OnStop(); }

  private:
    bool CanCatch() const;
    engine::Vector3 PlayerPosition() const;
    void SlowDown();
    engine::Ref<PlayerController> player_;
    // Seconds without sight of the player, or -1 once a spread place has been asked for.
    float lost_ = 0.0f;
    engine::Ref<GuardController> controller_;
    engine::Vector3 stored_;
    // Start of the time counted for the long chase; moved forward when the grace time runs out.
    float chaseStart_ = 0.0f;
    bool seen_ = false;
    float grace_ = 0.0f;
    // True while Destination is the player himself, so that arriving may catch him.
    bool direct_ = false;
};

class SoundAlarmTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    behaviour::BBParameter<float> Radius{3.0f};
    behaviour::BBParameter<engine::Vector3> Position;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Radius", Radius);
        v.Field("Position", Position);
    }

  protected:
    std::string OnInit() override;
    void OnExecute() override;

  private:
    engine::Ref<GuardController> controller_;
};

class HitPlayerTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    behaviour::BBParameter<bool> CatchPlayer;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("CatchPlayer", CatchPlayer); }

  protected:
    void OnExecute() override;
};

class OperationToEnemiesListTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    // True registers the guard with the EnemyManager, false takes it out.
    behaviour::BBParameter<bool> Add;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Add", Add); }

  protected:
    void OnExecute() override;
};

class RemoveFromEnemyManagerTask : public behaviour::ActionTaskOf<GridPathMover> {
  protected:
    void OnExecute() override;
};

class DestroyWallsTask : public behaviour::ActionTask {
  protected:
    void OnExecute() override;
};

} // namespace gloamwick
