#pragma once

#include "core/ParamFwd.h"
#include "core/Singleton.h"

#include <memory>

class CHitBodyShape;

// Makes hit shapes from their descriptions. Holds nothing.
class CHitBodyShapeFactory : public Singleton<CHitBodyShapeFactory, SingletonBehavior::SelfDestroy>
{
  public:
    /// The shape named by "shape" ("circle", "rect", "convex" or "composite", as a name) read from the same map;
    /// null when "shape" is missing, of another kind or names no shape. Composites nest to any depth.
    std::unique_ptr<CHitBodyShape> CreateShape(const ParamMap& description) const;

  private:
    friend class Singleton<CHitBodyShapeFactory, SingletonBehavior::SelfDestroy>;
    CHitBodyShapeFactory() = default;
};
