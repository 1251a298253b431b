#pragma once

// A ready-made entity: a component that builds a fixed set of named parts (ordinary children) when it is created
// and passes each part its nested parameters. No operations of its own: scripts and scene objects reach the parts
// through component queries by their names (see IAggregateAspect::FindPart).
class IAggregateComponent
{
  public:
    virtual ~IAggregateComponent() = default;
};
