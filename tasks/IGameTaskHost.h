#pragma once

// The runner side of a task: a runner that hosts a task identifies itself by passing its own host to the
// task's Assign and Dismiss. Tasks record their host through these operations; a runner that is never
// hosted itself answers false to both.
class IGameTaskHost
{
  public:
    virtual ~IGameTaskHost() = default;

    /// Records `host` as the runner of this object; null clears it. False when refused.
    virtual bool Assign(IGameTaskHost* host) = 0;
    /// Forgets `host`; null clears whatever is stored. False when `host` does not hold this object.
    virtual bool Dismiss(IGameTaskHost* host) = 0;
};
