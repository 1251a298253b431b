/*
 * Each function returns the name of one word used in hit-body, shape and mask descriptions. The
 * name is built in a function-local static on the first call and copied out on every call after
 * that. The language initialises such a static once, even when first calls race, and the static
 * does not depend on the construction order of globals.
 */
#include "render/HitBodyKeys.h"

namespace HitBodyKeys
{

Name Transform()
{
    // Every later call returns a copy of this same Name, built from the text only once.
    static const Name name("transform");
    return name;
}

Name Proxy()
{
    static const Name name("proxy");
    return name;
}

Name Mask()
{
    static const Name name("mask");
    return name;
}

Name Shape()
{
    static const Name name("shape");
    return name;
}

Name Hollow()
{
    static const Name name("hollow");
    return name;
}

Name Priority()
{
    static const Name name("priority");
    return name;
}

Name Radius()
{
    static const Name name("radius");
    return name;
}

Name Extents()
{
    static const Name name("extents");
    return name;
}

Name Size()
{
    static const Name name("size");
    return name;
}

Name Width()
{
    static const Name name("width");
    return name;
}

Name Height()
{
    static const Name name("height");
    return name;
}

Name Contour()
{
    static const Name name("contour");
    return name;
}

Name Operation()
{
    static const Name name("operation");
    return name;
}

Name Shapes()
{
    static const Name name("shapes");
    return name;
}

Name Circle()
{
    static const Name name("circle");
    return name;
}

Name Rect()
{
    static const Name name("rect");
    return name;
}

Name Convex()
{
    static const Name name("convex");
    return name;
}

Name Composite()
{
    static const Name name("composite");
    return name;
}

Name All()
{
    static const Name name("all");
    return name;
}

Name Any()
{
    static const Name name("any");
    return name;
}

// Here the words of mask descriptions begin, in the same order as the header.
Name Sprite()
{
    static const Name name("sprite");
    return name;
}

Name Texture()
{
    static const Name name("texture");
    return name;
}

Name Source()
{
    static const Name name("source");
    return name;
}

Name Key()
{
    static const Name name("key");
    return name;
}

Name Type()
{
    static const Name name("type");
    return name;
}

Name Threshold()
{
    static const Name name("threshold");
    return name;
}

Name Color()
{
    static const Name name("color");
    return name;
}

Name Alpha()
{
    static const Name name("alpha");
    return name;
}

Name Luminosity()
{
    static const Name name("luminosity");
    return name;
}

} // namespace HitBodyKeys
