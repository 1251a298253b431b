/*
 * Makes items through the creators registered by prototype type, then copies the prototype's kind,
 * name and display text into the new item. A file-local IItemFactory forwards the item components'
 * requests to the singleton once InstallAccessor has set it.
 */
#include "game/inventory/CItemFactory.h"

#include "components/IItemFactory.h"
#include "game/inventory/CItemProto.h"
#include "game/inventory/CItemProtoStorage.h"

namespace
{
// The item components' way to the factory.
class ItemFactoryAccess : public IItemFactory
{
  public:
    std::unique_ptr<IItem> CreateItem(Name id) override
    {
        return CItemFactory::Instance()->CreateItem(id);
    }
};

ItemFactoryAccess& Access()
{
    static ItemFactoryAccess access;
    return access;
}
} // namespace

CItemFactory::CItemFactory() = default;

CItemFactory::~CItemFactory() = default;

void CItemFactory::Initialize()
{
    // All three keys map to one plain-item creator.
    for (const char* kind : {"regular", "interactive", "hiddenobject"})
        RegisterCreator(Name(kind), &CItemFactory::CreateRegularItem);
}

CItem* CItemFactory::CreateRegularItem(const Name& id)
{
    return new CItem(id);
}

std::unique_ptr<CItem> CItemFactory::CreateItem(Name id) const
{
    CItemProto* proto = CItemProtoStorage::Instance()->Find(id);
    if (!proto)
        return nullptr;
    std::unique_ptr<CItem> item(Create(proto->GetType(), id));
    if (!item)
        return nullptr;
    // A fresh item ends at revision 1 to 3. SetKind counts only a kind other than None, SetName
    // only a name other than the id, and SetDisplayText always counts.
    item->SetKind(CItem::KindOfType(proto->GetType()));
    item->SetName(proto->GetName());
    item->SetDisplayText(proto->GetDisplayName().GetText());
    return item;
}

void CItemFactory::InstallAccessor()
{
    IItemFactory::SetAccessor([] { return &Access(); });
}

void CItemFactory::UninstallAccessor()
{
    IItemFactory::SetAccessor({});
}
