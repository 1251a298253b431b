/*
 * Shared parts for the scene tests: small scene object classes of each kind with counters and
 * hooks, handlers that create them by type key and read and write their own keys, a listener that
 * records registry notices, a base fixture that builds fresh managers and tears them down for each
 * test, and XML helpers. Tests register the handlers with CSceneObjectHandlerManager, load
 * documents through them, and then check the counters and fields.
 */
#pragma once

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "render/CHitBody.h"
#include "scene/CActiveSceneObjectHandler.h"
#include "scene/CDefaultSceneObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CRenderableHandler.h"
#include "scene/CRenderableSceneObject.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/IActiveSceneObject.h"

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
    // The key is built once, on first use, and every later call returns the same value.
    static Name TypeKey()
    {
        static const Name s_key("test/object");
        return s_key;
    }

    // The optional flag lets a test see when the object is destroyed; the bool it points to must
    // outlive the object.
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
        // updates is counted before the hook and updatesCompleted after it, so the two differ by
        // one while onUpdate is running.
        ++updates;
        if (onUpdate)
            onUpdate(*this);
        ++updatesCompleted;
    }
    void OnRegistered() override
    {
        ++registrations;
        // Keeps the GUID as it was inside OnRegistered, so a test can check it was assigned before
        // registration.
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
        // Counts every object created, including ones whose loading later fails.
        ++created;
        return std::make_unique<TestObject>();
    }
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override
    {
        bool fail = false;
        // Only a readable true fails; a missing or unreadable "fail" loads normally.
        if (ReadParamBool(Name("fail"), element, fail) && fail)
            return false;
        // The cast assumes this handler is registered only for TestObject's type key.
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

// A drawn scene object with a settable extent that counts its hooks.
class TestRenderable : public CRenderableSceneObject
{
  public:
    static Name TypeKey()
    {
        static const Name s_key("test/renderable");
        return s_key;
    }
    TestRenderable() : CRenderableSceneObject(TypeKey())
    {
    }

    void SetDimension(const Box2<float>& box)
    {
        m_dimension = box;
        Refresh();
    }
    void RenderContent() override
    {
        ++renders;
    }
    void OnVisibilityChanged() override
    {
        ++visibilityHooks;
    }
    void OnBlendModeChanged() override
    {
        ++blendHooks;
    }
    void ApplyDefaultParams() override
    {
        ++defaultParams;
    }
    void ApplyDefaultTransform() override
    {
        ++defaultTransforms;
    }

    // Each counter counts calls to its override, so tests can see which hooks the base class ran.
    int renders = 0, visibilityHooks = 0, blendHooks = 0, defaultParams = 0, defaultTransforms = 0;
};

// A clickable scene object that keeps every active property, and a text "label" of its own.
class TestActive : public CSceneObject, public IActiveSceneObject
{
  public:
    static Name TypeKey()
    {
        static const Name s_key("test/active");
        return s_key;
    }
    TestActive() : CSceneObject(TypeKey())
    {
    }

    void SetEnabled(bool enabled) override
    {
        m_enabled = enabled;
    }
    void SetDebug(bool debug) override
    {
        m_debug = debug;
    }
    void SetOccluder(bool occluder) override
    {
        m_occluder = occluder;
    }
    void SetPriority(int32_t priority) override
    {
        m_priority = priority;
    }
    void SetCursor(const Name& cursor) override
    {
        m_cursor = cursor;
    }
    void SetAutoHint(bool autoHint) override
    {
        m_autoHint = autoHint;
    }
    /// Owns the body, hung under the object's node as active objects do.
    void SetHitBody(CHitBody* body) override
    {
        // reset deletes any earlier body, and a null body only clears it. Parenting to the
        // object's node makes the body follow the object's transform.
        m_hitBody.reset(body);
        if (body)
            body->SetTransformParent(GetTransformNode());
    }
    bool IsEnabled() const override
    {
        return m_enabled;
    }
    bool IsDebug() const override
    {
        return m_debug;
    }
    bool IsOccluder() const override
    {
        return m_occluder;
    }
    int32_t GetPriority() const override
    {
        return m_priority;
    }
    const Name& GetCursor() const override
    {
        return m_cursor;
    }
    bool IsAutoHint() const override
    {
        return m_autoHint;
    }
    CHitBody* GetHitBody() const override
    {
        return m_hitBody.get();
    }

    std::string label;

  private:
    // Enabled defaults to true, which is what an object with neither "active" nor "enabled" keeps.
    bool m_enabled = true, m_debug = false, m_occluder = false, m_autoHint = false;
    int32_t m_priority = 0;
    Name m_cursor;
    std::unique_ptr<CHitBody> m_hitBody;
};

class TestRenderableHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name) override
    {
        return std::make_unique<TestRenderable>();
    }
};

class TestActiveHandler : public CActiveSceneObjectHandler
{
  public:
    explicit TestActiveHandler(bool skipHitBody = false) : CActiveSceneObjectHandler(skipHitBody)
    {
    }
    std::unique_ptr<CSceneObject> Create(Name) override
    {
        return std::make_unique<TestActive>();
    }

  protected:
    bool LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object) override
    {
        // The label is set only when the param exists with a value; otherwise it keeps its current
        // text.
        const TiXmlElement* param = XmlFindParamElement(element, Name("label"));
        if (param && param->Attribute("value"))
            static_cast<TestActive*>(object)->label = param->Attribute("value");
        return true;
    }
    bool SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object) override
    {
        // Writes the label even when it is empty.
        return WriteParamText(XmlObtainParamElement(element, Name("label")), "value",
                              static_cast<TestActive*>(object)->label);
    }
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
        // The GUID and registered flag are taken when the notice arrives, so tests can see the
        // registry's state during the callback; the hooks run after the notice is stored.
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
        // Building the manager here also builds its first context, so Registry() is usable from
        // the start.
        CSceneManager::Instance();
    }
    void TearDown() override
    {
        // The dispatcher goes first because it listens on the scene manager's registry, and the
        // handler manager goes last.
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
    // The printer's default form, with four-space indents and a newline after each element, is
    // what the save tests expect.
    return printer.CStr();
}

/// The element parsed from text; fails the test when it does not parse.
inline std::unique_ptr<TiXmlDocument> ParseXml(const std::string& text)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(text.c_str());
    // EXPECT rather than ASSERT, because this function returns a value; on a parse error the
    // partial document is still returned.
    EXPECT_FALSE(document->Error()) << document->ErrorDesc();
    return document;
}

} // namespace SceneTest
