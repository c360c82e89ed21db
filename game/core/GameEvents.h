#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/ActionCode.h"
#include "game/core/EventHandler.h"
#include "game/core/EventSlot.h"
#include "game/core/NoiseInfo.h"

#include <string>
#include <vector>

namespace gloamwick {

class GameEntity;
class HidingSpot;
class LevelItem;

// The hub through which the game's components tell each other what happened: forty-one events, each
// with its own callback type and an add, a remove and a raise.
//
// Rules every subscriber relies on:
// - A raise calls, inside the raiser's call, every callback subscribed when the raise began, in the
//   order of adding. Callbacks added or removed during a raise count from the next raise on.
// - The same callback added twice is called twice; a remove takes away the most recent equal one.
// - An exception from a callback ends the raise: later callbacks are not called, the raiser gets it.
// - The hub outlives every scene. Each component removes every callback it adds (in its disable or
//   destroy message); a callback whose target component has been destroyed anyway is skipped and
//   dropped, never called.
// - Raises happen on the main thread and take no lock and allocate nothing; adding and removing are
//   safe from any thread.
class GameEvents {
  public:
    // 0: a pause is asked for (the controls, the level HUD, a platform notice).
    using PauseRequestedHandler = EventHandler<struct PauseRequestedTag>;
    static void add_PauseRequested(PauseRequestedHandler handler) { pauseRequested_.Add(handler); }
    static void remove_PauseRequested(PauseRequestedHandler handler) { pauseRequested_.Remove(handler); }
    static void RaisePauseRequested() { pauseRequested_.Raise(); }

    // 1: play state is dropped; true only for the player's restart of the level.
    using ResetRequestedHandler = EventHandler<struct ResetRequestedTag, bool>;
    static void add_ResetRequested(ResetRequestedHandler handler) { resetRequested_.Add(handler); }
    static void remove_ResetRequested(ResetRequestedHandler handler) { resetRequested_.Remove(handler); }
    static void RaiseResetRequested(bool restart) { resetRequested_.Raise(restart); }

    // 2: the progress record and the settings have been loaded.
    using DataLoadedHandler = EventHandler<struct DataLoadedTag>;
    static void add_DataLoaded(DataLoadedHandler handler) { dataLoaded_.Add(handler); }
    static void remove_DataLoaded(DataLoadedHandler handler) { dataLoaded_.Remove(handler); }
    static void RaiseDataLoaded() { dataLoaded_.Raise(); }

    // 3: the first scene has started, or the engine has finished loading a scene.
    using SceneLoadedHandler = EventHandler<struct SceneLoadedTag>;
    static void add_SceneLoaded(SceneLoadedHandler handler) { sceneLoaded_.Add(handler); }
    static void remove_SceneLoaded(SceneLoadedHandler handler) { sceneLoaded_.Remove(handler); }
    static void RaiseSceneLoaded() { sceneLoaded_.Raise(); }

    // 4: the language of the texts has changed.
    using LanguageChangedHandler = EventHandler<struct LanguageChangedTag>;
    static void add_LanguageChanged(LanguageChangedHandler handler) { languageChanged_.Add(handler); }
    static void remove_LanguageChanged(LanguageChangedHandler handler) { languageChanged_.Remove(handler); }
    static void RaiseLanguageChanged() { languageChanged_.Raise(); }

    // 5: nothing raises it; the title screen adds and removes a callback.
    using Event05Handler = EventHandler<struct Event05Tag>;
    static void add_Event05(Event05Handler handler) { event05_.Add(handler); }
    static void remove_Event05(Event05Handler handler) { event05_.Remove(handler); }
    static void RaiseEvent05() { event05_.Raise(); }

    // 6: the controls stored a new move direction while the stick is held.
    using MoveDirectionUpdatedHandler = EventHandler<struct MoveDirectionUpdatedTag>;
    static void add_MoveDirectionUpdated(MoveDirectionUpdatedHandler handler) {
        moveDirectionUpdated_.Add(handler);
    }
    static void remove_MoveDirectionUpdated(MoveDirectionUpdatedHandler handler) {
        moveDirectionUpdated_.Remove(handler);
    }
    static void RaiseMoveDirectionUpdated() { moveDirectionUpdated_.Raise(); }

    // 7: an action was pressed.
    using ActionPressedHandler = EventHandler<struct ActionPressedTag, ActionCode>;
    static void add_ActionPressed(ActionPressedHandler handler) { actionPressed_.Add(handler); }
    static void remove_ActionPressed(ActionPressedHandler handler) { actionPressed_.Remove(handler); }
    static void RaiseActionPressed(ActionCode code) { actionPressed_.Raise(code); }

