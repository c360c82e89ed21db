#pragma once
// Counts the hub's conversation starts and ends and the level goals reached while it lives (one at a
// time).
#include "game/core/GameEvents.h"

namespace gloamwick::testing {

class DialogueEventLog {
  public:
    int started = 0, finished = 0, goals = 0;

    DialogueEventLog() {
        Current() = this;
        GameEvents::add_DialogueStarted(&Started);
        GameEvents::add_DialogueFinished(&Finished);
        GameEvents::add_GoalReached(&Goal);
    }
    ~DialogueEventLog() {
        GameEvents::remove_DialogueStarted(&Started);
        GameEvents::remove_DialogueFinished(&Finished);
        GameEvents::remove_GoalReached(&Goal);
        Current() = nullptr;
    }
    DialogueEventLog(const DialogueEventLog&) = delete;
    DialogueEventLog& operator=(const DialogueEventLog&) = delete;

  private:
    static DialogueEventLog*& Current() {
        static DialogueEventLog* log = nullptr;
        return log;
    }
    static void Started() { ++Current()->started; }
    static void Finished() { ++Current()->finished; }
    static void Goal() { ++Current()->goals; }
};

} // namespace gloamwick::testing
