/*
 * Tests for studio models. They first check how CStudioModel reads its XML documents directly,
 * then how the studio model scene object loads them as resources, follows its transform and hands
 * its model to the graphics device. The string helpers build the documents: Items makes a counted
 * param of child elements, Texture makes a texture set, Mesh makes a three-vertex triangle, and
 * Model wraps meshes with three materials. LoadModel parses a document, loads it into a fresh
 * model and collects the meshes it kept, so each test compares what it wrote against what
 * survived. Bad meshes are dropped one at a time while the model still loads; a wrong type, a
 * wrong version or a missing "Reference" param refuses the whole model.
 */
#include "SceneTypesFixture.h"
#include "core/ParamXml.h"
#include "core/Transform.h"
#include "render/TextureResource.h"
#include "resources/ResourceAccess.h"
#include "scene/CStudioModel.h"
#include "scene/CStudioModelMesh.h"
#include "scene/CStudioModelSceneObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace SceneTest;

// Pieces of model documents.
std::string Items(const char* param, const char* count, const char* tag, const std::vector<std::string>& values)
{
    // The declared count goes in the value attribute and need not match the number of children.
    // This lets tests declare more items than they give, or give more than they declare.
    std::string items = std::string("<param name=\"") + param + "\" value=\"" + count + "\">";
    for (const std::string& value : values)
        items += std::string("<") + tag + " value=\"" + value + "\"/>";
    return items + "</param>";
}
std::string Texture(const char* material, const char* vertexCount, const std::vector<std::string>& coordinates,
                    const char* triangleCount, const std::vector<std::string>& triangles)
{
    return std::string("<texture material=\"") + material + "\">" +
           Items("vertices", vertexCount, "vertex", coordinates) +
           Items("triangles", triangleCount, "triangle", triangles) + "</texture>";
}
/// A triangle mesh of three vertices; `textures` is the content of its "textures" param, with its count.
std::string Mesh(const std::string& textures = "", const char* normalCount = "3", const char* triangle = "1 2 3")
{
    // Triangle corners are numbered from 1, so the default "1 2 3" names the three vertices.
    return "<mesh>" + Items("vertices", "3", "vertex", {"0 0 0", "10 0 0", "0 10 0"}) +
           Items("normals", normalCount, "normal", {"0 0 1", "0 0 1", "0 0 1"}) +
           Items("triangles", "1", "triangle", {triangle}) + textures + "</mesh>";
}
std::string Model(const std::string& meshes, const char* type = "reference", const char* version = "2")
{
    // Material 0 names the texture "hull", material 1 has an empty texture and material 2 names
    // "deck"; texture sets choose among them by index.
    return std::string("<model type=\"") + type + "\" version=\"" + version +
           "\"><param name=\"Reference\"><material><param name=\"texture\" value=\"hull\"/></material>"
           "<material><param name=\"texture\" value=\"\"/></material>"
           "<material><param name=\"texture\" value=\"deck\"/></material>" +
           meshes + "</param></model>";
}

/// The meshes `Model(meshes)` loads into; empty when the model itself is refused.
struct Loaded
{
    // Whether CStudioModel::LoadModel accepted the document.
    bool loaded = false;
    // Taken from the model's mesh list, and read while this struct keeps the model alive.
    std::vector<const CStudioModelMesh*> meshes;
    // Created up front, so LoadModel always has a model to load into, even when the document is
    // refused.
    std::unique_ptr<CStudioModel> model = std::make_unique<CStudioModel>();
};
std::unique_ptr<Loaded> LoadModel(const std::string& xml)
{
    auto result = std::make_unique<Loaded>();
    const auto document = ParseXml(xml);
    // The parsed document lives only inside this function, so the model is loaded from it before
    // it goes out of scope.
    result->loaded = result->model->LoadModel(document->RootElement());
    for (const auto& mesh : result->model->GetMeshes())
        result->meshes.push_back(mesh.get());
    return result;
}

