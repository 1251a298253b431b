#pragma once

#include "core/CParams.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/locations/CLocationContext.h"
#include "game/locations/Fwd.h"

// The run-time object of one described location: made by the location manager the first time it is asked for,
// and kept for the rest of the run. Its definition params are read again at every activation.
class CLocation : public SmartBase::Simple
{
  public:
    /// `desc` stays the manager's; the manager outlives every location it describes.
    explicit CLocation(const LocationDesc& desc);
    ~CLocation() override;

    Name GetName() const
    {
        return m_name;
    }
    /// The description; null only once the manager that described the location is gone.
    const LocationDesc* GetDesc() const
    {
        return m_desc;
    }
    CParams& GetDefinitionParams()
    {
        return m_definitionParams;
    }
    const CParams& GetDefinitionParams() const
    {
        return m_definitionParams;
    }
    CLocationContext& GetContext()
    {
        return m_context;
    }
    const CLocationContext& GetContext() const
    {
        return m_context;
    }

    /// Set by a successful attach, cleared by the detach: a location whose attach failed has no scene of its own
    /// to save.
    bool IsAttached() const
    {
        return m_attached;
    }
    void SetAttached(bool attached)
    {
        m_attached = attached;
    }

    /// The manager forgets the description before it lets go of its locations.
    void ForgetDesc()
    {
        m_desc = nullptr;
    }

  private:
    Name m_name;
    const LocationDesc* m_desc; // the manager's
    // The params before the context: the context goes first.
    CParams m_definitionParams;
    CLocationContext m_context;
    bool m_attached = false;
};
