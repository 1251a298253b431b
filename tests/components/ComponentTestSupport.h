#pragma once

#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentRegistration.h"
#include "components/ComponentTypeId.h"
#include "components/IComponent.h"
#include "render/CRenderManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Test-only components. Probe derives CComponent directly, takes its type id at construction and writes every
// tree hook to a shared log; the IComponent<T> classes stand in for the concrete components of later libraries
// and fill the type table entries of their ids.
namespace ComponentTest
{

using Log = std::vector<std::string>;

/// Counts the destructions of the test components.
inline int& Destroyed()
{
    static int count = 0;
    return count;
}

class Probe : public CComponent
{
  public:
    explicit Probe(const ComponentTypeId& type, std::string label = "", Log* log = nullptr)
        : CComponent(0), m_typeId(type), m_label(std::move(label)), m_log(log)
    {
        InitType();
    }
    ~Probe() override
    {
        ++Destroyed();
    }

    bool SetParams(const ParamMap&) override
    {
        return true;
    }
    const ComponentTypeId& GetStaticType() const override
    {
        return m_typeId;
    }
    void InitType() override
    {
        SetType(m_typeId);
    }
    void Reset() override
    {
        ResetType();
        ResetPath();
        Write("Reset");
    }
    void OnAttach() override
    {
        Write("OnAttach");
    }
    void OnDetach() override
    {
        Write("OnDetach");
    }
    void OnChildAttached(CComponent* child) override
    {
        Write("OnChildAttached", child);
    }
    void OnChildDetached(CComponent* child) override
    {
        Write("OnChildDetached", child);
    }
    void OnSiblingAttached(CComponent* sibling) override
    {
        Write("OnSiblingAttached", sibling);
    }
    void OnSiblingDetached(CComponent* sibling) override
    {
        Write("OnSiblingDetached", sibling);
    }

    const std::string& Label() const
    {
        return m_label;
    }

  private:
    void Write(const char* hook, CComponent* other = nullptr)
    {
        if (!m_log)
            return;
        std::string line = m_label + ":" + hook;
        if (auto* probe = dynamic_cast<Probe*>(other))
            line += "(" + probe->Label() + ")";
        m_log->push_back(line);
    }

    ComponentTypeId m_typeId;
    std::string m_label;
    Log* m_log;
};

inline boost::intrusive_ptr<Probe> MakeProbe(const ComponentTypeId& type, const char* name = nullptr,
                                             const char* label = "", Log* log = nullptr)
{
    boost::intrusive_ptr<Probe> probe(new Probe(type, label, log));
    if (name)
        probe->SetLeafPath(Name(name));
    return probe;
}

/// Takes a tree apart as an owner does that puts it out of use: every member reset, so that the references members
/// hold to each other are let go.
inline void Release(const CComponentPtr& root)
{
    if (!root)
        return;
    root->DetachChildren();
    root->Reset();
    root->Detach();
}

// "object": unique, transform, handle-event (0x31), an immediate manager.
class TestObject : public IComponentUniqueTrait<TestObject>,
                   public IComponentTransformTrait<TestObject>,
                   public IComponentHandleEventTrait<TestObject>,
                   public IComponent<TestObject>
{
  public:
    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::Object();
    }
    ~TestObject() override
    {
        ++Destroyed();
    }
    void OnNameChanged() override
    {
        ++nameHooks;
    }
    void OnGUIDChanged() override
    {
        ++guidHooks;
    }
    int nameHooks = 0;
    int guidHooks = 0;
};

// "graphics.sprite": unique, update, render, transform, handle-event (0x37), a deferring manager.
class TestSprite : public IComponentUpdateTrait<TestSprite>,
                   public IComponentRenderTrait<TestSprite>,
                   public IComponentHandleEventTrait<TestSprite>,
                   public IComponentUniqueTrait<TestSprite>,
                   public IComponentTransformTrait<TestSprite>,
                   public IComponent<TestSprite>
{
  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;

    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::GraphicsSprite();
    }
    ~TestSprite() override
    {
        ++Destroyed();
    }
    void Update(float) override
    {
        ++updates;
    }
    void Render() override
    {
        ++renders;
    }
    void OnZChanged() override
    {
        ++zHooks;
    }
    void OnBlendModeChanged() override
    {
        ++blendHooks;
    }
    int updates = 0;
    int renders = 0;
    int zHooks = 0;
    int blendHooks = 0;
};

// "graphics.sprite.item": a sprite with a type of its own, as classes derived from a concrete component are.
class TestSpriteItem : public TestSprite
{
  public:
    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::GraphicsSpriteItem();
    }
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }
};

// "effect": update, render, transform (0x16), a deferring manager; its update runs a test's hook.
class TestEffect : public IComponentUpdateTrait<TestEffect>,
                   public IComponentRenderTrait<TestEffect>,
                   public IComponentTransformTrait<TestEffect>,
                   public IComponent<TestEffect>
{
  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;

    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::Effect();
    }
    ~TestEffect() override
    {
        ++Destroyed();
    }
    void Update(float) override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
    }
    void Render() override
    {
    }
    int updates = 0;
    std::function<void()> onUpdate;
};

// "activeobject": no traits (0), an immediate manager.
class TestActive : public IComponent<TestActive>
{
  public:
    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::ActiveObject();
    }
    ~TestActive() override
    {
        ++Destroyed();
    }
};

// "proxy.sceneobject": render only (0x04), a deferring manager that ticks nothing.
class TestProxy : public IComponentRenderTrait<TestProxy>, public IComponent<TestProxy>
{
  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;

    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::ProxySceneObject();
    }
    void Render() override
    {
    }
};

/// Fills the table entries of the test classes, deliberately not in table order, and only them. Before every test:
/// tests of the concrete components fill entries with the real classes.
inline void RegisterTestComponents()
{
    ComponentTypeTable::ClearCreators();
    const bool registered = RegisterComponentType<TestEffect>() && RegisterComponentType<TestProxy>() &&
                            RegisterComponentType<TestActive>() && RegisterComponentType<TestSprite>() &&
                            RegisterComponentType<TestObject>() && RegisterComponentType<TestSpriteItem>();
    ASSERT_TRUE(registered);
}

/// The singletons made fresh for every test and torn down after it.
class ComponentFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        RegisterTestComponents();
        Destroyed() = 0;
    }
    void TearDown() override
    {
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        CRenderManager::DestroyInstance();
    }

    static CComponentFactory& Factory()
    {
        return *CComponentFactory::Instance();
    }
    static CGlobalComponentManager& Global()
    {
        return *CGlobalComponentManager::Instance();
    }
    /// The manager of a type in the top context (made when there is none yet).
    static CComponentManager& ManagerOf(const ComponentTypeId& type)
    {
        if (Global().GetContextCount() == 0)
            Global().PushContext();
        CComponentManager* manager = Global().GetManager(type.GetFull());
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    template <class T> static boost::intrusive_ptr<T> Make(const char* name = nullptr)
    {
        CComponentPtr component = name ? Factory().CreateNamed(T::StaticType().GetFull(), Name(name))
                                       : Factory().Create(T::StaticType().GetFull());
        return boost::intrusive_ptr<T>(dynamic_cast<T*>(component.get()));
    }
    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Global().Update(1.0f / 30.0f, 0);
    }
};

} // namespace ComponentTest
