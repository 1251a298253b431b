/*
 * Builds a studio model from an XML document held in a raw resource. The root must be a version 2
 * "reference": its "material" children give a list of textures, and each of its "mesh" children
 * becomes a CStudioModelMesh. Each mesh is checked before it is built: its declared counts must be
 * nonzero, must match and must stay within kMaxCount, and its triangles must name existing
 * vertices. A mesh that fails is logged and left out while the others load. Item counts are
 * charged to a ParamReadScope budget before their vectors are allocated, and a fitting texture set
 * adds per-vertex coordinates and the mesh texture.
 */
#include "scene/CStudioModel.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/ParamXml.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "render/TextureResource.h"
#include "resources/DocumentIO.h"
#include "resources/FileInstance.h"
#include "resources/ResourceAccess.h"
#include "scene/CStudioModelMesh.h"

#include <tinyxml.h>

#include <array>
#include <cstring>

namespace
{

const char* const kChannel = "sceneobject.studiomodel";

// Param names built once and shared through K().
struct Keys
{
    Name reference{"reference"};
    Name texture{"texture"};
    Name vertices{"vertices"};
    Name normals{"normals"};
    Name triangles{"triangles"};
    Name textures{"textures"};
};

const Keys& K()
{
    static const Keys s_keys;
    return s_keys;
}

// The overloads pick the parser for each item type that ReadItems is instantiated with.
bool ParseItem(const char* text, std::array<float, 3>& out)
{
    return ParseFloatList(text, out.data(), 3);
}
bool ParseItem(const char* text, std::array<float, 2>& out)
{
    return ParseFloatList(text, out.data(), 2);
}
bool ParseItem(const char* text, std::array<int32_t, 3>& out)
{
    return ParseIntList(text, out.data(), 3);
}

/// The declared count of the param `key`; 0 when it is missing or unreadable.
uint32_t DeclaredCount(const TiXmlElement* element, Name key)
{
    uint32_t count = 0;
    return ReadParamUInt(key, element, count) ? count : 0;
}

/// `count` items from the `tag` children of the param `key`: each fills the next place when its "value" gives the
/// numbers an item needs; places no item filled stay zero, items beyond the count are ignored.
template <class Item>
std::vector<Item> ReadItems(const TiXmlElement* element, Name key, const char* tag, uint32_t count)
{
    // Example: count 3 with "vertex" values "1 2 3", "x" and "4 5 6" gives (1,2,3), (4,5,6) and a
    // zeroed third item.
    std::vector<Item> items(count, Item{});
    const TiXmlElement* param = XmlFindParamElement(element, key);
    uint32_t filled = 0;
    for (const TiXmlElement* child = param ? param->FirstChildElement(tag) : nullptr; child && filled < count;
         child = child->NextSiblingElement(tag))
    {
        Item item{};
        if (ParseItem(child->Attribute("value"), item))
            items[filled++] = item;
    }
    return items;
}

using Triangles = std::vector<std::array<int32_t, 3>>;

/// Every number names one of `count` items (counted from 1).
bool TrianglesWithin(const Triangles& triangles, size_t count)
{
    // Numbers are 1-based: with count 4, 1 to 4 pass and 0 or 5 fail. A triangle place that
    // ReadItems left zeroed therefore fails, so a mesh with fewer readable triangles than declared
    // is dropped.
    for (const auto& triangle : triangles)
        for (int32_t number : triangle)
            if (number < 1 || size_t(number) > count)
                return false;
    return true;
}

bool Rejected(const char* why)
{
    // Returns false so that callers can log and reject in one statement.
    LogPrint(LOG_DEBUG, kChannel, "Studio model mesh dropped: %s", why);
    return false;
}

/// Takes `count` items from the budget of the document being read; false, with a warning, when it is spent.
bool TakeItems(int64_t count)
{
    if (ParamReadScope::Take(count))
        return true;
    LogPrint(LOG_WARN, kChannel, "Studio model mesh dropped: its meshes declare more items than one document may hold");
    return false;
}

// The texture set a mesh takes its texture coordinates and texture from.
struct TextureSet
{
    std::vector<std::array<float, 2>> coordinates;
    Triangles triangles;
    ResourceName material;
};

/// The first "texture" element (of at most `declared`) whose counts fit the mesh; false, logged, when a count is
/// oversized or the budget cannot hold the set's items.
bool ReadTextureSet(const TiXmlElement* textures, uint32_t declared, uint32_t triangleCount,
                    const std::vector<ResourceName>& materials, bool& found, TextureSet& set)
{
    found = false;
    uint32_t seen = 0;
    for (const TiXmlElement* texture = textures ? textures->FirstChildElement("texture") : nullptr;
         texture && seen < declared; texture = texture->NextSiblingElement("texture"), ++seen)
    {
        const uint32_t vertexCount = DeclaredCount(texture, K().vertices);
        // An oversized count rejects the whole mesh, not just this set.
        if (vertexCount > CStudioModel::kMaxCount)
            return Rejected("a texture's vertex count is above 65536");
        // A set with no vertices, or with another triangle count than the mesh, is skipped: its
        // triangles are paired one for one with the mesh's.
        if (vertexCount == 0 || DeclaredCount(texture, K().triangles) != triangleCount)
            continue;
        if (!TakeItems(int64_t(vertexCount) + triangleCount))
            return false;
        set.coordinates = ReadItems<std::array<float, 2>>(texture, K().vertices, "vertex", vertexCount);
        set.triangles = ReadItems<std::array<int32_t, 3>>(texture, K().triangles, "triangle", triangleCount);
        int32_t material = -1;
        const char* materialText = texture->Attribute("material");
        // The index counts only materials with a readable, non-empty texture; an unreadable or
        // out-of-range index leaves the set without a material.
        if (materialText && TryParseInt(materialText, material) && material >= 0 && size_t(material) < materials.size())
            set.material = materials[size_t(material)];
        found = true;
        return true;
    }
    // Finding no fitting set is not an error: `found` stays false and the mesh loads untextured.
    return true;
}

} // namespace

