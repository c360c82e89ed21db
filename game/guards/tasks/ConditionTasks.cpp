/*
 * Answers the guards' behaviour questions about touch, hearing, sight, time of day and game state.
 * Some conditions are computed afresh when asked; others depend on something remembered between
 * checks, such as a heard entity, a latch or the last time, and their OnCheck uses it up or renews
 * it, so asking twice can give two answers. The touch, hearing and sight conditions also leave the
 * entity they matched in Found, for later tasks to act on.
 */
#include "game/guards/tasks/ConditionTasks.h"

#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/physics2d/Collision2D.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IDayNightClock.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/level/VisionTarget.h"
#include "game/guards/VisionSensor.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_TASK(CheckCollision2DByTagCondition, behaviour::ConditionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(CheckAudioSensorByTagCondition, behaviour::ConditionTaskOf<engine::Transform>) {}
GLOAMWICK_TASK(CheckDayCondition, behaviour::ConditionTask) {}
GLOAMWICK_TASK(CheckFovByTagCondition, behaviour::ConditionTask) {}
GLOAMWICK_TASK(CheckNotNullCondition, behaviour::ConditionTask) {}
GLOAMWICK_TASK(CheckTimeCondition, behaviour::ConditionTask) {}
GLOAMWICK_TASK(CheckPermDeathCondition, behaviour::ConditionTask) {}
GLOAMWICK_TASK(CheckResetEventCondition, behaviour::ConditionTask) {}

void CheckCollision2DByTagCondition::VisitFields(engine::FieldVisitor& v) {
    v.Field("CheckType", CheckType);
    v.Field("Tag", Tag);
    v.Field("Found", Found);
    v.Field("MinLevelEntity", MinLevelEntity);
}

void CheckCollision2DByTagCondition::OnCollisionEnter2D(engine::Collision2D* collision) {
    engine::GameObject* other = collision->gameObject();
    if (other == nullptr || other->tag() != Tag) return;
    Touched = true;
    ++Contacts;
    // Contacts are counted for this check type too, but entering gives it no result and leaves
    // Found as it was.
    if (CheckType == Exit) return;
    EntityList& found = Found.storage();
    // Emptied before the entity is tested, so a touch that does not qualify leaves no earlier
    // entity behind.
    found.clear();
    GameEntity* entity = EntityOn(*other);
    if (Qualifies(entity, MinLevelEntity.value().get())) {
        found.emplace_back(entity);
        YieldReturn(true);
    } else {
        YieldReturn(false);
    }
}

void CheckCollision2DByTagCondition::OnCollisionExit2D(engine::Collision2D* collision) {
    engine::GameObject* other = collision->gameObject();
    // The lower bound keeps the count from going negative when a contact ends whose beginning was
    // not counted.
    if (other != nullptr && other->tag() == Tag && Contacts > 0) --Contacts;
}

bool CheckAudioSensorByTagCondition::OnCheck() {
    GameEntity* heard = HeardEntity.value().get();
    // An inactive entity is not used up: it stays in HeardEntity and can still match if it becomes
    // active before being replaced.
    if (heard == nullptr || !heard->IsActive()) return false;
    EntityList& found = Found.storage();
    found.clear();
    found.emplace_back(heard);
    // Clearing it makes one noise count once; the next check fails until another entity is stored.
    HeardEntity = EntityRef();
    return true;
}

bool CheckDayCondition::OnCheck() {
    IDayNightClock* clock = PersistentService<IDayNightClock>();
    // The scene is searched only when no persistent service provides the clock.
    if (clock == nullptr) clock = engine::Object::FindObjectOfType<IDayNightClock>();
    if (clock == nullptr) throw engine::NullReferenceException("Check Day: no day/night clock");
    return clock->IsDaytime();
}

void CheckFovByTagCondition::VisitFields(engine::FieldVisitor& v) {
    v.Field("Tag", Tag);
    v.Field("Active", Active);
    v.Field("Found", Found);
    v.Field("MinLevelEntity", MinLevelEntity);
    v.Field("Sensor", Sensor);
}

