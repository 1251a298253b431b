#include "scene/HitBodyParams.h"

#include "core/Log.h"

// Hit bodies arrive with the hit-test layer; until then a description is reported and skipped.
CHitBody* CreateHitBody(const ParamMap&)
{
    LogPrint(LOG_WARN, "scene.document", "Hit body description skipped: hit bodies are not available");
    return nullptr;
}

bool WriteHitBody(CHitBody&, ParamMap&)
{
    return false;
}
