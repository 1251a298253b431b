#pragma once

#include "game/inventory/CInventoryGameTask.h"
#include "tasks/CAdvancedQueueTaskManager.h"

// The base of the inventory's in-place tasks: a queue of steps (locking the scroll, changing the slot, fading its
// picture) bound to the request it carries out. At its entry it takes the request from its context
// ("inventory/task"), raises an owned request to running and plays its sound; at its exit an owned request is
// done. Main thread only.
class CInventoryGameTaskQueue : public CAdvancedQueueTaskManager, public CInventoryGameTask
{
  public:
    /// An owned request still bound is done: a task that goes without its exit does not hold up the queue.
    ~CInventoryGameTaskQueue() override;

    void OnEntry() override;
    void OnExit() override;

    /// Builds the steps from the inventory as it is now, with `fadeTime` seconds for a whole fade; false when
    /// the request cannot be carried out.
    virtual bool Build(float fadeTime) = 0;

  protected:
    /// Before the request is taken from the context; nothing here.
    virtual void PrepareContext()
    {
    }
    /// The sound of the task's start.
    virtual void PlayEntrySound() = 0;
};

// Adds the request's item: locks scrolling, adds it, fades its picture in, unlocks.
class CGameInventoryAddInplaceTask : public CInventoryGameTaskQueue
{
  public:
    static const Name& TypeName();
    const Name& GetType() const override;
    bool Build(float fadeTime) override;

  protected:
    void OnRequestChanged() override;
    void PlayEntrySound() override;

  private:
    Inventory::AddTaskPtr m_typed;
};

// Removes the request's item: locks scrolling, lowers its count; when the slot goes, first drops the item from the
// hand and afterwards fades the picture out and removes the slot; unlocks.
class CGameInventoryRemoveInplaceTask : public CInventoryGameTaskQueue
{
  public:
    static const Name& TypeName();
    const Name& GetType() const override;
    bool Build(float fadeTime) override;

  protected:
    void OnRequestChanged() override;
    void PlayEntrySound() override;

  private:
    Inventory::RemoveTaskPtr m_typed;
};

// Puts an amend request's item into its slot: a new item fades in; a change of variant fades out, swaps and fades
// in, each in half the fade time.
class CGameInventoryAddExInplaceTask : public CInventoryGameTaskQueue
{
  public:
    static const Name& TypeName();
    const Name& GetType() const override;
    bool Build(float fadeTime) override;

  protected:
    void OnRequestChanged() override;
    /// Puts the request and the amend's slot into the context.
    void PrepareContext() override;
    void PlayEntrySound() override;

  private:
    Inventory::AddExTaskPtr m_typed;
};
