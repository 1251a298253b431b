#pragma once

#include "core/CParams.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <string>
#include <vector>

class TiXmlDocument;

namespace LowLevel
{

// What "application.xml" says about the application: its names, window title and icon, the folders to
// mount, the resource libraries, and every "param" of the document for further keys.
class ApplicationDefinition : public Singleton<ApplicationDefinition, SingletonBehavior::SelfDestroy>
{
  public:
    std::string LongName;
    std::string ShortName;
    std::string Title;
    std::string Icon;
    std::vector<std::string> Lookup;
    std::vector<std::string> ResourceLibraries;
    CParams Params;

    void Initialize() override
    {
        Init();
    }
    /// Sets the defaults: both names "Pellvane", everything else empty.
    void Init();

    /// Reads the first element's "param" children and the keys "name", "lookup" and "resources".
    /// False only when the document has no element; other problems go to "init.log".
    bool Read(const TiXmlDocument& document);
    /// Replaces `list` with the texts of the array under `key`, in order; true when the list is not empty.
    bool ReadStringList(Name key, std::vector<std::string>& list) const;
};

} // namespace LowLevel
