#pragma once

#include "components/CComponent.h"
#include "components/CComponentManager.h"
#include "components/ComponentManagerContext.h"
#include "components/ComponentTraitTemplates.h"

#include <type_traits>

namespace Lockable
{
/// Which context a manager of T uses: Context<1> (changes deferred while it walks its components) when T has
/// the update or the render trait, or when `Level` asks for it; Context<0> otherwise.
template <class T, int Level> struct LockableTrait
{
    static constexpr int kContext =
        (Level != 0 || (ComponentTraitMask<T>() & (ComponentTrait::kUpdate | ComponentTrait::kRender)) != 0) ? 1 : 0;
};
} // namespace Lockable

// The manager of the components of class T (and of classes derived from T that keep T's type). It attaches a
// render-trait component's display object to its render layer while it holds the component, ticks update-trait
// components, releases one component per tick that nobody else references, and tells its listeners (the global
// component manager among them) about every arrival and departure.
template <class T, class Lock = Lockable::LockableTrait<T, 0>>
class IComponentManager : public CComponentManager, public ComponentManager::ContextListener
{
  public:
    static constexpr uint32_t kTraits = ComponentTraitMask<T>();
    static constexpr bool kUnique = (kTraits & ComponentTrait::kUnique) != 0;
    static constexpr bool kUpdate = (kTraits & ComponentTrait::kUpdate) != 0;
    static constexpr bool kRender = (kTraits & ComponentTrait::kRender) != 0;
    using ContextType = ComponentManager::Context<Lock::kContext>;

    IComponentManager() : CComponentManager(&T::StaticType()), m_context(m_components, m_changeCount)
    {
        m_context.AddListener(this);
    }
    ~IComponentManager() override
    {
        m_context.Clear();
    }

    void Clear() override
    {
        m_context.Clear();
    }

    bool Add(CComponent* component) override
    {
        return dynamic_cast<T*>(component) && m_context.Add(component);
    }

    bool Remove(CComponent* component) override
    {
        return m_context.Remove(component);
    }

    void Update(float dt) override
    {
        if constexpr (Lock::kContext == 0)
        {
            (void)dt;
            DropOneUnreferenced();
        }
        else
        {
            if (m_context.GetLockCount() == 0)
            {
                m_context.Flush();
                DropOneUnreferenced();
            }
            m_context.Lock();
            if constexpr (kUpdate)
                for (size_t i = 0; i < m_components.size(); ++i)
                {
                    const CComponentPtr component = m_components[i];
                    AsUpdate(component.get()).Update(dt);
                }
            m_context.Unlock();
        }
    }

    void Render() override
    {
        if constexpr (kRender)
        {
            m_context.Lock();
            for (size_t i = 0; i < m_components.size(); ++i)
            {
                const CComponentPtr component = m_components[i];
                AsDisplay(component.get()).Render();
            }
            m_context.Unlock();
        }
    }

    CComponentPtr FindByGUID(const Guid& guid) const override
    {
        return guid.is_nil() ? nullptr : FindUnique([&](const IUniqueComponent& u) { return u.GetGUID() == guid; });
    }

    CComponentPtr FindByName(Name name) const override
    {
        return name.Empty() ? nullptr : FindUnique([&](const IUniqueComponent& u) { return u.GetName() == name; });
    }

    const ContextType& GetContext() const
    {
        return m_context;
    }

  protected:
    void OnAdded(const CComponentPtr& component) override
    {
        if constexpr (kRender)
            AsDisplay(component.get()).Attach();
        NotifyListeners([&](CComponentManagerListener* listener) { listener->OnComponentAdded(component); });
    }

    void OnRemoved(const CComponentPtr& component) override
    {
        if constexpr (kRender)
            AsDisplay(component.get()).Detach();
        NotifyListeners([&](CComponentManagerListener* listener) { listener->OnComponentRemoved(component); });
    }

  private:
    /// The first component from the front whose unique part satisfies `match`; null without the unique trait.
    template <class Match> CComponentPtr FindUnique(const Match& match) const
    {
        if constexpr (kUnique)
            for (const CComponentPtr& component : m_components)
                if (match(AsUnique(component.get())))
                    return component;
        (void)match;
        return nullptr;
    }

    // Every held component is a T: Add refuses anything else.
    static T& AsT(CComponent* component)
    {
        return static_cast<T&>(*component);
    }
    static IUpdateComponent& AsUpdate(CComponent* component)
    {
        return static_cast<IUpdateComponent&>(AsT(component));
    }
    static CDisplayObject& AsDisplay(CComponent* component)
    {
        return static_cast<CDisplayObject&>(AsT(component));
    }
    static const IUniqueComponent& AsUnique(CComponent* component)
    {
        return static_cast<const IUniqueComponent&>(AsT(component));
    }

    ContextType m_context;
};
