#pragma once

// The highlight hint's particles over the real effect manager and particle resources: a library of the test's with
// a sprite and the three particle resources "clouds", "stars" and "flash" (lasting 0.2 s of emission), a target hit
// body, and the update manager ticked by the test.
#include "core/CUpdateManager.h"
#include "effects/CEffectManager.h"
#include "particles/ParticleResource.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "tests/render/ResourceFixture.h"

#include <memory>
#include <string>

namespace HighlightTest
{

inline const char* ParticleDocument()
{
    return R"(<particles>
  <param name="emission" value="50"/>
  <param name="lifetime" value="0.2"/>
  <param name="p-lifetime-min" value="0.3"/>
  <param name="p-lifetime-max" value="0.3"/>
  <param name="p-color-start" value="1 1 1 1"/>
  <param name="p-color-end" value="1 1 1 0"/>
</particles>)";
}

class HighlightFixture : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterParticleResourceHandlers();
        CUpdateManager::Instance();
        CEffectManager::Instance();
        auto shape = std::make_unique<CHitBodyRectShape>();
        shape->SetSize(40.0f, 20.0f);
        body.SetShape(std::move(shape));
        body.SetTransform(EX::Transform(100.0f, 60.0f));
    }
    void TearDown() override
    {
        CEffectManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        ResourceFixture::TearDown();
    }

    /// The particle resources named, each over the same small sprite.
    void LoadParticles(std::initializer_list<const char*> names)
    {
        WriteImage("dot.png", 4, 4);
        TestSupport::WriteFile(folder.Path() + "/fx.xml", ParticleDocument());
        std::string entries = Entry("texture", "dot-tex", Param("filename", "dot.png")) +
                              Entry("sprite", "dot", Param("texture", "dot-tex") + Param("rect", "0 0 4 4"));
        for (const char* name : names)
            entries += Entry("particlex", name, Param("filename", "fx.xml") + Param("sprite", "dot"));
        LoadLibrary("particles.xml", entries);
    }
    static void Tick(float dt = 1.0f / 30.0f)
    {
        CUpdateManager::Instance()->UpdateAll(dt);
    }

    CHitBody body;
};

} // namespace HighlightTest
