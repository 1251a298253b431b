#pragma once

#include "core/CCustomEvent.h"
#include "core/CParams.h"
#include "core/CSystemEventHandler.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/locations/Fwd.h"
#include "game/locations/LocationDesc.h"
#include "scene/CLocationManagerListener.h"

#include <map>

class TiXmlElement;

// The registry of the game's locations and the one place where a location becomes the live scene and stops being
// it. Holds the descriptions read once from the locations definition, one CLocation per location name for the rest
// of the run, and performs activation (publish the location's library, read its definition, run its script, load
// its scene) and deactivation (stop its script tasks, save its scene, withdraw and release its library), telling
// its listeners around both and asking them where a scene is saved. It forwards the location events 25:0 to 25:2
// to the location controller, and creates the three location controllers with itself. Messages go to
// "location.manager". Main thread only.
class CLocationManager : public Singleton<CLocationManager, SingletonBehavior::DoNotSelfDestroy>,
                         public ListenerContainer<CLocationManagerListener>,
                         public CGenericSystemEventListenerHandler<CLocationManager>
{
  public:
    static constexpr int32_t kListenerOrder = 0;

    /// Deletes the three controllers, then forgets the locations and the descriptions.
    ~CLocationManager() override;
    /// Creates the location, switch and loading controllers.
    void Initialize() override;

    /// Reads the "location" children of the locations definition's root; the first description of a name counts.
    /// False while locked and for a null element.
    bool Setup(const TiXmlElement* element);
    void Lock()
    {
        m_locked = true;
    }
    void Unlock()
    {
        m_locked = false;
    }
    bool IsLocked() const
    {
        return m_locked;
    }

    /// The description's params; one shared, empty block for the empty or an undescribed name.
    const CParams& GetLocationParams(Name name) const;
    /// The description of that name; null when there is none.
    const LocationDesc* FindLocationDesc(Name name) const;
    bool HasLocationDesc(Name name) const;
    /// The location made for that name before; never makes one.
    CLocationPtr FindLocation(Name name) const;
    /// The location of a described name, made on first request and kept; null for an empty or undescribed name.
    CLocationPtr GetLocation(Name name);

    /// Makes the location the live scene; true when it attached. Every activation ends with
    /// OnLocationActivationDone. True for null.
    bool ActivateLocation(const CLocationPtr& location);
    /// Saves and releases the location; true for null.
    bool DeactivateLocation(const CLocationPtr& location);
    /// A new scene context, then every listener's OnSceneReset.
    void ResetScene();
    /// Whether a switch into the location may begin: every listener is asked (CanEnterLocation).
    bool MayEnterLocation(Name name);

    using ListenerContainer<CLocationManagerListener>::AddListener;
    using ListenerContainer<CLocationManagerListener>::RemoveListener;

    // Handler-table members (events 25:0, 25:1, 25:2); each leaves the event unhandled.
    bool OnActivateLocationEvent(Name* location, DummyEvent* payload);
    bool OnDeactivateLocationEvent(Name* location, DummyEvent* payload);
    bool OnSetCurrentLocationEvent(CLocationPtr* location, DummyEvent* payload);

  private:
    friend class Singleton<CLocationManager, SingletonBehavior::DoNotSelfDestroy>;
    CLocationManager();

    bool AttachLocation(CLocation& location);
    bool DetachLocation(CLocation& location);
    bool LoadLocationScene(CLocation& location);
    bool SaveLocationScene(CLocation& location);

    std::map<Name, LocationDesc> m_descriptions;
    std::map<Name, CLocationPtr> m_locations;
    bool m_locked = false;
};
