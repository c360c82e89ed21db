/*
 * Turns a standing wall piece into walkable rubble. Prepare finds the skeleton, hooks its end
 * event and subscribes to the wall-destruction request. That request runs Collapse, which switches
 * off the solid colliders, updates the pathfinding graph and starts the collapse animation. The
 * end of that animation reaches OnAnimationEvent, which redraws the piece as rubble. The flags let
 * each stage happen once and tell OnDestroy what is left to undo.
 */
#include "game/gameplay/level/BreakableWallPiece.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/GameEvents.h"
#include "kits/pathfinding/AstarPath.h"
#include "kits/pathfinding/GraphUpdateRequest.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"

namespace gloamwick {

GLOAMWICK_CLASS(BreakableWallPiece, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Prepare);
    GLOAMWICK_METHOD(Collapse);
}

void BreakableWallPiece::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("AnimationSpeed", AnimationSpeed);
}

void BreakableWallPiece::Start() {
    Prepare();
}

void BreakableWallPiece::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    Skeleton = GetComponentInChildren<skeleton::SkeletonAnimation>();
    skeleton::SkeletonAnimation* skeleton = Skeleton.get();
    if (skeleton == nullptr)
        throw engine::NullReferenceException("BreakableWallPiece '" + name() + "' has no skeleton");
    skeleton->SetTimeScale(AnimationSpeed);
    // The handler holds a Ref instead of a bare pointer, so an event that arrives after the piece
    // is gone finds null and does nothing. Ends on tracks other than 0 are ignored.
    if (skeleton->state() != nullptr)
        endHandler_ =
            skeleton->state()->End.Add([self = engine::Ref<BreakableWallPiece>(this)](auto&, int track) {
                if (BreakableWallPiece* piece = self.get(); piece != nullptr && track == 0)
                    piece->OnAnimationEvent();
            });
    // The skeleton draws and moves the piece from now on.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(false);
    GameEvents::add_DestroyWallsRequested({this, &BreakableWallPiece::Collapse});
    subscribed_ = true;
}

// The subscription is removed with the same object and method pair it was added with. After a
// collapse it is already gone, and subscribed_ keeps it from being removed twice.
void BreakableWallPiece::OnDestroy() {
    if (subscribed_) GameEvents::remove_DestroyWallsRequested({this, &BreakableWallPiece::Collapse});
    subscribed_ = false;
    if (skeleton::SkeletonAnimation* skeleton = Skeleton.get();
        endHandler_ != 0 && skeleton != nullptr && skeleton->state() != nullptr)
        skeleton->state()->End.Remove(endHandler_);
    endHandler_ = 0;
}

void BreakableWallPiece::Collapse() {
    if (collapsed_) return;
    // A collapse can be asked for before Start has run, and the steps below need the skeleton that
    // Prepare finds. If the piece is already prepared this does nothing.
    Prepare();
    collapsed_ = true;
    if (subscribed_) GameEvents::remove_DestroyWallsRequested({this, &BreakableWallPiece::Collapse});
    subscribed_ = false;
    engine::Bounds opened;
    bool any = false;
    for (engine::Collider2D* collider : GetComponentsInChildren<engine::Collider2D>()) {
        // Triggers do not block the way, and colliders that are already off have nothing to open,
        // so neither adds to the area to update.
        if (collider->isTrigger() || !collider->enabled()) continue;
        // The first collider seeds the box, so the default-made bounds never count towards the
        // area. Colliders spanning x 2 to 4 and 5 to 7 give one box from 2 to 7.
        if (!any) opened = collider->bounds();
        opened.Encapsulate(collider->bounds());
        any = true;
        collider->SetEnabled(false);
    }
    // Done after the loop, so the graph is updated once for the joined area and with the piece's
    // solid colliders already off. Without any such collider there is nothing to update.
    if (any)
        if (pathfinding::AstarPath* astar = pathfinding::AstarPath::active())
            astar->UpdateGraphs(pathfinding::GraphUpdateRequest(opened));
    // Looping goes off before the name is set, so the collapse starts as an animation that plays
    // once.
    Skeleton->SetLoop(false);
    Skeleton->SetAnimationName(kCollapseAnimation);
}

void BreakableWallPiece::OnAnimationEvent() {
    const skeleton::SkeletonAnimation* skeleton = Skeleton.get();
    // Ends of the standing animation are dropped because the piece has not collapsed yet or
    // another animation is showing. The rubble flag stops a second end from lowering the sorting
    // order again.
    if (!collapsed_ || rubble_ || skeleton == nullptr || skeleton->AnimationName() != kCollapseAnimation)
        return;
    rubble_ = true;
    engine::MeshRenderer* renderer = skeleton->meshRenderer();
    if (renderer == nullptr) return;
    if (std::shared_ptr<engine::Shader> flat = engine::Shader::Find(kRubbleShader)) {
        // An existing material keeps its other settings and only changes shader; a new one is made
        // only when the renderer has none.
        if (std::shared_ptr<engine::Material> own = renderer->material())
            own->SetShader(flat);
        else
            renderer->SetMaterial(std::make_shared<engine::Material>(flat));
    }
    // Happens even when the rubble shader was not found: a piece at order 250 goes to 150.
    renderer->SetSortingOrder(renderer->sortingOrder() - kRubbleSortingDrop);
}

} // namespace gloamwick
