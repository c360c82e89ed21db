#pragma once

namespace gloamwick {

// What the mover asks of the guard it walks: the guard's controller (game/guards) implements it on
// the mover's object, and answers through the guard's vision sensor. A mover without one walks a
// guard that sees nobody and has no catch flags.
class IGuardBody {
  public:
    virtual ~IGuardBody() = default;
    // The guard's cone has the player in sight.
    virtual bool GuardSeesPlayer() const = 0;
    // The guard catches the player as soon as it sees him.
    virtual bool GuardCatchesOnSight() const = 0;
    // The guard's blow carries no direction.
    virtual bool GuardHitsDirectionless() const = 0;
};

} // namespace gloamwick