    // 8: an action was released (MenuReset included).
    using ActionReleasedHandler = EventHandler<struct ActionReleasedTag, ActionCode>;
    static void add_ActionReleased(ActionReleasedHandler handler) { actionReleased_.Add(handler); }
    static void remove_ActionReleased(ActionReleasedHandler handler) { actionReleased_.Remove(handler); }
    static void RaiseActionReleased(ActionCode code) { actionReleased_.Raise(code); }

    // 9: something made a noise the guards may hear.
    using NoiseMadeHandler = EventHandler<struct NoiseMadeTag, engine::Object*, NoiseInfo>;
    static void add_NoiseMade(NoiseMadeHandler handler) { noiseMade_.Add(handler); }
    static void remove_NoiseMade(NoiseMadeHandler handler) { noiseMade_.Remove(handler); }
    static void RaiseNoiseMade(engine::Object* source, NoiseInfo noise) { noiseMade_.Raise(source, noise); }

    // 10: a carried object was dropped into an open container.
    using ObjectDeliveredHandler = EventHandler<struct ObjectDeliveredTag, engine::GameObject*>;
    static void add_ObjectDelivered(ObjectDeliveredHandler handler) { objectDelivered_.Add(handler); }
    static void remove_ObjectDelivered(ObjectDeliveredHandler handler) { objectDelivered_.Remove(handler); }
    static void RaiseObjectDelivered(engine::GameObject* delivered) { objectDelivered_.Raise(delivered); }

    // 11: a level item was collected.
    using ItemCollectedHandler = EventHandler<struct ItemCollectedTag, LevelItem*>;
    static void add_ItemCollected(ItemCollectedHandler handler) { itemCollected_.Add(handler); }
    static void remove_ItemCollected(ItemCollectedHandler handler) { itemCollected_.Remove(handler); }
    static void RaiseItemCollected(LevelItem* item) { itemCollected_.Raise(item); }

    // 12: the level is completed.
    using LevelCompletedHandler = EventHandler<struct LevelCompletedTag>;
    static void add_LevelCompleted(LevelCompletedHandler handler) { levelCompleted_.Add(handler); }
    static void remove_LevelCompleted(LevelCompletedHandler handler) { levelCompleted_.Remove(handler); }
    static void RaiseLevelCompleted() { levelCompleted_.Raise(); }

    // 13: the level's conditions are met (raised again on every passing check).
    using GoalReachedHandler = EventHandler<struct GoalReachedTag>;
    static void add_GoalReached(GoalReachedHandler handler) { goalReached_.Add(handler); }
    static void remove_GoalReached(GoalReachedHandler handler) { goalReached_.Remove(handler); }
    static void RaiseGoalReached() { goalReached_.Raise(); }

    // 14: the player entered or left a hiding spot.
    using HidingChangedHandler = EventHandler<struct HidingChangedTag, bool, HidingSpot*>;
    static void add_HidingChanged(HidingChangedHandler handler) { hidingChanged_.Add(handler); }
    static void remove_HidingChanged(HidingChangedHandler handler) { hidingChanged_.Remove(handler); }
    static void RaiseHidingChanged(bool hidden, HidingSpot* spot) { hidingChanged_.Raise(hidden, spot); }

    // 15: the camera view has opened.
    using CameraTransitionInHandler = EventHandler<struct CameraTransitionInTag>;
    static void add_CameraTransitionIn(CameraTransitionInHandler handler) {
        cameraTransitionIn_.Add(handler);
    }
    static void remove_CameraTransitionIn(CameraTransitionInHandler handler) {
        cameraTransitionIn_.Remove(handler);
    }
    static void RaiseCameraTransitionIn() { cameraTransitionIn_.Raise(); }

    // 16: the camera view has closed.
    using CameraTransitionOutHandler = EventHandler<struct CameraTransitionOutTag>;
    static void add_CameraTransitionOut(CameraTransitionOutHandler handler) {
        cameraTransitionOut_.Add(handler);
    }
    static void remove_CameraTransitionOut(CameraTransitionOutHandler handler) {
        cameraTransitionOut_.Remove(handler);
    }
    static void RaiseCameraTransitionOut() { cameraTransitionOut_.Raise(); }

    // 17: a moving obstacle has updated the path grid.
    using ObstaclesChangedHandler = EventHandler<struct ObstaclesChangedTag>;
    static void add_ObstaclesChanged(ObstaclesChangedHandler handler) { obstaclesChanged_.Add(handler); }
    static void remove_ObstaclesChanged(ObstaclesChangedHandler handler) {
        obstaclesChanged_.Remove(handler);
    }
    static void RaiseObstaclesChanged() { obstaclesChanged_.Raise(); }

