/*
 * Creates bone-animation scene objects and moves their settings between XML elements and the
 * object. Loading reads the shared renderable keys, then sequence, frame rate, scale and sprite,
 * and only then the bone document, because LoadBoneAnimation is given the sequence, scale and
 * frame rate just read. The loaded data goes to the runtime animation, which starts the chosen
 * sequence. Saving writes the settings back, skipping empty names.
 */
#include "scene/CBoneAnimationHandler.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "resources/FileInstance.h"
#include "scene/CBoneAnimationData.h"
#include "scene/CBoneAnimationSceneObject.h"
#include "scene/LoadBoneAnimation.h"

#include <tinyxml.h>

#include <memory>

namespace
{

struct Keys
{
    Name sequence{"sequence"};
    Name framerate{"framerate"};
    Name scale{"scale"};
    Name sprite{"sprite"};
    Name animation{"animation"};
};

const Keys& K()
{
    // A function-local static: the key names are built once, on the first call.
    static const Keys s_keys;
    return s_keys;
}

} // namespace

std::unique_ptr<CSceneObject> CBoneAnimationHandler::Create(Name)
{
    return std::make_unique<CBoneAnimationSceneObject>();
}

bool CBoneAnimationHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* bones = dynamic_cast<CBoneAnimationSceneObject*>(object);
    if (!bones || !LoadRenderable(element, object))
        return false;
    // Each key absent from the element leaves the object's current value in place; a setter runs
    // only when its read succeeds.
    Name sequence = bones->GetSequence();
    if (ReadParamName(K().sequence, element, sequence))
        bones->SetSequence(sequence);
    float value = 0.0f;
    if (ReadFiniteParamFloat(K().framerate, element, value, "Bone animation", object->GetName()))
        bones->SetFramerate(value);
    if (ReadFiniteParamFloat(K().scale, element, value, "Bone animation", object->GetName()))
        bones->SetScale(value);
    ResourceName sprite;
    if (ReadParamResource(K().sprite, element, sprite))
        bones->SetSprite(sprite);
    ResourceName animation;
    // A missing or empty animation key still counts as success: the object keeps its settings but
    // has no bone data.
    if (!ReadParamResource(K().animation, element, animation) || animation.Empty())
        return true;

    const TiXmlElement* root = Resources::GetDocumentRootByName(animation);
    if (!root)
    {
        LogPrint(LOG_WARN, "sceneobject.animation.bones", "Bone animation \"%s\": no document \"%s\"",
                 object->GetName().str().c_str(), animation.c_str());
        // Failing here makes the base Load skip registering the object.
        return false;
    }
    auto data = std::make_unique<CBoneAnimationData>();
    if (!LoadBoneAnimation(root, *data, {bones->GetSequence(), bones->GetScale(), bones->GetFramerate()}))
        return false;
    // The name is recorded only after the document loads, so a failed load leaves no name for
    // saving to write back.
    bones->SetAnimationName(animation);
    CBoneAnimation& runtime = bones->GetAnimation();
    runtime.SetData(std::move(data));
    runtime.PlaySequence(bones->GetSequence());
    return true;
}

bool CBoneAnimationHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* bones = dynamic_cast<CBoneAnimationSceneObject*>(object);
    if (!bones || !SaveRenderable(element, object))
        return false;
    // The && chain stops at the first failed write, leaving the later keys unwritten.
    bool written = WriteParamName(element, K().sequence, bones->GetSequence()) &&
                   WriteParamFloat(XmlObtainParamElement(element, K().framerate), "value", bones->GetFramerate()) &&
                   WriteParamFloat(XmlObtainParamElement(element, K().scale), "value", bones->GetScale());
    if (!bones->GetSprite().Empty())
        written = written && WriteParamResource(element, K().sprite, bones->GetSprite());
    if (!bones->GetAnimationName().Empty())
        written = written && WriteParamResource(element, K().animation, bones->GetAnimationName());
    return written;
}
