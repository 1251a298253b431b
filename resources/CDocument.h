#pragma once

#include "core/SmartBase.h"

#include <tinyxml.h>

/// A parsed XML document shared between a loader thread and the main thread.
class CDocument : public SmartBase::Atomic
{
  public:
    TiXmlDocument document;
};
