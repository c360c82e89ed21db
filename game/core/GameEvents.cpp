#include "game/core/GameEvents.h"

namespace gloamwick {

EventSlot<GameEvents::PauseRequestedHandler> GameEvents::pauseRequested_;
EventSlot<GameEvents::ResetRequestedHandler> GameEvents::resetRequested_;
EventSlot<GameEvents::DataLoadedHandler> GameEvents::dataLoaded_;
EventSlot<GameEvents::SceneLoadedHandler> GameEvents::sceneLoaded_;
EventSlot<GameEvents::LanguageChangedHandler> GameEvents::languageChanged_;
EventSlot<GameEvents::Event05Handler> GameEvents::event05_;
EventSlot<GameEvents::MoveDirectionUpdatedHandler> GameEvents::moveDirectionUpdated_;
EventSlot<GameEvents::ActionPressedHandler> GameEvents::actionPressed_;
EventSlot<GameEvents::ActionReleasedHandler> GameEvents::actionReleased_;
EventSlot<GameEvents::NoiseMadeHandler> GameEvents::noiseMade_;
EventSlot<GameEvents::ObjectDeliveredHandler> GameEvents::objectDelivered_;
EventSlot<GameEvents::ItemCollectedHandler> GameEvents::itemCollected_;
EventSlot<GameEvents::LevelCompletedHandler> GameEvents::levelCompleted_;
EventSlot<GameEvents::GoalReachedHandler> GameEvents::goalReached_;
EventSlot<GameEvents::HidingChangedHandler> GameEvents::hidingChanged_;
EventSlot<GameEvents::CameraTransitionInHandler> GameEvents::cameraTransitionIn_;
EventSlot<GameEvents::CameraTransitionOutHandler> GameEvents::cameraTransitionOut_;
EventSlot<GameEvents::ObstaclesChangedHandler> GameEvents::obstaclesChanged_;
EventSlot<GameEvents::CarryChangedHandler> GameEvents::carryChanged_;
EventSlot<GameEvents::PixelsWipedHandler> GameEvents::pixelsWiped_;
EventSlot<GameEvents::CleanActionChangedHandler> GameEvents::cleanActionChanged_;
EventSlot<GameEvents::PlayerDownHandler> GameEvents::playerDown_;
EventSlot<GameEvents::InputTypeChangedHandler> GameEvents::inputTypeChanged_;
EventSlot<GameEvents::DialogueStartedHandler> GameEvents::dialogueStarted_;
EventSlot<GameEvents::DialogueFinishedHandler> GameEvents::dialogueFinished_;
EventSlot<GameEvents::CleaningStartedHandler> GameEvents::cleaningStarted_;
EventSlot<GameEvents::CleaningStoppedHandler> GameEvents::cleaningStopped_;
EventSlot<GameEvents::EnemyListChangedHandler> GameEvents::enemyListChanged_;
EventSlot<GameEvents::PlayerHitHandler> GameEvents::playerHit_;
EventSlot<GameEvents::TeleportRequestedHandler> GameEvents::teleportRequested_;
EventSlot<GameEvents::GuardReachedPlayerHandler> GameEvents::guardReachedPlayer_;
EventSlot<GameEvents::TeleportFinishedHandler> GameEvents::teleportFinished_;
EventSlot<GameEvents::GateStateChangedHandler> GameEvents::gateStateChanged_;
EventSlot<GameEvents::InteractionStartedHandler> GameEvents::interactionStarted_;
EventSlot<GameEvents::InteractionEndedHandler> GameEvents::interactionEnded_;
EventSlot<GameEvents::DestroyWallsRequestedHandler> GameEvents::destroyWallsRequested_;
EventSlot<GameEvents::BlockingMessageShownHandler> GameEvents::blockingMessageShown_;
EventSlot<GameEvents::MessageFadedInHandler> GameEvents::messageFadedIn_;
EventSlot<GameEvents::MessageClosedHandler> GameEvents::messageClosed_;
EventSlot<GameEvents::MessageRequestedHandler> GameEvents::messageRequested_;
EventSlot<GameEvents::ProgressCompletedHandler> GameEvents::progressCompleted_;

} // namespace gloamwick
