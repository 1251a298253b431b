#pragma once

#include "core/Color.h"
#include "core/SmartBase.h"
#include "game/inventory/CInventoryItemController.h"

#include <boost/intrusive_ptr.hpp>

// The picture of a slot's item as the inventory's fades see it: a counted record whose colour (its alpha above
// all) they read and change. The game screen's inventory panel implements it.
class IInventoryItemView : public SmartBase::Simple
{
  public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

using IInventoryItemViewPtr = boost::intrusive_ptr<IInventoryItemView>;

// Where the fades find the picture of an item controller. Until the game screen installs its inventory panel's
// source there is none: every controller has no picture, so a fade ends at once and a put leaves no colour.
class IInventoryItemViewSource
{
  public:
    /// The picture of `controller`, or null (also for a null controller).
    virtual IInventoryItemViewPtr GetItemView(const CInventoryItemControllerPtr& controller) = 0;

    /// Installs the source (not owned); null uninstalls.
    static void Install(IInventoryItemViewSource* source);
    /// The installed source's answer; null while none is installed.
    static IInventoryItemViewPtr Find(const CInventoryItemControllerPtr& controller);

  protected:
    virtual ~IInventoryItemViewSource() = default;
};