CStudioModel::CStudioModel() = default;

CStudioModel::~CStudioModel() = default;

void CStudioModel::SetPosition(float x, float y, float z)
{
    m_position[0] = x, m_position[1] = y, m_position[2] = z;
}

void CStudioModel::SetRotation(float x, float y, float z)
{
    m_rotation[0] = x, m_rotation[1] = y, m_rotation[2] = z;
}

void CStudioModel::SetScale(float x, float y, float z)
{
    m_scale[0] = x, m_scale[1] = y, m_scale[2] = z;
}

bool CStudioModel::Load(ResourceName name)
{
    const auto* instance = Resources::GetReadyInstance<Resources::RawInstance>(Resources::kRawTypeId, name);
    // Only a ready raw instance with a buffer is parsed; otherwise the load fails.
    const uint8_t* bytes = instance ? Resources::GetFileBuffer(instance) : nullptr;
    if (!bytes)
        return false;
    TiXmlDocument document;
    ParseDocumentText(document, reinterpret_cast<const char*>(bytes));
    const TiXmlElement* root = document.RootElement();
    // A parse error or a missing root fails the load before any mesh is read.
    return !document.Error() && root && LoadModel(root);
}

bool CStudioModel::LoadModel(const TiXmlElement* root)
{
    const char* type = root ? root->Attribute("type") : nullptr;
    uint32_t version = 0;
    const char* versionText = root ? root->Attribute("version") : nullptr;
    // Only type "reference" at exactly version 2 is accepted.
    if (!type || std::strcmp(type, "reference") != 0 || !versionText || !TryParseUnsigned(versionText, version) ||
        version != 2)
        return false;
    const TiXmlElement* reference = XmlFindParamElement(root, K().reference);
    if (!reference)
        return false;

    // One budget of items for all meshes (that of the scene document being loaded, when there is one): many mesh
    // elements declaring large counts with few items given would otherwise ask for gigabytes between them.
    const ParamReadScope scope;
    std::vector<ResourceName> materials;
    for (const TiXmlElement* material = reference->FirstChildElement("material"); material;
         material = material->NextSiblingElement("material"))
    {
        ResourceName texture;
        // A material without a readable, non-empty texture is not listed, so every later material
        // moves down one index.
        if (ReadParamResource(K().texture, material, texture) && !texture.Empty())
            materials.push_back(texture);
    }
    for (const TiXmlElement* element = reference->FirstChildElement("mesh"); element;
         element = element->NextSiblingElement("mesh"))
    {
        auto mesh = std::make_unique<CStudioModelMesh>();
        // A rejected mesh is skipped; the model still loads, even with no meshes at all.
        if (LoadMesh(element, *mesh, materials))
            m_meshes.push_back(std::move(mesh));
    }
    return true;
}