    // 18: the player took up or put down an object.
    using CarryChangedHandler = EventHandler<struct CarryChangedTag, bool>;
    static void add_CarryChanged(CarryChangedHandler handler) { carryChanged_.Add(handler); }
    static void remove_CarryChanged(CarryChangedHandler handler) { carryChanged_.Remove(handler); }
    static void RaiseCarryChanged(bool carrying) { carryChanged_.Raise(carrying); }

    // 19: stain pixels were just cleaned.
    using PixelsWipedHandler = EventHandler<struct PixelsWipedTag, int>;
    static void add_PixelsWiped(PixelsWipedHandler handler) { pixelsWiped_.Add(handler); }
    static void remove_PixelsWiped(PixelsWipedHandler handler) { pixelsWiped_.Remove(handler); }
    static void RaisePixelsWiped(int count) { pixelsWiped_.Raise(count); }

    // 20: the clean action started or stopped.
    using CleanActionChangedHandler = EventHandler<struct CleanActionChangedTag, bool>;
    static void add_CleanActionChanged(CleanActionChangedHandler handler) {
        cleanActionChanged_.Add(handler);
    }
    static void remove_CleanActionChanged(CleanActionChangedHandler handler) {
        cleanActionChanged_.Remove(handler);
    }
    static void RaiseCleanActionChanged(bool active) { cleanActionChanged_.Raise(active); }

    // 21: the player has been knocked down long enough to fail.
    using PlayerDownHandler = EventHandler<struct PlayerDownTag>;
    static void add_PlayerDown(PlayerDownHandler handler) { playerDown_.Add(handler); }
    static void remove_PlayerDown(PlayerDownHandler handler) { playerDown_.Remove(handler); }
    static void RaisePlayerDown() { playerDown_.Raise(); }

    // 22: the active input type changed.
    using InputTypeChangedHandler = EventHandler<struct InputTypeChangedTag, int>;
    static void add_InputTypeChanged(InputTypeChangedHandler handler) { inputTypeChanged_.Add(handler); }
    static void remove_InputTypeChanged(InputTypeChangedHandler handler) {
        inputTypeChanged_.Remove(handler);
    }
    static void RaiseInputTypeChanged(int inputSource) { inputTypeChanged_.Raise(inputSource); }

    // 23: a dialogue started.
    using DialogueStartedHandler = EventHandler<struct DialogueStartedTag>;
    static void add_DialogueStarted(DialogueStartedHandler handler) { dialogueStarted_.Add(handler); }
    static void remove_DialogueStarted(DialogueStartedHandler handler) { dialogueStarted_.Remove(handler); }
    static void RaiseDialogueStarted() { dialogueStarted_.Raise(); }

    // 24: the dialogue ended.
    using DialogueFinishedHandler = EventHandler<struct DialogueFinishedTag>;
    static void add_DialogueFinished(DialogueFinishedHandler handler) { dialogueFinished_.Add(handler); }
    static void remove_DialogueFinished(DialogueFinishedHandler handler) {
        dialogueFinished_.Remove(handler);
    }
    static void RaiseDialogueFinished() { dialogueFinished_.Raise(); }

    // 25: the player entered the cleaning state.
    using CleaningStartedHandler = EventHandler<struct CleaningStartedTag>;
    static void add_CleaningStarted(CleaningStartedHandler handler) { cleaningStarted_.Add(handler); }
    static void remove_CleaningStarted(CleaningStartedHandler handler) { cleaningStarted_.Remove(handler); }
    static void RaiseCleaningStarted() { cleaningStarted_.Raise(); }

    // 26: the player left the cleaning state.
    using CleaningStoppedHandler = EventHandler<struct CleaningStoppedTag>;
    static void add_CleaningStopped(CleaningStoppedHandler handler) { cleaningStopped_.Add(handler); }
    static void remove_CleaningStopped(CleaningStoppedHandler handler) { cleaningStopped_.Remove(handler); }
    static void RaiseCleaningStopped() { cleaningStopped_.Raise(); }

    // 27: a guard was registered as chasing (true) or unregistered.
    using EnemyListChangedHandler = EventHandler<struct EnemyListChangedTag, bool>;
    static void add_EnemyListChanged(EnemyListChangedHandler handler) { enemyListChanged_.Add(handler); }
    static void remove_EnemyListChanged(EnemyListChangedHandler handler) {
        enemyListChanged_.Remove(handler);
    }
    static void RaiseEnemyListChanged(bool added) { enemyListChanged_.Raise(added); }

