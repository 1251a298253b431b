#pragma once

#include "scene/CRenderableSceneObject.h"

#include <memory>

class CStudioModel;

// "sceneobject/studiomodel": a mesh model placed at the object's world position and turned slowly about its x and
// z axes, handed to the active graphics device to draw. Main thread.
class CStudioModelSceneObject : public CRenderableSceneObject
{
  public:
    /// Radians the model turns per unit of dt (pi / 60).
    static constexpr float kTurnRate = 0.05235988f;

    static Name TypeKey();

    /// Depth 0, no model.
    CStudioModelSceneObject();
    ~CStudioModelSceneObject() override;

    void OnUpdate(float dt) override;
    /// Hands the model to the active device's DrawModel.
    void RenderContent() override;

    /// Takes the model over (null: none), deleting the one held before; `name` is its resource name, kept for
    /// saving.
    void SetModel(std::unique_ptr<CStudioModel> model, ResourceName name);
    CStudioModel* GetModel() const
    {
        return m_model.get();
    }
    ResourceName GetModelName() const
    {
        return m_modelName;
    }
    /// Follows the object's transform (x and y of its world position, z 0) and adds `angle` radians to the
    /// model's rotation about x and about z.
    void UpdateModel(float angle);

  private:
    std::unique_ptr<CStudioModel> m_model;
    ResourceName m_modelName;
};
