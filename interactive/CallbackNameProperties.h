#pragma once

#include "core/XmlAttributes.h"
#include "scene/CDefaultSceneObjectHandler.h"

#include <tinyxml.h>

#include <cstddef>
#include <memory>

// The script function names of the objects that hold one per event (triggers, events objects) in scene
// documents: one "param" per event key, in the order of the object's events, the name as its "value" text
// (neither parsed nor trimmed). Object offers `Event` (0 .. kEventCount - 1), `EventKey(Event)`,
// `GetCallback(Event)` and `SetCallback(Event, text)`.

/// Every name whose param and "value" exist; the others stay as they were.
template <class Object> void LoadCallbackNames(const TiXmlElement* element, Object& object)
{
    using Event = typename Object::Event;
    for (size_t i = 0; i < Object::kEventCount; ++i)
    {
        const Event event = static_cast<Event>(i);
        const TiXmlElement* param = XmlFindParamElement(element, Object::EventKey(event));
        if (const char* value = param ? param->Attribute("value") : nullptr)
            object.SetCallback(event, value);
    }
}

/// Every name, empty ones too; false when one could not be written.
template <class Object> bool SaveCallbackNames(TiXmlElement* element, const Object& object)
{
    using Event = typename Object::Event;
    bool written = true;
    for (size_t i = 0; i < Object::kEventCount; ++i)
    {
        const Event event = static_cast<Event>(i);
        written &=
            WriteParamText(XmlObtainParamElement(element, Object::EventKey(event)), "value", object.GetCallback(event));
    }
    return written;
}

// The handler of a type whose document properties are its function names alone.
template <class Object> class CallbackNamesHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name) override
    {
        return std::make_unique<Object>();
    }
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override
    {
        auto* typed = dynamic_cast<Object*>(object);
        if (!typed)
            return false;
        LoadCallbackNames(element, *typed);
        return true;
    }
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override
    {
        auto* typed = dynamic_cast<Object*>(object);
        return typed && SaveCallbackNames(element, *typed);
    }
};
