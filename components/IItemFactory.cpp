/*
 * Creates items through the installed factory; without one, logs a warning on "item" and returns
 * null.
 */
#include "components/IItemFactory.h"

#include "components/IItem.h"
#include "core/Log.h"

std::unique_ptr<IItem> IItemFactory::Create(Name id)
{
    IItemFactory* factory = Get();
    if (!factory)
    {
        LogPrint(LOG_WARN, "item", "No item factory to create item '%s'", id.str().c_str());
        return nullptr;
    }
    return factory->CreateItem(id);
}
