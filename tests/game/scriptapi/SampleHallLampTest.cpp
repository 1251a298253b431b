// The sample hall's scene and script over the scene script module: the hall's scene document as the game keeps it
// (types this library does not know are skipped) and its script's functions run through ExecuteScript, with
// "PlaySound" over the real effect manager and the recording sound device; the smartphone is a stand-in.
#include "SceneScriptFixture.h"

#include "effects/CEffectManager.h"
#include "effects/CSoundEffect.h"
#include "game/scriptapi/CGameScriptSystem.h"
#include "interactive/CTriggerSceneObject.h"
#include "scene/CLayerSceneObject.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>

using namespace SceneScriptTest;

namespace
{

class SampleHallLampTest : public SceneScriptFixture
{
  protected:
    void SetUp() override
    {
        SceneScriptFixture::SetUp();
        LoadLibrary("hall-sounds.xml",
                    Entry("sound", "snd-hall-lamp", Param("filename", "good.ogg"), "auto-acquire=\"1\""));
        ASSERT_TRUE(WaitReady(Resources::kSoundTypeId, {"snd-hall-lamp"}));
        CGameScriptSystem::Instance();
        TiXmlDocument scene;
        ASSERT_TRUE(scene.LoadFile(BRINDLEMOOR_DATA_DIR "/zr1/locations/hall/hall-scene.xml"));
        ASSERT_TRUE(LoadSceneDocument(scene));
    }
    void TearDown() override
    {
        CGameScriptSystem::DestroyInstance();
        CEffectManager::DestroyInstance();
        SceneScriptFixture::TearDown();
    }

    /// The global function `name` of the hall's script, up to its closing "end" at the start of a line (the
    /// script's top level asks for the inventory, the hints and the settings, which these tests leave out).
    static std::string HallFunction(const std::string& name)
    {
        std::ifstream in(BRINDLEMOOR_DATA_DIR "/zr1/locations/hall/hall.lua");
        const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t begin = script.find("function " + name + "(");
        const size_t end = script.find("\nend\n", begin);
        if (begin == std::string::npos || end == std::string::npos)
            return std::string();
        return script.substr(begin, end + 5 - begin);
    }

    static std::vector<CSoundEffect*> SoundEffects()
    {
        std::vector<CSoundEffect*> sounds;
        if (CEffectManager* effects = CEffectManager::InstancePointer())
            for (CEffect* effect : effects->GetEffects())
                if (auto* played = dynamic_cast<CSoundEffect*>(effect))
                    sounds.push_back(played);
        return sounds;
    }
};

TEST_F(SampleHallLampTest, TheLampTurnsItsLightLayerOnAndOffWithItsSoundAndIsLitForItsTaskOnce)
{
    auto* light = dynamic_cast<CLayerSceneObject*>(FindSceneObject(Name("hall-lamp-light"), {}, Registry()));
    auto* lamp = dynamic_cast<CTriggerSceneObject*>(FindSceneObject(Name("hall-lamp-trigger"), {}, Registry()));
    ASSERT_NE(light, nullptr);
    ASSERT_NE(lamp, nullptr);
    // Hidden and off at first, so the hall's first picture shows the lamp as it always was.
    EXPECT_FALSE(light->IsVisible());
    EXPECT_FALSE(light->IsEnabled());
    ASSERT_EQ(light->GetChildObjects().size(), 1u);
    EXPECT_EQ(light->GetChildObjects()[0]->GetName(), Name("hall-lamp-flare"));
    ASSERT_EQ(lamp->GetCallback(CTriggerSceneObject::Event::Activate), "HallLamp");

    const std::string function = HallFunction("HallLamp");
    ASSERT_FALSE(function.empty());
    ASSERT_TRUE(Run(function)) << m_error;
    ASSERT_TRUE(Run("completed = {}\n"
                    "Smartphone = { CompleteTask = function(name) completed[#completed + 1] = name end }"))
        << m_error;
    for (const bool high : {true, false, true})
    {
        SCOPED_TRACE(high ? "turned up" : "turned down");
        CEffectManager::DestroyInstance();
        ASSERT_TRUE(Run("HallLamp('hall-lamp-trigger', 192, 538, 0)")) << m_error;
        EXPECT_EQ(light->IsVisible(), high);
        EXPECT_EQ(light->IsEnabled(), high);
        const std::vector<CSoundEffect*> sounds = SoundEffects();
        ASSERT_EQ(sounds.size(), 1u) << "one click of the wick";
        EXPECT_TRUE(sound->IsPlaying(sounds[0]->GetChannel()));
        // Its smartphone task is completed by the first lighting only.
        EXPECT_EQ(Eval("table.concat(completed, ' ')"), "light-the-lamp");
    }
    EXPECT_TRUE(Logged("script", LOG_ERROR).empty());
}

} // namespace
