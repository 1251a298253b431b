#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"

// The judge asked before a hint of a prototype is made: may the prototype be shown at all (IsAvailable), may it
// be dispatched (IsDispatchable), may a hint of it be made now (Accept). One per spawner name, kept by the
// spawner manager.
class CHintSpawner : public SmartBase::Simple
{
  public:
    explicit CHintSpawner(Name name) : m_name(name)
    {
    }
    ~CHintSpawner() override = default;

    /// True when the prototype exists and the hint system has its dispatcher.
    virtual bool IsDispatchable(Name prototype);
    virtual bool Accept(Name prototype)
    {
        (void)prototype;
        return true;
    }
    virtual bool IsAvailable(Name prototype)
    {
        (void)prototype;
        return true;
    }

    Name GetName() const
    {
        return m_name;
    }

  private:
    Name m_name;
};

// The spawner "default": while a dispatcher shows a hint it accepts only hints that can wait, break in or take
// over, and no second hint of a prototype unless it is multiple; a unique prototype is available until the
// settings section "hint/visited" holds its key as true.
class CHintDefaultSpawner : public CHintSpawner
{
  public:
    static Name TypeName();

    explicit CHintDefaultSpawner(Name name) : CHintSpawner(name)
    {
    }

    bool Accept(Name prototype) override;
    bool IsAvailable(Name prototype) override;
};
