#pragma once

#include "core/StringEdict.h"
#include "resources/PrivateData.h"

namespace Resources
{

// What a library declares about a resource. Each type derives its own header class; the copy
// constructor (every field, owner and name included) serves CloneHeader for "inherit".
class Header : public PrivateData
{
  public:
    /// keepSource follows the type: true for resource, target, music, stream, sprite, animation, font, fontx.
    explicit Header(int typeId);
    Header(const Header&) = default;
    Header& operator=(const Header&) = default;

    void Reset() override;

    static bool KeepsSourceByDefault(int typeId);

    ResourceName name;
    bool immediate = false;   // acquire on the calling thread
    bool autoAcquire = false; // acquire once the entry is dispatched
    bool autoDeploy = true;   // deploy once the source is loaded
    bool keepSource = false;  // keep the source data after deployment
};

} // namespace Resources