TEST(StudioModelDocuments, NumberListsAndTrianglesAreReadAsDocumented)
{
    // Only the numbers in each item are read. Words, the separators ';' and ',', numbers past the
    // third, and items with too few numbers are passed over, as the messages below state.
    const auto loaded =
        LoadModel(Model("<mesh>" + Items("vertices", "3", "vertex", {"1 word 2 3", "4;5,6 7", "bad", "8 9 10"}) +
                        Items("normals", "3", "normal", {"0 0 1"}) +
                        Items("triangles", "1", "triangle", {"1;2,3", "3 2 1"}) + "</mesh>"));
    ASSERT_TRUE(loaded->loaded);
    ASSERT_EQ(loaded->meshes.size(), 1u);
    const CStudioModelMesh& mesh = *loaded->meshes[0];
    ASSERT_EQ(mesh.GetVertexCount(), 3u);
    const std::vector<StudioModelVertex>& v = mesh.GetVertices();
    EXPECT_EQ((std::vector<float>{v[0].x, v[0].y, v[0].z}), (std::vector<float>{1, 2, 3})) << "words are skipped";
    EXPECT_EQ((std::vector<float>{v[1].x, v[1].y, v[1].z}), (std::vector<float>{4, 5, 6})) << "further numbers too";
    EXPECT_EQ((std::vector<float>{v[2].x, v[2].y, v[2].z}), (std::vector<float>{8, 9, 10})) << "items that fail, too";
    EXPECT_FLOAT_EQ(v[0].nz, 1.0f);
    EXPECT_FLOAT_EQ(v[1].nz, 0.0f) << "normals not given stay zero";
    // Vertex colours start at 0xFFFFFFFF.
    EXPECT_EQ(v[2].color, 0xFFFFFFFFu);
    // Triangle "1;2,3" becomes the indices 0, 1, 2, counted from 0; the second triangle lies
    // beyond the declared count of one.
    EXPECT_EQ(mesh.GetIndices(), (std::vector<uint16_t>{0, 1, 2})) << "items beyond the count are ignored";
    // With no texture sets, the mesh's texture is -1.
    EXPECT_EQ(mesh.GetTexture(), -1);
}

TEST(StudioModelDocuments, BadMeshesAreDroppedAndTheOthersKept)
{
    // Each entry makes exactly one mesh invalid. The faults are: vertex and normal counts that
    // differ, missing normals, a triangle corner of 0 or past the vertices, fewer triangles than
    // declared, 65537 vertices (more than 16-bit indices can address), and a texture triangle that
    // names a coordinate past its own two.
    const struct
    {
        const char* what;
        std::string mesh;
    } dropped[] = {
        {"4 vertices, 3 normals", Mesh("", "4")},
        {"no normals", "<mesh>" + Items("vertices", "1", "vertex", {"0 0 0"}) + "</mesh>"},
        {"triangle number 0", Mesh("", "3", "0 1 2")},
        {"triangle beyond the vertices", Mesh("", "3", "1 2 4")},
        {"a triangle not given", "<mesh>" + Items("vertices", "3", "vertex", {}) + Items("normals", "3", "normal", {}) +
                                     Items("triangles", "2", "triangle", {"1 2 3"}) + "</mesh>"},
        {"a count beyond 16-bit indices", "<mesh>" + Items("vertices", "65537", "vertex", {}) +
                                              Items("normals", "65537", "normal", {}) +
                                              Items("triangles", "1", "triangle", {"1 2 3"}) + "</mesh>"},
        {"texture triangle beyond its vertices", Mesh("<param name=\"textures\" value=\"1\">" +
                                                      Texture("0", "2", {"0 0", "1 1"}, "1", {"1 2 3"}) + "</param>")},
    };
    for (const auto& c : dropped)
    {
        SCOPED_TRACE(c.what);
        // Each bad mesh sits between two good ones. Two surviving meshes show that only the middle
        // one was dropped and that loading went on after it.
        const auto loaded = LoadModel(Model(Mesh() + c.mesh + Mesh()));
        EXPECT_TRUE(loaded->loaded);
        EXPECT_EQ(loaded->meshes.size(), 2u);
    }
    EXPECT_TRUE(LoadModel(Model(""))->loaded) << "a model without meshes loads";
    // The type must be "reference" and the version 2; any other value refuses the whole model,
    // good meshes included.
    EXPECT_FALSE(LoadModel(Model(Mesh(), "mesh"))->loaded);
    EXPECT_FALSE(LoadModel(Model(Mesh(), "reference", "3"))->loaded);
    // Without the "Reference" param there are no meshes to read, and the model is refused.
    EXPECT_FALSE(LoadModel("<model type=\"reference\" version=\"2\"><param name=\"other\"/></model>")->loaded);
}

