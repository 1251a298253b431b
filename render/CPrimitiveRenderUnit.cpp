/*
 * Lets the overlay display object draw all primitives the manager holds.
 */
#include "render/CPrimitiveRenderUnit.h"

#include "render/hgexPrimitives.h"

void CPrimitiveRenderUnit::Render()
{
    hgexPrimitives::CPrimitiveManager::Instance()->RenderAll();
}
