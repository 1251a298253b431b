#pragma once

#include "core/CTransformObject.h"

// The placement side of a widget: its transform node holds the position relative to the parent widget's node.
class xguiAbstractWidget : public CTransformObject
{
  public:
    ~xguiAbstractWidget() override = default;
};
