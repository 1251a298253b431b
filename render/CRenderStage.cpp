/*
 * Draws a stage as one scene on the active device. It keeps its layers by name and deletes them
 * with the stage.
 */
#include "render/CRenderStage.h"

#include "devices/CGraphicsDevice.h"

CRenderStage::~CRenderStage()
{
    for (auto& entry : m_layers)
    {
        RemoveChild(entry.second);
        delete entry.second;
    }
    m_layers.clear();
}

void CRenderStage::Render()
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    // Without a device or a begun scene, the method returns before Clear, so EndScene is never
    // called without a matching BeginScene.
    if (!device || !device->BeginScene(m_renderTarget))
        return;
    device->Clear(0);
    // The container's own Render draws the child layers between the clear and the end of the
    // scene.
    CDisplayObjectContainer::Render();
    device->EndScene();
}

bool CRenderStage::AddLayer(CRenderLayer* layer)
{
    if (!layer)
        return false;
    Name name = layer->GetName();
    if (!name.Empty() && m_layers.count(name))
        return false;
    if (!AddChild(layer))
        return false;
    if (!name.Empty())
        m_layers[name] = layer;
    return true;
}

CRenderLayer* CRenderStage::FindLayer(Name name) const
{
    auto it = m_layers.find(name);
    return it == m_layers.end() ? nullptr : it->second;
}
