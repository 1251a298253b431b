#pragma once

#include "game/flow/GamePhasesPhase.h"

// The phases that do little of their own: gameplay, the main menu, the prologue, the epilogue and the quit.
namespace Game::Phases
{

/// "dummy": gameplay runs; the phase never finishes.
class DummyPhase : public Phase
{
  public:
    DummyPhase() : Phase(Name("dummy"))
    {
    }
    bool IsFinished() override
    {
        return false;
    }
};

/// "mainmenu": entering asks for the main menu's location; the phase never finishes.
class MainMenuPhase : public Phase
{
  public:
    MainMenuPhase() : Phase(Name("mainmenu"))
    {
    }
    bool IsFinished() override
    {
        return false;
    }
    void Enter() override;
};

/// "prologue": runs the game's start script on its update and is finished at once.
class ProloguePhase : public Phase
{
  public:
    ProloguePhase() : Phase(Name("prologue"))
    {
    }
    bool IsFinished() override
    {
        return true;
    }
    void Update(float dt) override;
};

/// "epilogue": finished at once; nothing enters it yet.
class EpiloguePhase : public Phase
{
  public:
    EpiloguePhase() : Phase(Name("epilogue"))
    {
    }
    bool IsFinished() override
    {
        return true;
    }
};

/// "quit": finished at once, without a successor.
class QuitPhase : public Phase
{
  public:
    QuitPhase() : Phase(Name("quit"))
    {
    }
    bool IsFinished() override
    {
        return true;
    }
};

} // namespace Game::Phases
