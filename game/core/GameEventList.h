// The events of the hub, one line each: the name, then the types its handlers take. GameEvents.h
// makes of each line the handler type <Name>Handler and the statics add_<Name>, remove_<Name> and
// Raise<Name>; GameEvents.cpp defines the slots. Read by those two files only: a new event is one
// more line here, with the comment saying what raised it means.
//
// No include guard: the file is read once per expansion of GLOAMWICK_GAME_EVENT.

// 0: a pause is asked for (the controls, the level HUD, a platform notice).
GLOAMWICK_GAME_EVENT(PauseRequested)
// 1: play state is dropped; true only for the player's restart of the level.
GLOAMWICK_GAME_EVENT(ResetRequested, bool)
// 2: the progress record and the settings have been loaded.
GLOAMWICK_GAME_EVENT(DataLoaded)
// 3: the first scene has started, or the engine has finished loading a scene.
GLOAMWICK_GAME_EVENT(SceneLoaded)
// 4: the language of the texts has changed.
GLOAMWICK_GAME_EVENT(LanguageChanged)
// 5: nothing raises it; the title screen adds and removes a callback.
GLOAMWICK_GAME_EVENT(Event05)
// 6: the controls stored a new move direction while the stick is held.
GLOAMWICK_GAME_EVENT(MoveDirectionUpdated)
// 7: an action was pressed.
GLOAMWICK_GAME_EVENT(ActionPressed, ActionCode)
// 8: an action was released (MenuReset included).
GLOAMWICK_GAME_EVENT(ActionReleased, ActionCode)
// 9: something made a noise the guards may hear.
GLOAMWICK_GAME_EVENT(NoiseMade, engine::Object*, NoiseInfo)
// 10: a carried object was dropped into an open container.
GLOAMWICK_GAME_EVENT(ObjectDelivered, engine::GameObject*)
// 11: a level item was collected.
GLOAMWICK_GAME_EVENT(ItemCollected, LevelItem*)
// 12: the level is completed.
GLOAMWICK_GAME_EVENT(LevelCompleted)
// 13: the level's conditions are met (raised again on every passing check).
GLOAMWICK_GAME_EVENT(GoalReached)
// 14: the player entered or left a hiding spot.
GLOAMWICK_GAME_EVENT(HidingChanged, bool, HidingSpot*)
// 15: the camera view has opened.
GLOAMWICK_GAME_EVENT(CameraTransitionIn)
// 16: the camera view has closed.
GLOAMWICK_GAME_EVENT(CameraTransitionOut)
// 17: a moving obstacle has updated the path grid.
GLOAMWICK_GAME_EVENT(ObstaclesChanged)
// 18: the player took up or put down an object.
GLOAMWICK_GAME_EVENT(CarryChanged, bool)
// 19: stain pixels were just cleaned.
GLOAMWICK_GAME_EVENT(PixelsWiped, int)
// 20: the clean action started or stopped.
GLOAMWICK_GAME_EVENT(CleanActionChanged, bool)
// 21: the player has been knocked down long enough to fail.
GLOAMWICK_GAME_EVENT(PlayerDown)
// 22: the active input type changed.
GLOAMWICK_GAME_EVENT(InputTypeChanged, int)
// 23: a dialogue started.
GLOAMWICK_GAME_EVENT(DialogueStarted)
// 24: the dialogue ended.
GLOAMWICK_GAME_EVENT(DialogueFinished)
// 25: the player entered the cleaning state.
GLOAMWICK_GAME_EVENT(CleaningStarted)
// 26: the player left the cleaning state.
GLOAMWICK_GAME_EVENT(CleaningStopped)
// 27: a guard was registered as chasing (true) or unregistered.
GLOAMWICK_GAME_EVENT(EnemyListChanged, bool)
// 28: a guard's blow reached the player.
GLOAMWICK_GAME_EVENT(PlayerHit, engine::Vector2)
// 29: the player uses a passage.
GLOAMWICK_GAME_EVENT(TeleportRequested, GameEntity*, engine::Vector3)
// 30: a guard stopped at the player to hit.
GLOAMWICK_GAME_EVENT(GuardReachedPlayer, engine::Vector2)
// 31: the player reappeared after a passage.
GLOAMWICK_GAME_EVENT(TeleportFinished)
// 32: a gate opened or closed.
GLOAMWICK_GAME_EVENT(GateStateChanged, engine::Object*, bool)
// 33: a scheduled interaction began.
GLOAMWICK_GAME_EVENT(InteractionStarted, int)
// 34: a scheduled interaction ended.
GLOAMWICK_GAME_EVENT(InteractionEnded, int)
// 35: the walls of the level are to go.
GLOAMWICK_GAME_EVENT(DestroyWallsRequested)
// 36: a blocking message is about to show.
GLOAMWICK_GAME_EVENT(BlockingMessageShown)
// 37: the message panel has faded in.
GLOAMWICK_GAME_EVENT(MessageFadedIn)
// 38: the message panel has closed.
GLOAMWICK_GAME_EVENT(MessageClosed)
// 39: lines for the text panels; may be empty.
GLOAMWICK_GAME_EVENT(MessageRequested, const std::vector<std::string>&)
// 40: the level is cleaned to 100 percent (raised again on repeats).
GLOAMWICK_GAME_EVENT(ProgressCompleted)
// The saved progress could not be written (the user folder is full or cannot be written): the game
// keeps it in memory and the next save tries again. Raised once until a save gets through.
GLOAMWICK_GAME_EVENT(SaveFailed)
