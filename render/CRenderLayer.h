#pragma once

#include "core/StringEdict.h"
#include "render/CDisplayObjectContainer.h"

// A named container with a depth (its Z) holding the display objects drawn in it.
class CRenderLayer : public CDisplayObjectContainer
{
  public:
    explicit CRenderLayer(Name name) : m_name(name)
    {
    }
    ~CRenderLayer() override
    {
        m_name = Name();
    }

    bool IsRenderLayer() const override
    {
        return true;
    }
    Name GetName() const
    {
        return m_name;
    }

  private:
    Name m_name;
};