    // 28: a guard's blow reached the player.
    using PlayerHitHandler = EventHandler<struct PlayerHitTag, engine::Vector2>;
    static void add_PlayerHit(PlayerHitHandler handler) { playerHit_.Add(handler); }
    static void remove_PlayerHit(PlayerHitHandler handler) { playerHit_.Remove(handler); }
    static void RaisePlayerHit(engine::Vector2 direction) { playerHit_.Raise(direction); }

    // 29: the player uses a passage.
    using TeleportRequestedHandler = EventHandler<struct TeleportRequestedTag, GameEntity*, engine::Vector3>;
    static void add_TeleportRequested(TeleportRequestedHandler handler) { teleportRequested_.Add(handler); }
    static void remove_TeleportRequested(TeleportRequestedHandler handler) {
        teleportRequested_.Remove(handler);
    }
    static void RaiseTeleportRequested(GameEntity* entity, engine::Vector3 position) {
        teleportRequested_.Raise(entity, position);
    }

    // 30: a guard stopped at the player to hit.
    using GuardReachedPlayerHandler = EventHandler<struct GuardReachedPlayerTag, engine::Vector2>;
    static void add_GuardReachedPlayer(GuardReachedPlayerHandler handler) {
        guardReachedPlayer_.Add(handler);
    }
    static void remove_GuardReachedPlayer(GuardReachedPlayerHandler handler) {
        guardReachedPlayer_.Remove(handler);
    }
    static void RaiseGuardReachedPlayer(engine::Vector2 direction) { guardReachedPlayer_.Raise(direction); }

    // 31: the player reappeared after a passage.
    using TeleportFinishedHandler = EventHandler<struct TeleportFinishedTag>;
    static void add_TeleportFinished(TeleportFinishedHandler handler) { teleportFinished_.Add(handler); }
    static void remove_TeleportFinished(TeleportFinishedHandler handler) {
        teleportFinished_.Remove(handler);
    }
    static void RaiseTeleportFinished() { teleportFinished_.Raise(); }

    // 32: a gate opened or closed.
    using GateStateChangedHandler = EventHandler<struct GateStateChangedTag, engine::Object*, bool>;
    static void add_GateStateChanged(GateStateChangedHandler handler) { gateStateChanged_.Add(handler); }
    static void remove_GateStateChanged(GateStateChangedHandler handler) {
        gateStateChanged_.Remove(handler);
    }
    static void RaiseGateStateChanged(engine::Object* gate, bool open) {
        gateStateChanged_.Raise(gate, open);
    }

    // 33: a scheduled interaction began.
    using InteractionStartedHandler = EventHandler<struct InteractionStartedTag, int>;
    static void add_InteractionStarted(InteractionStartedHandler handler) {
        interactionStarted_.Add(handler);
    }
    static void remove_InteractionStarted(InteractionStartedHandler handler) {
        interactionStarted_.Remove(handler);
    }
    static void RaiseInteractionStarted(int promptType) { interactionStarted_.Raise(promptType); }

    // 34: a scheduled interaction ended.
    using InteractionEndedHandler = EventHandler<struct InteractionEndedTag, int>;
    static void add_InteractionEnded(InteractionEndedHandler handler) { interactionEnded_.Add(handler); }
    static void remove_InteractionEnded(InteractionEndedHandler handler) {
        interactionEnded_.Remove(handler);
    }
    static void RaiseInteractionEnded(int promptType) { interactionEnded_.Raise(promptType); }

    // 35: the walls of the level are to go.
    using DestroyWallsRequestedHandler = EventHandler<struct DestroyWallsRequestedTag>;
    static void add_DestroyWallsRequested(DestroyWallsRequestedHandler handler) {
        destroyWallsRequested_.Add(handler);
    }
    static void remove_DestroyWallsRequested(DestroyWallsRequestedHandler handler) {
        destroyWallsRequested_.Remove(handler);
    }
    static void RaiseDestroyWallsRequested() { destroyWallsRequested_.Raise(); }

    // 36: a blocking message is about to show.
    using BlockingMessageShownHandler = EventHandler<struct BlockingMessageShownTag>;
    static void add_BlockingMessageShown(BlockingMessageShownHandler handler) {
        blockingMessageShown_.Add(handler);
    }
    static void remove_BlockingMessageShown(BlockingMessageShownHandler handler) {
        blockingMessageShown_.Remove(handler);
    }
    static void RaiseBlockingMessageShown() { blockingMessageShown_.Raise(); }

