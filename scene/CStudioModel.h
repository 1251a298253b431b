#pragma once

#include "core/StringEdict.h"

#include <memory>
#include <vector>

class CStudioModelMesh;
class TiXmlElement;

// A mesh model read from a model document (a "resource" file holding XML): meshes with positions, normals,
// texture coordinates, triangles and a texture each, and a placement (position, rotation in radians about x, y and
// z, scale). Graphics devices draw it through CGraphicsDevice::DrawModel. Owned by its scene object.
class CStudioModel
{
  public:
    /// The most a declared count may be: the reach of 16-bit indices.
    static constexpr uint32_t kMaxCount = 65536;

    CStudioModel();
    virtual ~CStudioModel();
    CStudioModel(const CStudioModel&) = delete;
    CStudioModel& operator=(const CStudioModel&) = delete;

    /// Reads the model document held by the loaded "resource" file of that name; false when there is none, it is
    /// no XML or LoadModel refuses it.
    bool Load(ResourceName name);
    /// The root must have "type" "reference" and "version" 2 and a "reference" param; its "material" children
    /// give the material list and each "mesh" child a mesh. Meshes that fail are dropped; true even without one.
    bool LoadModel(const TiXmlElement* root);
    /// Fills `mesh` from a "mesh" element; false, leaving the mesh to be dropped, for missing, inconsistent or
    /// oversized counts, for counts beyond what is left of the document's item budget (see ParamReadScope; the
    /// meshes of one model share it) and for triangles naming no vertex or texture vertex.
    static bool LoadMesh(const TiXmlElement* element, CStudioModelMesh& mesh,
                         const std::vector<ResourceName>& materials);

    const std::vector<std::unique_ptr<CStudioModelMesh>>& GetMeshes() const
    {
        return m_meshes;
    }
    /// x, y, z.
    const float* GetPosition() const
    {
        return m_position;
    }
    void SetPosition(float x, float y, float z);
    /// Radians about x, y and z.
    const float* GetRotation() const
    {
        return m_rotation;
    }
    void SetRotation(float x, float y, float z);
    const float* GetScale() const
    {
        return m_scale;
    }
    void SetScale(float x, float y, float z);

  private:
    std::vector<std::unique_ptr<CStudioModelMesh>> m_meshes;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    float m_rotation[3] = {0.0f, 0.0f, 0.0f};
    float m_scale[3] = {1.0f, 1.0f, 1.0f};
};
