#pragma once

#include "components/AggregatePart.h"
#include "components/CComponentFactory.h"
#include "components/ComponentQuery.h"
#include "components/IAggregateComponent.h"
#include "components/IComponent.h"
#include "core/CParamValue.h"

// The common part of the aggregates ("aggregate.hiddenobject", "aggregate.puzzlepiece"): transform, handle-event
// and unique traits (mask 0x31). When the factory creates one, OnCreate creates T's parts in the order of
// T::Parts() through the factory (a part whose type cannot be created is skipped), attaches each to the aggregate
// (a transform part then follows the aggregate), lets T set the part up (T::OnPartAttached), and finally
// reattaches every part, so that each part's attach hooks run once more with all its siblings present.
// Main thread only.
//
// Parameters: "name", "guid", "transform", "transform-parent", "transform-autoattach", then "components": a
// parameter map from part names to the parts' own parameter maps. Each entry reaches the first part (depth first,
// in order) whose name is the entry's key; entries that are not maps or name no part are ignored. The parts are
// then reattached, so that they pick up what their siblings were just given (the item sprite and the item entity
// follow the item part's new item, whatever the order of the entries). Parts are never added or removed later.
template <class T>
class IAggregateAspect : public IComponentTransformTrait<T>,
                         public IComponentHandleEventTrait<T>,
                         public IComponentUniqueTrait<T>,
                         public IComponent<T>,
                         public IAggregateComponent
{
  public:
    void OnCreate() override
    {
        // The factory counts the aggregate before OnCreate; an uncounted one would be deleted by the parts' holds.
        if (this->RefCount() == 0)
            return;
        const CComponentPtr self(this);
        for (const AggregatePart& part : T::Parts())
        {
            const Name name(part.name);
            const CComponentPtr made = CComponentFactory::Instance()->CreateNamed(part.type().GetFull(), name);
            if (!made || !made->Attach(self))
                continue;
            static_cast<T&>(*this).OnPartAttached(name, *made);
        }
        this->ReattachChildren();
    }

    bool SetParams(const ParamMap& params) override
    {
        static const Name kComponents("components");
        this->ReadTraitParams(params);
        if (this->GetChildren().empty())
            return true;
        const CParamValue* value = nullptr;
        if (FindParamValue(params, kComponents, &value))
            if (const ParamMap* components = value->TryGet<ParamMap>())
                for (const ParamMap::value_type& entry : *components)
                {
                    const CParamValue& partValue = entry.second;
                    const ParamMap* partParams = partValue.TryGet<ParamMap>();
                    if (entry.first.Empty() || !partParams)
                        continue;
                    if (const CComponentPtr part = FindPart(entry.first))
                        part->SetParams(*partParams);
                }
        this->ReattachChildren();
        return true;
    }

    /// The first descendant named `name` (depth first, children in order; the aggregate itself is never one), or
    /// null.
    CComponentPtr FindPart(Name name)
    {
        return QueryComponentGeneric(this, QueryDomain::Children, QueryMatch::Path, QueryCriterion::Leaf, name);
    }

  protected:
    /// Right after a part was attached in OnCreate; T hides it to set a part up.
    void OnPartAttached(Name, CComponent&)
    {
    }
};