    // 37: the message panel has faded in.
    using MessageFadedInHandler = EventHandler<struct MessageFadedInTag>;
    static void add_MessageFadedIn(MessageFadedInHandler handler) { messageFadedIn_.Add(handler); }
    static void remove_MessageFadedIn(MessageFadedInHandler handler) { messageFadedIn_.Remove(handler); }
    static void RaiseMessageFadedIn() { messageFadedIn_.Raise(); }

    // 38: the message panel has closed.
    using MessageClosedHandler = EventHandler<struct MessageClosedTag>;
    static void add_MessageClosed(MessageClosedHandler handler) { messageClosed_.Add(handler); }
    static void remove_MessageClosed(MessageClosedHandler handler) { messageClosed_.Remove(handler); }
    static void RaiseMessageClosed() { messageClosed_.Raise(); }

    // 39: lines for the text panels; may be empty.
    using MessageRequestedHandler = EventHandler<struct MessageRequestedTag, const std::vector<std::string>&>;
    static void add_MessageRequested(MessageRequestedHandler handler) { messageRequested_.Add(handler); }
    static void remove_MessageRequested(MessageRequestedHandler handler) {
        messageRequested_.Remove(handler);
    }
    static void RaiseMessageRequested(const std::vector<std::string>& lines) {
        messageRequested_.Raise(lines);
    }

    // 40: the level is cleaned to 100 percent (raised again on repeats).
    using ProgressCompletedHandler = EventHandler<struct ProgressCompletedTag>;
    static void add_ProgressCompleted(ProgressCompletedHandler handler) { progressCompleted_.Add(handler); }
    static void remove_ProgressCompleted(ProgressCompletedHandler handler) {
        progressCompleted_.Remove(handler);
    }
    static void RaiseProgressCompleted() { progressCompleted_.Raise(); }

  private:
    static EventSlot<PauseRequestedHandler> pauseRequested_;
    static EventSlot<ResetRequestedHandler> resetRequested_;
    static EventSlot<DataLoadedHandler> dataLoaded_;
    static EventSlot<SceneLoadedHandler> sceneLoaded_;
    static EventSlot<LanguageChangedHandler> languageChanged_;
    static EventSlot<Event05Handler> event05_;
    static EventSlot<MoveDirectionUpdatedHandler> moveDirectionUpdated_;
    static EventSlot<ActionPressedHandler> actionPressed_;
    static EventSlot<ActionReleasedHandler> actionReleased_;
    static EventSlot<NoiseMadeHandler> noiseMade_;
    static EventSlot<ObjectDeliveredHandler> objectDelivered_;
    static EventSlot<ItemCollectedHandler> itemCollected_;
    static EventSlot<LevelCompletedHandler> levelCompleted_;
    static EventSlot<GoalReachedHandler> goalReached_;
    static EventSlot<HidingChangedHandler> hidingChanged_;
    static EventSlot<CameraTransitionInHandler> cameraTransitionIn_;
    static EventSlot<CameraTransitionOutHandler> cameraTransitionOut_;
    static EventSlot<ObstaclesChangedHandler> obstaclesChanged_;
    static EventSlot<CarryChangedHandler> carryChanged_;
    static EventSlot<PixelsWipedHandler> pixelsWiped_;
    static EventSlot<CleanActionChangedHandler> cleanActionChanged_;
    static EventSlot<PlayerDownHandler> playerDown_;
    static EventSlot<InputTypeChangedHandler> inputTypeChanged_;
    static EventSlot<DialogueStartedHandler> dialogueStarted_;
    static EventSlot<DialogueFinishedHandler> dialogueFinished_;
    static EventSlot<CleaningStartedHandler> cleaningStarted_;
    static EventSlot<CleaningStoppedHandler> cleaningStopped_;
    static EventSlot<EnemyListChangedHandler> enemyListChanged_;
    static EventSlot<PlayerHitHandler> playerHit_;
    static EventSlot<TeleportRequestedHandler> teleportRequested_;
    static EventSlot<GuardReachedPlayerHandler> guardReachedPlayer_;
    static EventSlot<TeleportFinishedHandler> teleportFinished_;
    static EventSlot<GateStateChangedHandler> gateStateChanged_;
    static EventSlot<InteractionStartedHandler> interactionStarted_;
    static EventSlot<InteractionEndedHandler> interactionEnded_;
    static EventSlot<DestroyWallsRequestedHandler> destroyWallsRequested_;
    static EventSlot<BlockingMessageShownHandler> blockingMessageShown_;
    static EventSlot<MessageFadedInHandler> messageFadedIn_;
    static EventSlot<MessageClosedHandler> messageClosed_;
    static EventSlot<MessageRequestedHandler> messageRequested_;
    static EventSlot<ProgressCompletedHandler> progressCompleted_;
};

} // namespace gloamwick
