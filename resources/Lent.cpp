/*
 * Builds the label `kind "name"` on a lent object's liveness flag and logs the single loss
 * warning, using generic wording when the kind or the label is missing.
 */
#include "resources/Lent.h"

#include "core/Log.h"

namespace Resources
{

void LabelLentObject(const LivenessTracked& object, const char* kind, ResourceName name)
{
    std::string label = kind ? kind : "object";
    label += " \"";
    label += name.str();
    label += '"';
    object.GetLivenessFlag()->SetLabel(std::move(label));
}

void ReportLostObject(LivenessFlag& flag)
{
    if (!flag.TakeLossReport())
        return;
    const std::string& label = flag.GetLabel();
    LogPrint(LOG_WARN, "core.resources", "Released while still in use: %s; nothing draws it from now on",
             label.empty() ? "an object of a resource" : label.c_str());
}

} // namespace Resources
