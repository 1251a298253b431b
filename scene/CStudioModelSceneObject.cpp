/*
 * Places a studio model in the scene: each update moves it to the object's world x and y with z 0
 * and turns it about x and z by dt times kTurnRate, and rendering hands it to the active graphics
 * device if there is one.
 */
#include "scene/CStudioModelSceneObject.h"

#include "core/Transform.h"
#include "devices/CGraphicsDevice.h"
#include "scene/CStudioModel.h"

Name CStudioModelSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/studiomodel");
    return s_key;
}

CStudioModelSceneObject::CStudioModelSceneObject() : CRenderableSceneObject(TypeKey())
{
    SetZ(0.0f);
}

CStudioModelSceneObject::~CStudioModelSceneObject() = default;

void CStudioModelSceneObject::SetModel(std::unique_ptr<CStudioModel> model, ResourceName name)
{
    m_model = std::move(model);
    // A null model clears the name too, so saving writes no "model" param for a model that is not
    // held.
    m_modelName = m_model ? name : ResourceName();
}

void CStudioModelSceneObject::OnUpdate(float dt)
{
    if (m_model)
        UpdateModel(dt * kTurnRate);
}

void CStudioModelSceneObject::UpdateModel(float angle)
{
    SyncTransform();
    if (!m_model)
        return;
    const EX::Transform& world = GetWorldTransform();
    m_model->SetPosition(world.GetX(), world.GetY(), 0.0f);
    const float* rotation = m_model->GetRotation();
    m_model->SetRotation(rotation[0] + angle, rotation[1], rotation[2] + angle);
}

void CStudioModelSceneObject::RenderContent()
{
    if (!m_model)
        return;
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
        device->DrawModel(m_model.get());
}
