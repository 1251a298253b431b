#pragma once

#include "game/inventory/InventoryTask.h"

// What binds a game task to the inventory request it carries out. A task that owns its request moves the
// request's state on: to running at its entry, to done at its exit (or when it goes without an exit).
class CInventoryGameTask
{
  public:
    virtual ~CInventoryGameTask() = default;

    /// Binds `request` (null unbinds); the task re-reads its typed request.
    void SetRequest(const Inventory::TaskPtr& request, bool owns)
    {
        m_request = request;
        m_ownsRequest = owns;
        OnRequestChanged();
    }
    const Inventory::TaskPtr& GetRequest() const
    {
        return m_request;
    }
    bool OwnsRequest() const
    {
        return m_ownsRequest;
    }

  protected:
    /// After the request changed: the task takes its typed request from GetRequest().
    virtual void OnRequestChanged() = 0;

  private:
    bool m_ownsRequest = false;
    Inventory::TaskPtr m_request;
};
