#pragma once

#include "core/StringEdict.h"
#include "scene/Fwd.h"

#include <string>

class TiXmlDocument;

// A listener of the game's location manager, declared here so that scene-side code can listen before the game flow
// exists; it joins and leaves through CGameManagerListenerHub. Every operation has an empty default.
class CLocationManagerListener
{
  public:
    /// The scene context was recreated between the old location's deactivation and the new one's activation.
    virtual void OnSceneReset()
    {
    }
    virtual void OnLocationActivated(const Name&)
    {
    }
    virtual void OnLocationLeaving(const Name&)
    {
    }
    virtual void OnLocationSaving(const Name&)
    {
    }
    /// After the location's scene was loaded (also when the load failed).
    virtual void OnLocationRestored(const Name&)
    {
    }
    virtual void OnLocationActivating(const Name&)
    {
    }
    virtual void OnLocationActivationDone(const Name&)
    {
    }
    virtual void OnLocationDeactivating(const Name&)
    {
    }
    virtual void OnLocationDeactivated(const Name&)
    {
    }
    /// Asked before a switch into the location begins: clear `allowed` to keep the player where they are (the
    /// location's saved scene cannot be read just now; the listener that keeps it tells the player).
    virtual void CanEnterLocation(const Name&, bool&)
    {
    }
    /// Asked before each scene save: clear `allowed` when the scene must not be saved this time (the player's saving
    /// is off). The save is then left out quietly, where a context nobody fills is an error worth a warning.
    virtual void CanSaveLocationScene(const Name&, bool&)
    {
    }
    /// Fill the context with where the location's scene is saved (left alone when another listener filled it).
    virtual void GetLocationSaveFile(LocationPersistenceContext&)
    {
    }
    virtual void GetLocationLoadFile(LocationPersistenceContext&)
    {
    }
    /// After a save into a file context: whether the scene document was written to the context's first file. The
    /// listener that chose the file may keep a copy of a document that was not written.
    virtual void OnLocationSceneSaved(const LocationPersistenceContext&, const TiXmlDocument&, bool)
    {
    }

    /// A saved scene the context named could not be read (`cause`, the system's words): it is left where it is, and
    /// the stock scene is shown. The listener that chose the file keeps its saves from writing over it.
    virtual void OnLocationSceneUnread(const LocationPersistenceContext&, const std::string&, const std::string&)
    {
    }

  protected:
    virtual ~CLocationManagerListener() = default;
};
