/*
 * Builds a caller-owned hit body from a parameter map, and writes one back, returning true when
 * the map ends non-empty.
 */
#include "scene/HitBodyParams.h"

#include "core/CParamValue.h"
#include "render/CHitBody.h"

#include <memory>

CHitBody* CreateHitBody(const ParamMap& params)
{
    auto body = std::make_unique<CHitBody>();
    body->Read(params);
    return body.release();
}

bool WriteHitBody(CHitBody& body, ParamMap& params)
{
    body.Write(params);
    return !params.empty();
}
