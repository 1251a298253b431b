#pragma once

#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>

namespace tween
{

// A number that scripts animate: the tween writes its value, and marks it completed when the tween that
// drives it ends or is dropped. Shared by the script object and every parameter set that animates it.
class TweenProperty : public SmartBase::Simple
{
  public:
    TweenProperty() = default;
    explicit TweenProperty(float value) : m_value(value)
    {
    }

    float ToNumber() const
    {
        return m_value;
    }
    void Set(float value)
    {
        m_value = value;
    }
    /// The float a tween targets; valid while the property lives.
    float* GetTarget()
    {
        return &m_value;
    }

    bool IsCompleted() const
    {
        return m_completed;
    }
    void MarkCompleted()
    {
        m_completed = true;
    }
    /// Lets the property be animated again.
    void ResetState()
    {
        m_completed = false;
    }

  private:
    float m_value = 0.0f;
    bool m_completed = false;
};

using TweenPropertyPtr = boost::intrusive_ptr<TweenProperty>;

} // namespace tween
