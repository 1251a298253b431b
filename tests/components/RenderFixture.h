#pragma once

// The render, aggregate, object, destructor and proxy components registered with the entity and active-object
// ones, over the render tests' resource fixture (real resource manager and loader, a recording graphics device) and
// a test library of sprites and animations. The game's hidden-object component is stood in for by a class without
// traits; the item factory is the interaction tests' (items "key", "coin" and "auto" with the variants "small" and
// "large", whose view sprites are "small-sprite" and "large-sprite").
#include "InteractionFixture.h"
#include "components/ActiveObjectComponents.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentRegistration.h"
#include "components/ComponentTypeTable.h"
#include "components/EntityComponents.h"
#include "components/IItemFactory.h"
#include "components/ObjectComponents.h"
#include "components/RenderComponents.h"
#include "render/CRenderManager.h"
#include "tests/render/ParamValues.h"
#include "tests/render/ResourceFixture.h"

#include <string>
#include <vector>

namespace RenderTest
{

// Stands in for the game's hidden-object component ("item.hiddenobject", no traits) until the game registers it.
class StandInHiddenObject : public IComponent<StandInHiddenObject>
{
  public:
    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::ItemHiddenObject();
    }
};

/// Fills the table entries of this library's components (and of the stand-in) with the real classes.
inline void RegisterAllComponents()
{
    ComponentTypeTable::ClearCreators();
    ASSERT_TRUE(RegisterEntityComponents());
    ASSERT_TRUE(RegisterActiveObjectComponents());
    ASSERT_TRUE(RegisterRenderComponents());
    ASSERT_TRUE(RegisterObjectComponents());
    ASSERT_TRUE(RegisterComponentType<StandInHiddenObject>());
}

/// "name" → value pairs as a parameter map.
inline ParamMap Params(std::initializer_list<std::pair<const char*, CParamValue>> entries)
{
    ParamMap map;
    for (const auto& [key, value] : entries)
        map[Name(key)] = value;
    return map;
}

class RenderFixture : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterAllComponents();
        IItemFactory::SetAccessor([this] { return &itemFactory; });
    }
    void TearDown() override
    {
        m_roots.clear();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        CRenderManager::DestroyInstance();
        IItemFactory::SetAccessor({});
        ResourceFixture::TearDown();
    }

    /// The test library: the texture "tex" (64 x 64); the sprites "star" (a red 16 x 16 square stored at (5, 6),
    /// depth 0.25, additive colour with depth writes), "small-sprite" and "large-sprite"; the animation "walk"
    /// (four 16 x 16 frames at 10 per second).
    Resources::ResourceId LoadTestLibrary()
    {
        WriteImage("tex.png", 64, 64);
        const std::string square = Param("texture", "tex") + Param("rect", "0 0 16 16");
        return LoadLibrary("lib.xml",
                           Entry("texture", "tex", Param("filename", "tex.png")) +
                               Entry("sprite", "star",
                                     square + Param("position", "5 6") + Param("color", "1 0 0 1") +
                                         Param("zorder", "0.25") + Param("blendmode", "COLORADD ZWRITE")) +
                               Entry("sprite", "small-sprite", square) + Entry("sprite", "large-sprite", square) +
                               Entry("animation", "walk", square + Param("frames", "4") + Param("fps", "10")));
    }

    /// Created through the factory, named, with parameters; null when the type is not registered.
    template <class T> static boost::intrusive_ptr<T> Create(const char* name, const ParamMap& params = {})
    {
        const CComponentPtr made =
            CComponentFactory::Instance()->CreateNamedWithParams(T::StaticType().GetFull(), Name(name), params);
        return boost::intrusive_ptr<T>(dynamic_cast<T*>(made.get()));
    }
    /// Taken apart (children detached, reset, detached) before the managers go.
    template <class T> boost::intrusive_ptr<T> Keep(boost::intrusive_ptr<T> root)
    {
        m_roots.push_back(root);
        return root;
    }
    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            CGlobalComponentManager::Instance()->Update(1.0f / 30.0f, 0);
    }
    static hgeSprite* Sprite(const char* name)
    {
        return Resources::GetSprite(ResourceName(name));
    }
    static hgeAnimation* Animation(const char* name)
    {
        return Resources::GetAnimation(ResourceName(name));
    }

    InteractionTest::TestItemFactory itemFactory;

  private:
    std::vector<CComponentPtr> m_roots;
};

} // namespace RenderTest
