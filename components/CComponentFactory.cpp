/*
 * Makes components by type name and hands each one to the manager of its type before any caller
 * sees it. Make is the shared path: it checks the registration, creates the component, then
 * InitializeComponent runs InitType and OnCreate, makes the first context when none exists and
 * adds the component to its manager. The public create calls only name the component or apply
 * parameters after Make has succeeded.
 */
#include "components/CComponentFactory.h"

#include "components/CComponent.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentTypeId.h"
#include "components/ComponentTypeTable.h"
#include "core/Log.h"

namespace
{

const char* const kChannel = "component.factory";

void LogNotCreated(Name type)
{
    LogPrint(LOG_DEBUG, kChannel, "Component could not be created: %s", type.str().c_str());
}

} // namespace

void CComponentFactory::RegisterCreators()
{
    // Entries without a component creator are skipped, so such a type gets no creator here.
    for (const ComponentTypeTable::Entry& entry : ComponentTypeTable::Entries())
        if (entry.componentCreator)
            RegisterCreator(entry.type().GetFull(), entry.componentCreator);
}

bool CComponentFactory::RegisterCreator(const Name& type, Creator creator)
{
    // The log line is written only when the base factory accepted the creator; a refused
    // registration is silent.
    if (!FactoryWithoutParameter::RegisterCreator(type, std::move(creator)))
        return false;
    LogPrint(LOG_DEBUG, kChannel, "Component registered: %s", type.str().c_str());
    return true;
}

bool CComponentFactory::InitializeComponent(CComponent* component)
{
    component->InitType();
    component->OnCreate();
    CGlobalComponentManager* global = CGlobalComponentManager::Instance();
    // The first component ever created makes the first context, so the GetManager call below has a
    // top context to search.
    if (global->GetContextCount() == 0)
        global->PushContext();
    CComponentManager* manager = global->GetManager(component->GetType());
    // When Add returns false, the component is taken apart just as when its type has no manager.
    if (manager && manager->Add(component))
        return true;
    // Nobody would own it: take apart whatever OnCreate built so that releasing it deletes it.
    component->DetachChildren();
    // Detach comes last, so a parent that OnCreate gave the component no longer holds a count on
    // it.
    component->Reset();
    component->Detach();
    return false;
}

CComponentPtr CComponentFactory::Make(Name type)
{
    if (!IsRegistered(type))
    {
        LogNotCreated(type);
        return nullptr;
    }
    // A null result from the base factory is returned without a log line.
    CComponentPtr component(FactoryWithoutParameter::Create(type));
    if (!component)
        return nullptr;
    // On failure the only count sits in `component`, so returning null deletes the component.
    if (!InitializeComponent(component.get()))
    {
        LogNotCreated(type);
        return nullptr;
    }
    return component;
}

CComponentPtr CComponentFactory::Create(Name type)
{
    return Make(type);
}

CComponentPtr CComponentFactory::CreateNamed(Name type, Name name)
{
    CComponentPtr component = Make(type);
    // Naming comes after Make, so OnCreate and the manager's Add see the component without its
    // leaf path.
    if (component)
        component->SetLeafPath(name);
    return component;
}

CComponentPtr CComponentFactory::CreateWithParams(Name type, const ParamMap& params)
{
    CComponentPtr component = Make(type);
    if (component)
        component->SetParams(params);
    return component;
}

CComponentPtr CComponentFactory::CreateNamedWithParams(Name type, Name name, const ParamMap& params)
{
    CComponentPtr component = Make(type);
    if (component)
    {
        component->SetLeafPath(name);
        // The name is set before the parameters, so SetParams already sees the component's path.
        component->SetParams(params);
    }
    return component;
}

// Null when Make fails. Otherwise the pointer is valid only while the manager keeps the component,
// and a later Update may release it.
CComponent* CComponentFactory::CreateRaw(Name type)
{
    // The manager's reference outlives this one, so the component stays when the local reference goes.
    return Make(type).get();
}
