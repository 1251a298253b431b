#pragma once

#include "core/StringEdict.h"

#include <set>

class TiXmlElement;

// The hint prototypes one scene object brings into the game's prototype storage, which keeps them exactly as long
// as the unit lives. The hint system does the reading: it installs a Loader at start-up. Until it does,
// LoadPrototypes reads nothing (and the scene object's handler still keeps and writes back the element).
class CHintProtoUnit
{
  public:
    // What the hint system provides. Both operations act on the unit's behalf; the loader records the keys it
    // really added through OnPrototypeAdded.
    class Loader
    {
      public:
        virtual bool LoadPrototypes(CHintProtoUnit& unit, const TiXmlElement* element) = 0;
        virtual void RemovePrototypes(CHintProtoUnit& unit) = 0;

      protected:
        virtual ~Loader() = default;
    };

    /// The loader every unit uses (not owned); null (the start) reads nothing.
    static void SetLoader(Loader* loader);
    static Loader* GetLoader();

    CHintProtoUnit() = default;
    /// Takes the unit's prototypes out of the storage.
    virtual ~CHintProtoUnit();
    CHintProtoUnit(const CHintProtoUnit&) = delete;
    CHintProtoUnit& operator=(const CHintProtoUnit&) = delete;

    /// Loads the "hint" children of the element; false without a loader or when the loader fails.
    bool LoadPrototypes(const TiXmlElement* element);
    /// Takes every prototype this unit added out of the storage and forgets the keys.
    void RemovePrototypes();

    /// Records a prototype this unit added.
    void OnPrototypeAdded(Name key, bool isDefault);
    const std::set<Name>& GetKeys() const
    {
        return m_keys;
    }
    const std::set<Name>& GetDefaultKeys() const
    {
        return m_defaultKeys;
    }

  private:
    std::set<Name> m_keys;
    std::set<Name> m_defaultKeys;
};
