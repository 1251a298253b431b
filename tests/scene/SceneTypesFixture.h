#pragma once

// The visual scene-object types over the real resource types: a temporary data folder with resource libraries
// (ResourceFixture, drawing on the recording device; TextFixture, on the SDL device over the recording GL driver
// for fonts), string tables, and a fresh scene manager per test.
#include "SceneFixture.h"
#include "render/CRenderManager.h"
#include "render/hgexPrimitives.h"
#include "resources/StringTableHandler.h"
#include "scene/SceneDocument.h"
#include "tests/text/TextFixture.h"

#include <tinyxml.h>

#include <string>

namespace SceneTest
{

template <class Base> class SceneOver : public Base
{
  protected:
    void SetUp() override
    {
        Base::SetUp();
        Resources::RegisterHandler(new Resources::StringTableHandler());
        CSceneManager::Instance();
    }
    void TearDown() override
    {
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        hgexPrimitives::CPrimitiveManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        Base::TearDown();
    }

    static CSceneObjectManager& Registry()
    {
        return *CSceneManager::Instance()->GetObjectManager();
    }

    /// Loads the "sceneObject" children of `xml`'s root into the current scene.
    static void LoadScene(const std::string& xml)
    {
        const auto document = ParseXml(xml);
        ASSERT_TRUE(LoadSceneDocument(*document));
    }
    /// The current scene as a document's text.
    static std::string SaveScene()
    {
        TiXmlDocument document;
        EXPECT_TRUE(SaveSceneDocument(document));
        return PrintXml(document);
    }
    /// Saves the current scene, replaces the context and loads the saved text; the saved text.
    static std::string SaveAndReload()
    {
        const std::string saved = SaveScene();
        CSceneManager::Instance()->CreateContext();
        LoadScene(saved);
        return saved;
    }

    /// The registered object of that name, as T; null when there is none or it is not a T.
    template <class T> static T* Find(const char* name)
    {
        return dynamic_cast<T*>(Registry().FindByName(Name(name)));
    }

    /// Writes a string table file and loads it as the "stringtable" resource `name`.
    void LoadStringTable(const char* name, const std::string& entries)
    {
        const std::string file = std::string("text/") + name + ".txt";
        ASSERT_TRUE(TestSupport::WriteFile(this->folder / file, "[STRINGS]\n" + entries));
        this->LoadLibrary(std::string("strings-") + name + ".xml",
                          Entry("stringtable", name, Param("filename", file.c_str()), "auto-acquire=\"1\""));
        ASSERT_TRUE(Resources::GetStringTable(ResourceName(name))) << name;
    }
};

/// One "sceneObject" element.
inline std::string Object(const char* type, const char* name, const std::string& params,
                          const std::string& guid = std::string())
{
    std::string element = std::string("<sceneObject type=\"") + type + "\" name=\"" + name + "\"";
    if (!guid.empty())
        element += " guid=\"" + guid + "\"";
    return element + ">" + params + "</sceneObject>";
}

/// A scene document of the elements.
inline std::string Scene(const std::string& objects)
{
    return "<scene>" + objects + "</scene>";
}

} // namespace SceneTest
