/*
 * Keeps the installed view source in a function-local static, not owned, and answers picture
 * lookups through it.
 */
#include "game/inventory/IInventoryItemView.h"

namespace
{
IInventoryItemViewSource*& Installed()
{
    static IInventoryItemViewSource* source = nullptr; // not owned
    return source;
}
} // namespace

void IInventoryItemViewSource::Install(IInventoryItemViewSource* source)
{
    Installed() = source;
}

IInventoryItemViewPtr IInventoryItemViewSource::Find(const CInventoryItemControllerPtr& controller)
{
    IInventoryItemViewSource* source = Installed();
    // The source is asked only when both it and the controller are non-null.
    return source && controller ? source->GetItemView(controller) : nullptr;
}
