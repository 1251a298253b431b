#pragma once

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CDefaultSceneObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SceneTest
{

// A plain scene object that counts what happens to it and can run a step from its update.
class TestObject : public CSceneObject
{
  public:
    static Name TypeKey()
    {
        static const Name s_key("test/object");
        return s_key;
    }

    explicit TestObject(const char* name = nullptr, bool* deleted = nullptr)
        : CSceneObject(TypeKey()), m_deleted(deleted)
    {
        if (name)
            SetName(Name(name));
    }
    ~TestObject() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

    void OnUpdate(float) override
    {
        ++updates;
        if (onUpdate)
            onUpdate(*this);
        ++updatesCompleted;
    }
    void OnRegistered() override
    {
        ++registrations;
        guidAtRegistration = GetGUID();
    }
    void OnUnregistered() override
    {
        ++unregistrations;
    }

    int updates = 0;
    int updatesCompleted = 0;
    int registrations = 0;
    int unregistrations = 0;
    Guid guidAtRegistration{};
    float weight = 0.0f;
    std::function<void(TestObject&)> onUpdate;

  private:
    bool* m_deleted;
};

// Reads and writes TestObject's one own key, "weight"; LoadProperties fails on "fail" = 1.
class TestObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name) override
    {
        ++created;
        return std::make_unique<TestObject>();
    }
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override
    {
        bool fail = false;
        if (ReadParamBool(Name("fail"), element, fail) && fail)
            return false;
        ReadParamFloat(Name("weight"), element, static_cast<TestObject*>(object)->weight);
        return true;
    }
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override
    {
        return WriteParamFloat(XmlObtainParamElement(element, Name("weight")), "value",
                               static_cast<TestObject*>(object)->weight);
    }

    int created = 0;
};

// Records the registry's notices, with the object's GUID and registered flag at that moment.
class RecordingListener : public CGenericObjectManagerListener<CSceneObject>
{
  public:
    struct Notice
    {
        std::string what;
        CSceneObject* object;
        Guid guid;
        bool registered;
    };

    void OnObjectRegistered(CSceneObject* object) override
    {
        notices.push_back({"registered", object, object->GetGUID(), object->IsRegistered()});
        if (onRegistered)
            onRegistered(object);
    }
    void OnObjectUnregistered(CSceneObject* object) override
    {
        notices.push_back({"unregistered", object, object->GetGUID(), object->IsRegistered()});
        if (onUnregistered)
            onUnregistered(object);
    }
    void OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>*) override
    {
        ++destroyedNotices;
    }
    int Count(const std::string& what) const
    {
        int count = 0;
        for (const Notice& notice : notices)
            count += notice.what == what ? 1 : 0;
        return count;
    }

    std::vector<Notice> notices;
    int destroyedNotices = 0;
    std::function<void(CSceneObject*)> onRegistered;
    std::function<void(CSceneObject*)> onUnregistered;
};

// A fresh scene manager (with its first context and the library's handlers) per test, and nothing left behind.
class SceneTestBase : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CSceneManager::Instance();
    }
    void TearDown() override
    {
        CSceneEventDispatcher::DestroyInstance();
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
    }

    static CSceneObjectManager& Registry()
    {
        return *CSceneManager::Instance()->GetObjectManager();
    }
    static CSceneObjectHandlerManager& Handlers()
    {
        return *CSceneObjectHandlerManager::Instance();
    }
};

/// The document's text as TinyXML prints it.
inline std::string PrintXml(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.CStr();
}

/// The element parsed from text; fails the test when it does not parse.
inline std::unique_ptr<TiXmlDocument> ParseXml(const std::string& text)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(text.c_str());
    EXPECT_FALSE(document->Error()) << document->ErrorDesc();
    return document;
}

} // namespace SceneTest
