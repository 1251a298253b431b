/*
 * Registers the seven active object component types in the component type table and reports
 * whether every one was accepted. Each registration is tried even after an earlier one fails.
 */
#include "components/ActiveObjectComponents.h"

#include "components/CActiveObjectCallbackComponent.h"
#include "components/CActiveObjectClickableComponent.h"
#include "components/CActiveObjectComponent.h"
#include "components/CActiveObjectControllerComponent.h"
#include "components/CActiveObjectCursorAttachableComponent.h"
#include "components/CActiveObjectDragableComponent.h"
#include "components/CActiveObjectPickableComponent.h"
#include "components/ComponentRegistration.h"

bool RegisterActiveObjectComponents()
{
    bool registered = RegisterComponentType<CActiveObjectComponent>();
    // The registration call comes before `&& registered`, so an earlier failure does not skip the
    // later registrations; once any one fails, the result stays false.
    registered = RegisterComponentType<CActiveObjectCallbackComponent>() && registered;
    registered = RegisterComponentType<CActiveObjectControllerComponent>() && registered;
    registered = RegisterComponentType<CActiveObjectClickableComponent>() && registered;
    registered = RegisterComponentType<CActiveObjectDragableComponent>() && registered;
    registered = RegisterComponentType<CActiveObjectPickableComponent>() && registered;
    registered = RegisterComponentType<CActiveObjectCursorAttachableComponent>() && registered;
    return registered;
}
