/*
 * Reads the unique, render and transform trait parameters into a component, applying each key only
 * when it is present with the expected kind. Transform children are kept following their parent's
 * node as they are attached and detached. EnsureUnique gives a component a new GUID on request.
 */
#include "components/CComponent.h"
#include "components/ComponentQuery.h"
#include "components/ComponentTraitTemplates.h"
#include "core/CParamValue.h"
#include "core/Guid.h"
#include "core/ValueText.h"

bool IUniqueComponent::EnsureUnique(bool generate)
{
    // A GUID is generated only when asked and when none is stored. The result says whether one
    // exists afterwards, so with generate false it just reports the current state.
    if (generate && !HasGUID())
        StoreGUID(NewGuid());
    return HasGUID();
}

namespace ComponentTraitReaders
{

bool ReadUniqueParams(IUniqueComponent& unique, const ParamMap& params)
{
    static const Name kName("name");
    static const Name kGuid("guid");
    Name name;
    if (GetTypedParam(params, kName, name))
        unique.SetName(name);
    Guid guid{};
    if (GetTypedParam(params, kGuid, guid))
        unique.SetGUID(guid);
    return true;
}

bool ReadRenderParams(IRenderComponent& display, const ParamMap& params)
{
    static const Name kStage("render-stage");
    static const Name kLayer("render-layer");
    static const Name kVisible("visible");
    static const Name kColor("color");
    static const Name kZ("z");
    static const Name kBlendMode("blendmode");
    Name name;
    if (GetTypedParam(params, kStage, name))
        display.SetRenderStage(name);
    if (GetTypedParam(params, kLayer, name))
        display.SetRenderLayer(name);
    bool visible = false;
    if (GetTypedParam(params, kVisible, visible))
        display.SetVisible(visible);
    Color color;
    if (GetTypedParam(params, kColor, color))
        display.SetColor(color);
    float z = 0.0f;
    if (GetTypedParam(params, kZ, z))
        display.SetZ(z);
    std::string words;
    // Starts from the current mode so that the blend words modify it; the mode is stored only when
    // the words parse.
    int mode = display.GetBlendMode();
    if (GetTypedParam(params, kBlendMode, words) && ParseBlendMode(words.c_str(), mode))
        display.SetBlendMode(mode);
    return true;
}

bool ReadTransformParams(CComponent& self, ITransformComponent& transform, const ParamMap& params)
{
    static const Name kTransform("transform");
    static const Name kParent("transform-parent");
    static const Name kAutoAttach("transform-autoattach");
    EX::Transform local;
    if (GetTypedParam(params, kTransform, local))
        transform.SetTransform(local);
    Name parentPath;
    // An empty name is ignored rather than clearing the transform parent.
    if (GetTypedParam(params, kParent, parentPath) && !parentPath.Empty())
    {
        const CComponentPtr found = QueryComponentGeneric(&self, QueryDomain::Parent, QueryMatch::Path,
                                                          QueryCriterion::LeafOrComplete, parentPath);
        // A component found by its own path cannot become its own parent. The trait check runs
        // before the cast, so components without the transform trait are skipped.
        if (found && found.get() != &self && IsTransform(found.get()))
            if (auto* parent = dynamic_cast<ITransformComponent*>(found.get()))
                transform.SetTransformParent(parent->GetTransformNode());
    }
    bool autoAttach = true;
    if (GetTypedParam(params, kAutoAttach, autoAttach))
        transform.SetAutoAttach(autoAttach);
    return true;
}

void TransformChildAttached(ITransformComponent& parent, CComponent* child)
{
    if (!IsTransform(child))
        return;
    auto* transform = dynamic_cast<ITransformComponent*>(child);
    // A child that already has a transform parent, or has auto-attach off, keeps its current
    // state.
    if (transform && !transform->GetTransformParent() && transform->IsAutoAttach())
        transform->SetTransformParent(parent.GetTransformNode());
}

void TransformChildDetached(ITransformComponent& parent, CComponent* child)
{
    if (!IsTransform(child))
        return;
    auto* transform = dynamic_cast<ITransformComponent*>(child);
    // Only a child following this parent's node is cut loose; one parented elsewhere is left
    // alone.
    if (transform && transform->GetTransformParent() == parent.GetTransformNode())
        transform->SetTransformParent(nullptr);
}

} // namespace ComponentTraitReaders
