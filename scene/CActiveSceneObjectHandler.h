#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// The base of the handlers of clickable types: the common active keys first, then, when they were read (written),
// the type's own (LoadActiveObjectProperties / SaveActiveObjectProperties). An object without the active
// interface fails.
class CActiveSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    /// `skipHitBody`: the type's hit body comes from elsewhere (a sprite trigger's sprite), so "hitbody" is
    /// neither read nor written.
    explicit CActiveSceneObjectHandler(bool skipHitBody = false) : m_skipHitBody(skipHitBody)
    {
    }

    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) final;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) final;

  protected:
    /// The type's own keys; true (nothing) here.
    virtual bool LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object);
    virtual bool SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object);

  private:
    bool m_skipHitBody;
};
