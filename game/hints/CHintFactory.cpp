/*
 * Builds hints, their views and their task chains from the factories and the prototype storage.
 * CreateHintFromProto finds the prototype, makes a hint of its class and initialises it from the
 * prototype key. CreateHintTaskFromProto hands the prototype's controller block to BuildHintTask
 * and asks for stage warnings only the first time a given prototype object is built.
 */
#include "game/hints/CHintFactory.h"

#include "core/CParams.h"
#include "core/Log.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintGameTask.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintView.h"

CHint* CHintFactory::CreateHint(Name type) const
{
    // An empty type skips the factory. A null from Create, when the type has no creator or its
    // creator makes none, falls back to a plain CHint on the next line.
    CHint* hint = type.Empty() ? nullptr : Create(type);
    return hint ? hint : new CHint();
}

CHintPtr CreateHintFromProto(const CHintFactory& factory, Name prototype)
{
    if (prototype.Empty())
        return nullptr;
    const CHintProto* proto = CHintProtoStorage::Instance()->FindPrototype(prototype);
    if (!proto)
    {
        LogPrint(LOG_ERROR, "hint.factory", "CreateHintFromProto() failed - hint prototype not found (%s)",
                 prototype.c_str());
        return nullptr;
    }
    // An empty or unregistered proto->type still yields a plain CHint from CreateHint, so `hint`
    // points to an object when InitFromPrototype runs.
    CHintPtr hint(factory.CreateHint(proto->type));
    hint->InitFromPrototype(prototype);
    return hint;
}

CHintViewPtr CreateViewFromParams(const CHintViewFactory& factory, const CParams& block)
{
    Name type;
    if (!GetTypedParam(block.ToMap(), Name("type"), type) || type.Empty())
        return nullptr;
    CHintViewPtr view(factory.Create(type));
    if (view)
        view->SetParams(block);
    return view;
}

std::unique_ptr<CGameTask> CreateHintTaskFromProto(const CHintGameTaskCallbackPtr& callback, Name prototype)
{
    const CHintProtoStorage* storage = CHintProtoStorage::InstancePointer();
    // An empty key finds nothing, since FindPrototype refuses it before any lookup.
    const CHintProto* proto = storage ? storage->FindPrototype(prototype) : nullptr;
    if (!proto)
        return nullptr;
    // stagesReported is mutable, so this const prototype can still record that its warnings were
    // given. The first build reports and every later build of the same prototype stays quiet.
    const bool report = !proto->stagesReported;
    proto->stagesReported = true;
    return BuildHintTask(proto->controllerParams, callback, prototype, report);
}
