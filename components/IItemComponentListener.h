#pragma once

class IItemComponent;

// Told by an item component whenever its item or the item's variant changed (replaced, deleted, given up,
// another variant selected, the component going), before a replaced item is deleted. Item entities refresh
// their borrowed hit body here. A listener is a raw pointer: it removes itself before it goes.
class IItemComponentListener
{
  public:
    virtual ~IItemComponentListener() = default;
    virtual void OnItemChanged(IItemComponent& component) = 0;
};
