/*
 * Registers the five object component classes in the component type table and answers true only
 * when every registration succeeded.
 */
#include "components/ObjectComponents.h"

#include "components/CAggregateHiddenObjectComponent.h"
#include "components/CAggregatePuzzlePieceComponent.h"
#include "components/CDestructorComponent.h"
#include "components/CObjectComponent.h"
#include "components/CSceneObjectProxyComponent.h"
#include "components/ComponentRegistration.h"

bool RegisterObjectComponents()
{
    bool registered = RegisterComponentType<CObjectComponent>();
    // Each new call sits left of && so it runs even after an earlier failure, and a single false
    // stays false.
    registered = RegisterComponentType<CDestructorComponent>() && registered;
    registered = RegisterComponentType<CSceneObjectProxyComponent>() && registered;
    registered = RegisterComponentType<CAggregateHiddenObjectComponent>() && registered;
    registered = RegisterComponentType<CAggregatePuzzlePieceComponent>() && registered;
    return registered;
}
