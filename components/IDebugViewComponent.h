#pragma once

// A component that draws debugging information about its object (base type "debug.view"). Only a kind: the
// views have no common operations of their own.
class IDebugViewComponent
{
  public:
    virtual ~IDebugViewComponent() = default;
};
