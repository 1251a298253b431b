#pragma once

#include "core/LivenessFlag.h"
#include "core/StringEdict.h"

namespace Resources
{

/// Names the object a resource owns for the report of its loss: `kind "name"` (`sprite "badge"`).
void LabelLentObject(const LivenessTracked& object, const char* kind, ResourceName name);
/// The one warning, logged by the first holder to find the object gone.
void ReportLostObject(LivenessFlag& flag);

// A plain pointer to an object a loaded resource owns (its sprite, animation or font), kept past the call that
// handed it out. Releasing the resource deletes the object without telling anyone, so the pointer keeps the
// object's liveness flag beside it: from the moment the object is destroyed it answers null, and the first holder
// to find that out logs one warning naming the object. Holders draw nothing from then on until given an object
// anew. T derives LivenessTracked. Copies point at the same object. Main thread only.
template <class T> class Lent
{
  public:
    Lent() = default;
    Lent(T* object) : m_object(object)
    {
        if (object)
            m_flag = object->GetLivenessFlag();
    }

    /// The object; null when none was lent or it has been destroyed since.
    T* Get() const
    {
        if (m_flag && !m_flag->IsAlive())
        {
            ReportLostObject(*m_flag);
            return nullptr;
        }
        return m_object;
    }
    /// True when the object lent has been destroyed since; reports nothing.
    bool IsLost() const
    {
        return m_flag && !m_flag->IsAlive();
    }

  private:
    T* m_object = nullptr; // not owned; valid while m_flag reads alive
    LivenessFlagPtr m_flag;
};

} // namespace Resources
