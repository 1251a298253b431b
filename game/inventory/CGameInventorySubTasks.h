#pragma once

#include "game/inventory/InventorySlot.h"
#include "game/inventory/InventoryTask.h"
#include "tasks/CGameTask.h"

// The steps of the inventory's in-place tasks. Each reads the request ("inventory/task") and the slot being
// changed ("inventory/slot") from the context it shares with its in-place task, does its work in its one update
// and is finished; a step whose context parameters are missing does nothing. Main thread only.

// A step done in one update.
class CGameInventoryStepTask : public CGameTask
{
  public:
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_done;
    }

  protected:
    /// The step's work.
    virtual void Run() = 0;
    Inventory::TaskPtr GetRequest() const;
    Inventory::SlotPtr GetSlot() const;
    bool SetSlot(const Inventory::SlotPtr& slot);

  private:
    bool m_done = false;
};

// "Inventory::ScrollLock": raises or lowers the inventory's scroll lock.
class CGameInventoryScrollLockTask : public CGameInventoryStepTask
{
  public:
    explicit CGameInventoryScrollLockTask(bool lock) : m_lock(lock)
    {
    }
    static const Name& TypeName();
    const Name& GetType() const override;
    bool GetLock() const
    {
        return m_lock;
    }

  protected:
    void Run() override;

  private:
    bool m_lock;
};

// "Inventory::AddItemRememberSlot": adds the request's item and count now and keeps the slot it went to as
// "inventory/slot".
class CGameInventoryAddItemRememberSlotTask : public CGameInventoryStepTask
{
  public:
    static const Name& TypeName();
    const Name& GetType() const override;

  protected:
    void Run() override;
};

// "Inventory::RemoveItemRememberSlot": keeps the slot of the request's item as "inventory/slot", scrolls to it
// and lowers its count by the request's count; the slot stays in the row.
class CGameInventoryRemoveItemRememberSlotTask : public CGameInventoryStepTask
{
  public:
    static const Name& TypeName();
    const Name& GetType() const override;

  protected:
    void Run() override;
};

// "Inventory::RemoveSlot": erases "inventory/slot" from the row.
class CGameInventoryRemoveSlotTask : public CGameInventoryStepTask
{
  public:
    static const Name& TypeName();
    const Name& GetType() const override;

  protected:
    void Run() override;
};

// "Inventory::DropTargetItem": empties the hand when it holds the item of an add or remove request.
class CGameInventoryDropTargetItemTask : public CGameInventoryStepTask
{
  public:
    static const Name& TypeName();
    const Name& GetType() const override;

  protected:
    void Run() override;
};

// "Inventory::PutItem": puts the amend request's item into its slot. For a new slot the picture starts invisible
// (a fade-in follows); with keep colour the picture keeps the colour it had before (a variant change between two
// fades).
class CGameInventoryPutItemTask : public CGameInventoryStepTask
{
  public:
    CGameInventoryPutItemTask(bool newSlot, bool keepColor) : m_newSlot(newSlot), m_keepColor(keepColor)
    {
    }
    static const Name& TypeName();
    const Name& GetType() const override;
    bool IsNewSlot() const
    {
        return m_newSlot;
    }
    bool KeepsColor() const
    {
        return m_keepColor;
    }

  protected:
    void Run() override;

  private:
    bool m_newSlot;
    bool m_keepColor;
};
