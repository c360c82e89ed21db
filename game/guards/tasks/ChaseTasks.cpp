/*
 * Carries out a guard's part in a chase as behaviour tasks. FollowPlayerTask works over many
 * updates: while the player is seen it heads for him or for a spread place from the EnemyManager;
 * once he is lost it runs to the last destination, then to the stored one, and ends there.
 * EndAction gets true whether or not he was caught, so the outcome has to be read from Caught. The
 * other tasks do their one job in OnExecute and end at once.
 */
#include "game/guards/tasks/ChaseTasks.h"

#include "engine/Object.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/PlayerAchievements.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/guards/EnemyManager.h"
#include "game/guards/GuardController.h"
#include "kits/pathfinding/PathUtilities.h"
#include "kits/pathfinding/Seeker.h"

namespace gloamwick {

GLOAMWICK_TASK(FollowPlayerTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(SoundAlarmTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(HitPlayerTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(OperationToEnemiesListTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(RemoveFromEnemyManagerTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(DestroyWallsTask, behaviour::ActionTask) {}

namespace {

// Callers use the returned reference directly, so a missing manager has to stop the task here.
EnemyManager& Registry() {
    EnemyManager* enemies = EnemyManager::Instance();
    if (enemies == nullptr) throw engine::NullReferenceException("no EnemyManager on the persistent object");
    return *enemies;
}

PlayerController& ScenePlayer() {
    PlayerController* player = engine::Object::FindObjectOfType<PlayerController>();
    if (player == nullptr) throw engine::NullReferenceException("no player in the scene");
    return *player;
}

} // namespace

void FollowPlayerTask::VisitFields(engine::FieldVisitor& v) {
    v.Field("Speed", Speed);
    v.Field("CatchDistance", CatchDistance);
    v.Field("Arrived", Arrived);
    v.Field("Caught", Caught);
    v.Field("Destination", Destination);
    v.Field("LastSeenFacing", LastSeenFacing);
    v.Field("Target", Target);
    v.Field("SlowStep", SlowStep);
    v.Field("SlowDelay", SlowDelay);
    v.Field("MinSpeed", MinSpeed);
    v.Field("RespreadDelay", RespreadDelay);
}

std::string FollowPlayerTask::OnInit() {
    // Looked up once; a missing player raises no error until OnExecute.
    player_ = engine::Object::FindObjectOfType<PlayerController>();
    lost_ = 0.0f;
    controller_ = agent()->GetComponent<GuardController>();
    return {};
}

engine::Vector3 FollowPlayerTask::PlayerPosition() const {
    // The body's position is preferred, and the transform serves only when there is no motor or
    // body. Both ways set z to 0, so the destination lies in the plane.
    if (player_->Motor && player_->Motor->Body) {
        const engine::Vector2 p = player_->Motor->Body->position();
        return {p.x, p.y, 0.0f};
    }
    const engine::Vector3 p = player_->transform()->position();
    return {p.x, p.y, 0.0f};
}

bool FollowPlayerTask::CanCatch() const {
    const engine::Vector3 guard = agent()->Position(), player = PlayerPosition();
    const float d = engine::Vector2(guard.x - player.x, guard.y - player.y).magnitude();
    // The limit is inclusive, and distance alone is not enough. With the default of 3, a player at
    // offset (2, 2) is 2.83 away and can be caught if CanBeSeenFrom agrees; at (3, 1) he is 3.16
    // away and cannot.
    return d <= CatchDistance.value() && player_->CanBeSeenFrom({guard.x, guard.y});
}

void FollowPlayerTask::OnExecute() {
    if (!player_) throw engine::NullReferenceException("Follow Player: no player in the scene");
    seen_ = false;
    lost_ = 0.0f;
    chaseStart_ = engine::Time::time();
    GridPathMover& mover = *agent();
    mover.Speed = Speed.value();
    // The same mask that OnUpdate passes to IsPathPossible. It stays on the seeker until OnStop
    // sets all bits again.
    if (mover.Seeker) mover.Seeker->traversableTags = 1;
    // The place to end at if the player is lost before a spread place has been stored.
    stored_ = Destination.value();
    if (mover.Animator) mover.Animator->SetState(CharacterAnimation::Chase);
    // The first step is taken at once, so the state above must be set by now, and the action may
    // already end inside this call.
    OnUpdate();
}

void FollowPlayerTask::SlowDown() {
    const Settings* settings = GameManager::Settings();
    if (settings != nullptr && settings->Current.ChaseOption) return;
    if (elapsedTime() < SlowDelay.value()) return;
    GridPathMover& mover = *agent();
    // Taken off per update with the player in sight, not per second: from 3.0, with the defaults
    // 0.01 and 2.0, the slowing lasts about 100 such updates. The test comes before the
    // subtraction, so the speed can end slightly under MinSpeed.
    if (mover.Speed > MinSpeed.value()) mover.Speed -= SlowStep.value();
}

void FollowPlayerTask::OnUpdate() {
    GridPathMover& mover = *agent();
    seen_ = mover.SeesPlayer();
    GameEntity* playerEntity = player_->Motor ? player_->Motor->Entity.get() : nullptr;
    if (seen_) {
        lost_ = 0.0f;
        grace_ = GraceSeconds;
        SlowDown();
        // Only a path that crosses closed nodes sends the guard round to a spread place: a guard
        // that saw the player from a standstill has no path yet and runs straight at him (it used
        // to end the chase at once, at its own post, and strike from wherever the cone reached).
        const auto& path = mover.CurrentPath();
        const bool openPath = !path || pathfinding::PathUtilities::IsPathPossible(path->path, 1);
        // Once Target is the player, later sightings keep the chase direct even when the current
        // path crosses closed nodes.
        if ((playerEntity != nullptr && Target.value().get() == playerEntity) || openPath) {
            const engine::Vector2 facing =
                player_->Animator ? player_->Animator->Direction : engine::Vector2::zero();
            LastSeenFacing = engine::Vector3(facing.x, facing.y, 0.0f);
            Target = EntityRef(playerEntity);
            Destination = PlayerPosition();
            Arrived = false;
            Caught = false;
            // Checked before the guard moves in this update; CatchesOnSight makes distance
            // irrelevant.
            if (CanCatch() || (controller_ && controller_->CatchesOnSight)) {
                player_->OnCaught();
                Arrived = false;
                Caught = true;
                EndAction(true);
                return;
            }
            direct_ = true;
        } else {
            Destination = Registry().GetSpreadDestination(&mover, Target.value().get());
            direct_ = false;
        }
    } else {
        // With a delay of 0.1 and updates 0.04 s apart, the third one without sight reaches 0.12
        // and asks for a spread place. The -1 then closes this branch until the player is seen
        // again, so it is asked for once per loss.
        if (lost_ >= 0.0f) {
            lost_ += engine::Time::deltaTime();
            if (lost_ > RespreadDelay) {
                lost_ = -1.0f;
                if (Target.value()) stored_ = Registry().GetSpreadDestination(&mover, Target.value().get());
            }
        }
        grace_ -= engine::Time::deltaTime();
        // When grace_ has run down from 0.7 to zero or just below, the long chase's clock
        // restarts. Setting -2 puts it outside this window, so later updates without sight do not
        // restart the clock again.
        if (grace_ > -1.0f && grace_ <= 0.0f) {
            chaseStart_ = engine::Time::time();
            grace_ = -2.0f;
        }
        direct_ = false;
    }
    if ((seen_ || grace_ > 0.0f) && EnemyManager::ChaseAchievementSeconds > 0 &&
        engine::Time::time() - chaseStart_ >= static_cast<float>(EnemyManager::ChaseAchievementSeconds)) {
        ReportAchievement(AchievementId::LongChase);
        // The limit is static and so shared by the guards: after one report the test above fails
        // for all of them while it stays at -1.
        EnemyManager::ChaseAchievementSeconds = -1;
    }
    const engine::Vector3 d = Destination.value();
    mover.MoveTo(d.x, d.y, d.z);
    Arrived = mover.HasArrived();
    if (!Arrived.value()) return;
    // Reaching the player's place ends the action even when CanCatch fails; Caught then stays
    // false.
    if (direct_) {
        if (CanCatch()) {
            Caught = true;
            player_->OnCaught();
        }
        EndAction(true);
        return;
    }
    // After a loss the first arrival is at the last destination. The guard then goes on to the
    // stored place, and only arriving there ends the chase.
    if (Destination.value() != stored_) {
        Destination = stored_;
        return;
    }
    mover.StopAndFace(LastSeenFacing.value().x, LastSeenFacing.value().y);
    EndAction(true);
}

void FollowPlayerTask::OnStop() {
    if (agent() && agent()->Seeker) agent()->Seeker->traversableTags = -1;
}

std::string SoundAlarmTask::OnInit() {
    controller_ = agent()->GetComponent<GuardController>();
    return {};
}

void SoundAlarmTask::OnExecute() {
    if (!controller_ || !controller_->NoisePoint)
        throw engine::NullReferenceException("Sound Alarm: the guard has no noise point");
    GameEntity* point = controller_->NoisePoint.get();
    // Moved before the event is raised, because the noise is given no position, only the radius
    // and this entity.
    point->transform()->SetPosition(Position.value());
    GameEvents::RaiseNoiseMade(controller_.get(), NoiseInfo{Radius.value(), point});
    EndAction(true);
}

void HitPlayerTask::OnExecute() {
    if (CatchPlayer.value()) ScenePlayer().OnCaught();
    // Done with or without a catch, so the guard does not stay turned to the player after the
    // blow.
    agent()->StopFacingPlayer();
    EndAction(true);
}

void OperationToEnemiesListTask::OnExecute() {
    if (Add.value())
        Registry().Register(agent().get());
    else
        Registry().Unregister(agent().get());
    EndAction(true);
}

void RemoveFromEnemyManagerTask::OnExecute() {
    Registry().Unregister(agent().get());
    EndAction(true);
}

void DestroyWallsTask::OnExecute() {
    GameEvents::RaiseDestroyWallsRequested();
    EndAction(true);
}

} // namespace gloamwick
