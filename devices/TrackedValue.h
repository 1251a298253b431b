#pragma once

// A setting value with a changed flag. Setting a value other than the one last committed raises
// the flag; committing clears it once the device has taken the value. Readers see the current value.
// T needs operator==.
template <class T> class TrackedValue
{
  public:
    explicit TrackedValue(const T& reference = T())
        : m_reference(reference), m_current(reference), m_committed(reference)
    {
    }

    void Set(const T& value)
    {
        m_current = value;
        if (!(value == m_committed))
            m_changed = true;
    }
    const T& Get() const
    {
        return m_current;
    }
    const T& Reference() const
    {
        return m_reference;
    }
    bool Changed() const
    {
        return m_changed;
    }
    void Commit()
    {
        m_committed = m_current;
        m_changed = false;
    }

  private:
    T m_reference;
    T m_current;
    T m_committed;
    bool m_changed = false;
};
