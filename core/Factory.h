#pragma once

#include "core/StringEdict.h"

#include <functional>
#include <map>
#include <utility>

// By-name factories: a map from a type name to a creator. The executive runs a creator; a family that
// needs more than a plain call (a log line, a count) gives its own executive.

template <class T> struct FactoryExecutive
{
    template <class Creator, class... Args> static T* Execute(const Creator& creator, Args&&... args)
    {
        return creator ? creator(std::forward<Args>(args)...) : nullptr;
    }
};

namespace FactoryDetail
{
// The creator map shared by both factory shapes.
template <class Creator> class CreatorMap
{
  public:
    using Name = StringEdict<0>;
    using Creators = std::map<Name, Creator>;

    /// Enters or replaces the creator of `name`; false for the empty name or an empty creator.
    bool RegisterCreator(const Name& name, Creator creator)
    {
        if (name.Empty() || !creator)
            return false;
        m_creators[name] = std::move(creator);
        return true;
    }

    /// False when `name` had no creator.
    bool UnregisterCreator(const Name& name)
    {
        return m_creators.erase(name) != 0;
    }

    bool IsRegistered(const Name& name) const
    {
        return m_creators.count(name) != 0;
    }

    /// The creators in the order of their names' handles.
    const Creators& GetCreators() const
    {
        return m_creators;
    }

    void ClearCreators()
    {
        m_creators.clear();
    }

  protected:
    ~CreatorMap() = default;

    const Creator* FindCreator(const Name& name) const
    {
        auto it = m_creators.find(name);
        return it == m_creators.end() ? nullptr : &it->second;
    }

  private:
    Creators m_creators;
};
} // namespace FactoryDetail

/// Creators that take nothing and return a new T (owned by the caller) or null.
template <class T, class Executive = FactoryExecutive<T>>
class FactoryWithoutParameter : public FactoryDetail::CreatorMap<std::function<T*()>>
{
  public:
    using Creator = std::function<T*()>;

    /// A new object of the named type; null for an unknown name or a creator that makes none.
    T* Create(const StringEdict<0>& name) const
    {
        const Creator* creator = this->FindCreator(name);
        return creator ? Executive::Execute(*creator) : nullptr;
    }

  protected:
    ~FactoryWithoutParameter() = default;
};

/// Creators that take one parameter and return a new T (owned by the caller) or null.
template <class T, class P, class Executive = FactoryExecutive<T>>
class FactoryWithParameter : public FactoryDetail::CreatorMap<std::function<T*(const P&)>>
{
  public:
    using Creator = std::function<T*(const P&)>;

    T* Create(const StringEdict<0>& name, const P& parameter) const
    {
        const Creator* creator = this->FindCreator(name);
        return creator ? Executive::Execute(*creator, parameter) : nullptr;
    }

  protected:
    ~FactoryWithParameter() = default;
};
