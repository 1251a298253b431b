#pragma once

#include "core/SmartBase.h"
#include "core/SystemEvent.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

// Tests events for code that waits for a kind of input.
class CSystemEventPredicate : public SmartBase::Simple
{
  public:
    virtual bool Match(const SystemEvent& event) const = 0;
};

using SystemEventPredicatePtr = boost::intrusive_ptr<CSystemEventPredicate>;

class CSystemEventTypePredicate : public CSystemEventPredicate
{
  public:
    explicit CSystemEventTypePredicate(int32_t type) : m_type(type)
    {
    }
    bool Match(const SystemEvent& event) const override
    {
        return event.type == m_type;
    }

  private:
    int32_t m_type;
};

class CSystemEventCompositePredicate : public CSystemEventPredicate
{
  public:
    enum Mode : int32_t
    {
        All = 0,
        Any = 1
    };

    explicit CSystemEventCompositePredicate(int32_t mode) : m_mode(mode)
    {
    }
    void Add(const SystemEventPredicatePtr& child)
    {
        m_children.push_back(child);
    }
    /// All: true for no children, false at a null child or a mismatch. Any: nulls skipped, true at a match.
    bool Match(const SystemEvent& event) const override;

  private:
    int32_t m_mode;
    std::vector<SystemEventPredicatePtr> m_children;
};

// Base of predicates that inspect the header of a custom event whose header type is T. Only events of
// the given category are read as carrying a T.
template <class T> class CSystemEventGenericPredicate : public CSystemEventPredicate
{
  public:
    explicit CSystemEventGenericPredicate(int32_t category) : m_category(category)
    {
    }

    bool Match(const SystemEvent& event) const override
    {
        if (event.type != m_category || event.type < SystemEventType::FirstCustom || !event.w1)
            return false;
        return MatchHeader(event, *reinterpret_cast<const T*>(event.w1));
    }

  protected:
    virtual bool MatchHeader(const SystemEvent& event, const T& header) const = 0;

  private:
    int32_t m_category;
};
