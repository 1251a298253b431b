#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/text": the common renderable keys, then "font" and "rect" (x, y, width, height; the load fails
// without either), "relative", "fit", "string-table" (read, never written: the current text is written instead),
// "text" (a key of that table when it exists, else the text itself), "wordwrap", "text-align" and "line-align".
class CTextSceneObjectHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
