#pragma once

#include "components/CComponentManager.h"
#include "components/CComponentManagerListener.h"
#include "components/Fwd.h"
#include "core/Factory.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <memory>
#include <vector>

// Knows every component type and keeps, per context, one manager per type. Types are registered (a manager
// creator under the type's full name) before the first context exists: the built-in types from the component
// type table when the instance is created, further types (the game's) right after. The first context is made
// by the first tree registration or the factory's first component; the program runs with that one context.
//
// Managers are created, searched and ticked in one fixed order of their types (ComponentTypes::ManagerOrder),
// then any other registered types in the order of their registration. The global manager listens to every
// manager it creates and passes both notifications on to its own listeners. Main thread only.
class CGlobalComponentManager : public Singleton<CGlobalComponentManager, SingletonBehavior::SelfDestroy>,
                                public FactoryWithoutParameter<CComponentManager, FactoryExecutive<CComponentManager>>,
                                public ListenerContainer<CComponentManagerListener>,
                                public CComponentManagerListener
{
  public:
    // One set of managers, one per type registered when it was made; deleting the context deletes them.
    class Context : public SmartBase::Simple
    {
      public:
        Context() = default;
        ~Context() override;
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

        /// Takes ownership; false (and the manager deleted) for a name that has one already.
        bool AddManager(Name type, CComponentManager* manager);
        /// The manager of a full type name, or null.
        CComponentManager* GetManager(Name type) const;
        /// In creation order.
        const std::vector<CComponentManager*>& GetManagers() const
        {
            return m_managers;
        }

      private:
        std::map<Name, CComponentManager*> m_byType; // owned through m_owned
        std::vector<CComponentManager*> m_managers;  // owned through m_owned
        std::vector<std::unique_ptr<CComponentManager>> m_owned;
    };
    using ContextPtr = boost::intrusive_ptr<Context>;

    ~CGlobalComponentManager() override;
    void Initialize() override
    {
        Init();
    }
    /// Registers the manager creators of the component type table.
    virtual void Init();

    /// Registers (or replaces) the manager creator of a type; false for the empty name or no creator. A type
    /// registered after the first context has no manager in it.
    bool RegisterType(Name type, Creator creator);
    /// Type names in the order their managers are created.
    std::vector<Name> GetOrderedTypes() const;

    /// Makes a context with a manager for every registered type and puts it on top.
    void PushContext();
    size_t GetContextCount() const
    {
        return m_contexts.size();
    }
    /// The top context, or null before the first.
    Context* GetTopContext() const
    {
        return m_contexts.empty() ? nullptr : m_contexts.back().get();
    }
    /// The manager of a full type name in the top context, or null.
    CComponentManager* GetManager(Name type) const;

    /// Adds the component, then its children (in order, recursively), to their types' managers in the top
    /// context (made first when there is none). A component whose type has no manager is passed over.
    void RegisterComponentTree(CComponent* component);
    /// Removes the children's subtrees first, then the component, from their managers; the tree is unchanged.
    void UnregisterComponentTree(CComponent* component);

    /// The first component with that path in the top `depth` contexts (all of them for depth below 1 or
    /// beyond their count), managers searched in their order; null when none.
    CComponentPtr FindComponent(Name path, int depth) const;
    /// Updates every manager of the top `depth` contexts (counted as FindComponent does), top context first.
    void Update(float dt, int depth);

    void OnComponentAdded(const CComponentPtr& component) override;
    void OnComponentRemoved(const CComponentPtr& component) override;

  protected:
    CGlobalComponentManager() = default;

  private:
    friend class Singleton<CGlobalComponentManager, SingletonBehavior::SelfDestroy>;

    /// How many contexts from the top a depth covers.
    size_t ContextsFor(int depth) const;

    std::vector<Name> m_typeNames; // in order of registration
    std::vector<ContextPtr> m_contexts;
};