std::string CheckFovByTagCondition::OnInit() {
    // The guard's own sensor, whatever the content bound.
    Sensor.SetName("");
    Sensor = engine::Ref<VisionSensor>(agent()->GetComponentInChildren<VisionSensor>());
    return {};
}

bool CheckFovByTagCondition::OnCheck() {
    // Comes before the sensor is looked at, so a switched-off condition never throws for a guard
    // without one.
    if (!Active.value()) return false;
    const VisionSensor* sensor = Sensor.value().get();
    if (sensor == nullptr)
        throw engine::NullReferenceException("Check FOV By Tag: the guard has no vision sensor");
    if (!sensor->HasVisibleTargets()) return false;
    std::vector<VisionTarget*> matches;
    for (const auto& seen : sensor->VisibleTargets())
        if (seen && seen->CompareTag(Tag.value())) matches.push_back(seen.get());
    // Found keeps its earlier content on this way out; it is emptied only once something with the
    // tag is in view.
    if (matches.empty()) return false;
    const engine::Vector3 at = agent()->transform()->position();
    auto distance = [&](const VisionTarget* t) {
        const engine::Vector3 p = t->transform()->position();
        // Squared distance is enough for ordering: offsets (3, 4) and (0, 6) give 25 and 36, the
        // same order as 5 and 6.
        return engine::Vector2(p.x - at.x, p.y - at.y).sqrMagnitude();
    };
    // Stable, so targets at equal distance stay in the order the sensor first saw them.
    std::stable_sort(matches.begin(), matches.end(),
                     [&](const VisionTarget* a, const VisionTarget* b) { return distance(a) < distance(b); });
    EntityList& found = Found.storage();
    found.clear();
    for (VisionTarget* target : matches) {
        GameEntity* entity = EntityOn(*target->gameObject());
        // A nearer target that does not qualify is passed over for the next one. Found gets one
        // entity at most, and stays empty when none qualifies.
        if (!Qualifies(entity, MinLevelEntity.value().get())) continue;
        found.emplace_back(entity);
        return true;
    }
    return false;
}

bool CheckNotNullCondition::OnCheck() {
    // The game's references read as null once their object is destroyed.
    return Value.value().get() != nullptr;
}

bool CheckTimeCondition::OnCheck() {
    const float now = engine::Time::time();
    // A LastTime of 0 stands for no pass yet, so the first check succeeds without waiting. After a
    // pass at 5 s with an Interval of 2, checks fail until 7 s. Failed checks leave LastTime alone
    // and do not prolong the wait.
    if (LastTime != 0.0f && now - LastTime < Interval) return false;
    LastTime = now;
    return true;
}

bool CheckPermDeathCondition::OnCheck() {
    const GameManager* game = GameManager::Instance();
    // Without a game manager the answer is false, not an error.
    return game != nullptr && (game->Mode == 11 || game->Mode == 12);
}

CheckResetEventCondition::~CheckResetEventCondition() {
    // Unsubscribes if still listening, so the event keeps no handler of a destroyed condition;
    // after an earlier OnDisable it does nothing more.
    OnDisable();
}

bool CheckResetEventCondition::OnCheck() {
    if (!latch_) return false;
    // Reading uses the latch up, so it is reported to one check only.
    latch_ = false;
    return true;
}

void CheckResetEventCondition::OnEnable() {
    // Whatever was latched before enabling is dropped. The listening_ flag keeps a repeated enable
    // from subscribing twice.
    latch_ = false;
    if (!listening_) GameEvents::add_ResetRequested({this, &CheckResetEventCondition::OnReset});
    listening_ = true;
}

void CheckResetEventCondition::OnDisable() {
    if (listening_) GameEvents::remove_ResetRequested({this, &CheckResetEventCondition::OnReset});
    listening_ = false;
}

} // namespace gloamwick