TEST(StudioModelDocuments, TheMeshesOfOneDocumentShareOneItemBudget)
{
    // Each mesh declares 65,536 vertices and normals but gives one triangle: a few hundred bytes asking for 2 MB.
    // Without a budget for the whole document, a small file of such meshes asked for gigabytes.
    const std::string greedy = "<mesh>" + Items("vertices", "65536", "vertex", {}) +
                               Items("normals", "65536", "normal", {}) +
                               Items("triangles", "1", "triangle", {"1 1 1"}) + "</mesh>";
    constexpr int kGreedy = 40;
    // Each greedy mesh counts 65536 vertices, 65536 normals and one triangle against the budget:
    // 131073 items.
    const int64_t perMesh = 2 * 65536 + 1;
    // This is the number of greedy meshes that fit within kMaxParamReadElements. It must be fewer
    // than the 40 given, or the budget is never reached.
    const size_t fitting = size_t(kMaxParamReadElements / perMesh);
    ASSERT_LT(fitting, size_t(kGreedy));
    std::string meshes;
    for (int i = 0; i < kGreedy; ++i)
        meshes += greedy;
    TestSupport::LogCapture log;
    // The small Mesh() at the end asks for only 7 items and is expected to fit in what remains of
    // the budget.
    const auto loaded = LoadModel(Model(meshes + Mesh()));
    EXPECT_TRUE(loaded->loaded);
    EXPECT_EQ(loaded->meshes.size(), fitting + 1) << "the greedy meshes beyond the budget go; the small last one fits";
    const std::vector<std::string> texts = log.Texts("sceneobject.studiomodel");
    // One log line is expected per dropped greedy mesh: 40 minus the number that fit.
    EXPECT_EQ(size_t(std::count(texts.begin(), texts.end(),
                                "Studio model mesh dropped: its meshes declare more items than one document may hold")),
              kGreedy - fitting);

    // A fresh LoadModel call starts a new budget, so a single greedy mesh loads there.
    EXPECT_EQ(LoadModel(Model(greedy + Mesh()))->meshes.size(), 2u) << "each document has a budget of its own";
}

TEST(StudioModelDocuments, TheFirstFittingTextureSetGivesCoordinatesAndTexture)
{
    // Its two triangles do not match the mesh's one, so this set is passed over.
    const std::string mismatched = Texture("0", "3", {"0.5 0.5", "0.5 0.5", "0.5 0.5"}, "2", {"1 2 3", "1 2 3"});
    const std::string fitting = Texture("2", "3", {"0.1 0.2", "0.3 0.4", "0.5 0.6"}, "1", {"3 1 2"});
    // With no vertices, this set is passed over too.
    const std::string noVertices = Texture("0", "0", {}, "1", {"1 1 1"});
    const auto textured = LoadModel(
        Model(Mesh("<param name=\"textures\" value=\"3\">" + mismatched + noVertices + fitting + "</param>")));
    ASSERT_EQ(textured->meshes.size(), 1u);
    const std::vector<StudioModelVertex>& v = textured->meshes[0]->GetVertices();
    // Corner c of the triangle: vertex 1 + c takes coordinate (3, 1, 2)[c].
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.6f);
    EXPECT_FLOAT_EQ(v[1].u, 0.1f);
    EXPECT_FLOAT_EQ(v[2].v, 0.4f);
    EXPECT_EQ(textured->meshes[0]->GetTexture(), -1) << "material 2 is \"deck\", no texture resource here";

    // The declared count is 1, so only "mismatched" is read. It does not fit, and the mesh keeps
    // zero coordinates.
    const auto plain =
        LoadModel(Model(Mesh("<param name=\"textures\" value=\"1\">" + mismatched + fitting + "</param>")));
    ASSERT_EQ(plain->meshes.size(), 1u);
    for (const StudioModelVertex& vertex : plain->meshes[0]->GetVertices())
    {
        EXPECT_FLOAT_EQ(vertex.u, 0.0f) << "the fitting set lies beyond the declared count of one";
        EXPECT_FLOAT_EQ(vertex.v, 0.0f);
    }
}

// The recording device, also recording the models handed to it.
class ModelDevice : public FakeDevice
{
  public:
    // Records the model instead of drawing it, so the test can check that Render passed on the
    // object's own model.
    void DrawModel(CStudioModel* model) override
    {
        drawn.push_back(model);
    }
    std::vector<CStudioModel*> drawn;
};