bool CStudioModel::LoadMesh(const TiXmlElement* element, CStudioModelMesh& mesh,
                            const std::vector<ResourceName>& materials)
{
    const ParamReadScope scope; // the model's, when it reads this mesh
    const uint32_t vertexCount = DeclaredCount(element, K().vertices);
    const uint32_t normalCount = DeclaredCount(element, K().normals);
    const uint32_t triangleCount = DeclaredCount(element, K().triangles);
    const uint32_t textureCount = DeclaredCount(element, K().textures);
    // These checks run before TakeItems and before any allocation. A missing count reads as 0 and
    // rejects the mesh.
    if (vertexCount == 0 || normalCount == 0 || triangleCount == 0)
        return Rejected("a count of vertices, normals or triangles is missing or 0");
    if (normalCount != vertexCount)
        return Rejected("the normal count differs from the vertex count");
    // The cap keeps each 1-based vertex number minus one within uint16_t: 65536 becomes index
    // 65535.
    if (vertexCount > kMaxCount || triangleCount > kMaxCount || textureCount > kMaxCount)
        return Rejected("a count is above 65536");
    // Example: 100 vertices, 100 normals and 50 triangles take 250 items from the budget.
    if (!TakeItems(int64_t(vertexCount) + normalCount + triangleCount))
        return false;

    const auto positions = ReadItems<std::array<float, 3>>(element, K().vertices, "vertex", vertexCount);
    const auto normals = ReadItems<std::array<float, 3>>(element, K().normals, "normal", normalCount);
    const Triangles triangles = ReadItems<std::array<int32_t, 3>>(element, K().triangles, "triangle", triangleCount);
    if (!TrianglesWithin(triangles, vertexCount))
        return Rejected("a triangle names no vertex");

    bool textured = false;
    TextureSet set;
    // `textureCount` caps how many "texture" elements are examined.
    if (textureCount > 0 && !ReadTextureSet(XmlFindParamElement(element, K().textures), textureCount, triangleCount,
                                            materials, textured, set))
        return false;
    // Texture triangles must name texture vertices of the set, 1-based like the mesh's own
    // triangles.
    if (textured && !TrianglesWithin(set.triangles, set.coordinates.size()))
        return Rejected("a texture triangle names no texture vertex");

    std::vector<StudioModelVertex>& vertices = mesh.AccessVertices();
    // The vertices are rebuilt from scratch, so u and v start at zero and stay zero for vertices
    // that no textured corner names.
    vertices.assign(vertexCount, StudioModelVertex{});
    for (size_t i = 0; i < vertexCount; ++i)
    {
        StudioModelVertex& vertex = vertices[i];
        vertex.x = positions[i][0], vertex.y = positions[i][1], vertex.z = positions[i][2];
        vertex.nx = normals[i][0], vertex.ny = normals[i][1], vertex.nz = normals[i][2];
    }
    std::vector<uint16_t>& indices = mesh.AccessIndices();
    indices.clear();
    // Three indices per triangle, reserved at once.
    indices.reserve(size_t(triangleCount) * 3);
    for (const auto& triangle : triangles)
        for (int32_t number : triangle)
            indices.push_back(uint16_t(number - 1));
    if (textured)
    {
        // A vertex shared by several corners keeps the coordinates of the last corner that names it.
        for (size_t t = 0; t < triangles.size(); ++t)
            for (size_t c = 0; c < 3; ++c)
            {
                StudioModelVertex& vertex = vertices[size_t(triangles[t][c] - 1)];
                // Corner c of triangle t in the set pairs with corner c of triangle t of the mesh;
                // ReadTextureSet made both triangle counts equal.
                const auto& uv = set.coordinates[size_t(set.triangles[t][c] - 1)];
                vertex.u = uv[0], vertex.v = uv[1];
            }
        if (!set.material.Empty())
            mesh.SetTexture(GetResourceHandle(Resources::kTextureTypeId, set.material));
    }
    return true;
}