// Model documents as "resource" files beside a texture "hull".
class StudioModelScene : public SceneOver<ResourceFixture>
{
  protected:
    void SetUp() override
    {
        SceneOver<ResourceFixture>::SetUp();
        // Replaces (and deletes) the fixture's recording device: `graphics.device` is not used here.
        device = new ModelDevice();
        // Made active so that Render reaches this device's DrawModel.
        CGraphicsDevice::SetActiveDevice(device);
        WriteImage("art/hull.png", 8, 8);
        // "ship" has one texture set on material 0, which names "hull", so its mesh gets the hull
        // texture's handle.
        TestSupport::WriteFile(folder.Path() + "/models/ship.xml",
                               Model(Mesh("<param name=\"textures\" value=\"1\">" +
                                          Texture("0", "1", {"1 1"}, "1", {"1 1 1"}) + "</param>")));
        // Version 1, which LoadModel refuses, so the "old" object is not created.
        TestSupport::WriteFile(folder.Path() + "/models/old.xml", Model(Mesh(), "reference", "1"));
        LoadLibrary("models.xml", Entry("texture", "hull", Param("filename", "art/hull.png"), kAutoAcquire) +
                                      Entry("resource", "ship", Param("filename", "models/ship.xml"), kAutoAcquire) +
                                      Entry("resource", "old", Param("filename", "models/old.xml"), kAutoAcquire));
    }

    ModelDevice* device = nullptr; // owned by the device registry
};

TEST_F(StudioModelScene, ModelsLoadTurnDrawAndSurviveSaving)
{
    // "none" has no model param and "missing" names a resource that does not exist; like "old",
    // both are expected to be absent after loading.
    LoadScene(Scene(Object("sceneobject/studiomodel", "ship", Param("transform", "30 40 0") + Param("model", "ship")) +
                    Object("sceneobject/studiomodel", "none", "") +
                    Object("sceneobject/studiomodel", "old", Param("model", "old")) +
                    Object("sceneobject/studiomodel", "missing", Param("model", "nowhere"))));
    EXPECT_FALSE(Find<CStudioModelSceneObject>("none")) << "\"model\" is required";
    EXPECT_FALSE(Find<CStudioModelSceneObject>("old")) << "version 1";
    EXPECT_FALSE(Find<CStudioModelSceneObject>("missing"));
    auto* ship = Find<CStudioModelSceneObject>("ship");
    ASSERT_TRUE(ship && ship->GetModel());
    EXPECT_FLOAT_EQ(ship->GetZ(), 0.0f);
    CStudioModel& model = *ship->GetModel();
    ASSERT_EQ(model.GetMeshes().size(), 1u);
    // The mesh's texture is the handle of the "hull" texture resource, chosen through material 0.
    EXPECT_EQ(model.GetMeshes()[0]->GetTexture(), GetResourceHandle(Resources::kTextureTypeId, ResourceName("hull")));
    // The model takes its position from the object's transform "30 40 0".
    EXPECT_FLOAT_EQ(model.GetPosition()[0], 30.0f);
    EXPECT_FLOAT_EQ(model.GetPosition()[1], 40.0f);

    ship->SetTransform(EX::Transform(5.0f, 6.0f));
    // One second of Update moves the model to the new transform. It also turns the model by the
    // same amount about its first and third axes, and leaves the second axis at 0.
    ship->Update(1.0f);
    EXPECT_FLOAT_EQ(model.GetPosition()[0], 5.0f) << "the model follows the object";
    EXPECT_FLOAT_EQ(model.GetRotation()[0], 0.05235988f);
    EXPECT_FLOAT_EQ(model.GetRotation()[1], 0.0f);
    EXPECT_FLOAT_EQ(model.GetRotation()[2], 0.05235988f);

    ship->Render();
    EXPECT_EQ(device->drawn, std::vector<CStudioModel*>{&model});

    const std::string saved = SaveAndReload();
    // The model resource name is saved as a plain param, which the reload reads back.
    EXPECT_NE(saved.find("<param name=\"model\" value=\"ship\" />"), std::string::npos) << saved;
    ship = Find<CStudioModelSceneObject>("ship");
    ASSERT_TRUE(ship && ship->GetModel());
    EXPECT_EQ(ship->GetModelName(), ResourceName("ship"));
}

} // namespace
