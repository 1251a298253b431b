/*
 * Tests the shared parts of the graphics-device layer: the dummy device, swapping the active
 * device, reading settings into presentation and rasterizer state, texture lookup, predicate
 * names, tracked values, colour packing and pixel-format mapping, and startup with fallback to the
 * dummy. Several tests change process-wide state (the active device, the texture lookup, the
 * colour packing, the settings manager and the application definition). They put it back or clear
 * it because every test shares one process. CountingDevice stands in where only the Initialize
 * answer and the Initialize and Shutdown counts matter.
 */
#include "DeviceFixture.h"
#include "core/CSettingsManager.h"
#include "core/Color.h"
#include "devices/CDummyGraphicsDevice.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/ColorPacking.h"
#include "devices/GraphicsDeviceFactory.h"
#include "devices/GraphicsSettings.h"
#include "devices/PixelFormat.h"
#include "platform/gl/GLRecordingDriver.h"
#include "resources/ApplicationDefinition.h"
#include "resources/CImage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// Counts its Initialize and Shutdown calls; answers Initialize as told.
class CountingDevice : public CDummyGraphicsDevice
{
  public:
    // shutdowns is optional; with null, Shutdown counts nothing.
    explicit CountingDevice(bool succeed, int* shutdowns = nullptr) : m_succeed(succeed), m_shutdowns(shutdowns)
    {
    }
    bool Initialize() override
    {
        ++initializations;
        return m_succeed;
    }
    void Shutdown() override
    {
        if (m_shutdowns)
            ++*m_shutdowns;
    }
    int initializations = 0;

  private:
    bool m_succeed;
    int* m_shutdowns;
};

} // namespace

TEST(GraphicsDevice, DummyDeviceDoesNothingAndMakesNothing)
{
    CDummyGraphicsDevice device;
    EXPECT_TRUE(device.Initialize());
    EXPECT_TRUE(device.BeginScene(3));
    device.Clear(0xFF000000u);
    Graphics::Quad quad{};
    device.DrawQuad(&quad);
    device.DrawLine(0, 0, 1, 1, 0, 0);
    int32_t room = 7;
    // The dummy gives no batch buffer and sets room to 0, so the caller has nowhere to write
    // vertices.
    EXPECT_EQ(device.BeginBatch(Graphics::PrimitiveQuads, -1, 18, room), nullptr);
    EXPECT_EQ(room, 0);
    device.EndScene();

    boost::intrusive_ptr<CTexture> texture;
    device.CreateTexture(texture, {4, 4, kPixelFormatRGBA8, true});
    EXPECT_FALSE(texture);
    CImagePtr image(new CImage);
    device.CreateTextureFromImage(texture, image.get(), true);
    EXPECT_FALSE(texture);
    // The target starts non-empty to show that CreateRenderTarget clears it.
    boost::intrusive_ptr<CRenderTarget> target(new CRenderTarget);
    device.CreateRenderTarget(target, {4, 4, false});
    EXPECT_FALSE(target);
    boost::intrusive_ptr<CTextureLock> lock;
    EXPECT_FALSE(device.LockTexture(1, true, 0, 0, 0, 0, lock));
    EXPECT_FALSE(device.ReservedQueryA(1, 2));
    device.Shutdown();
}

TEST(GraphicsDevice, SetActiveDeviceReplacesAndInitialisesOnce)
{
    TestSupport::LogCapture capture;
    int shutdowns = 0;
    auto* first = new CountingDevice(true, &shutdowns);
    EXPECT_TRUE(CGraphicsDevice::SetActiveDevice(first));
    // Setting the same device again succeeds without a second Initialize.
    EXPECT_TRUE(CGraphicsDevice::SetActiveDevice(first));
    EXPECT_EQ(first->initializations, 1);
    EXPECT_EQ(CGraphicsDevice::GetActiveDevice(), first);

    auto* failing = new CountingDevice(false);
    // The previous device is shut down once before the new one fails Initialize, and the failing
    // device stays active.
    EXPECT_FALSE(CGraphicsDevice::SetActiveDevice(failing));
    EXPECT_EQ(shutdowns, 1);
    EXPECT_TRUE(capture.Contains("Device failed to initialize"));
    EXPECT_EQ(CGraphicsDevice::GetActiveDevice(), failing); // stays until replaced

    // Null clears the active device and counts as success.
    EXPECT_TRUE(CGraphicsDevice::SetActiveDevice(nullptr));
    EXPECT_EQ(CGraphicsDevice::GetActiveDevice(), nullptr);
}

TEST(GraphicsDevice, SettingsAreReadOnlyFromCompleteSections)
{
    CDummyGraphicsDevice device;
    GraphicsSettings settings;
    device.SetSettings(&settings);
    // With every setting unset, the defaults are windowed 800x600 at 32 bits, present interval 0,
    // z test enabled with less and ref 1, and alpha test enabled with greater-equal.
    device.ReadSettings();
    Graphics::DisplayMode mode = device.GetPresentation().GetDisplayMode();
    EXPECT_TRUE(mode.windowed);
    EXPECT_EQ(mode.width, 800u);
    EXPECT_EQ(mode.height, 600u);
    EXPECT_EQ(mode.bitsPerPixel, 32u);
    EXPECT_EQ(device.GetPresentation().GetPresentInterval(), 0);
    const Graphics::RasterizerState& state = device.GetRasterizer().GetState();
    EXPECT_TRUE(state.zbuffer.enabled);
    EXPECT_EQ(state.zbuffer.predicate, Graphics::PredicateLess);
    EXPECT_EQ(state.zbuffer.ref, 1.0f);
    EXPECT_TRUE(state.alphatest.enabled);
    EXPECT_EQ(state.alphatest.predicate, Graphics::PredicateGreaterEqual);

    // A display mode without bitsPerPixel changes nothing, not even "windowed".
    settings.windowed = false;
    settings.width = 1024u;
    settings.height = 768u;
    // The alpha test lacks ref, so the whole section is ignored and enabled stays true; the z
    // buffer has all three values, so its predicate and ref apply, and presentInterval applies on
    // its own.
    settings.alphatest = {false, std::string("never"), std::nullopt};
    settings.zbuffer = {true, std::string("not-equal"), 0.25f};
    settings.presentInterval = -1;
    device.ReadSettings();
    EXPECT_TRUE(device.GetPresentation().GetDisplayMode().windowed);
    EXPECT_EQ(device.GetPresentation().GetPresentInterval(), -1);
    EXPECT_TRUE(device.GetRasterizer().GetState().alphatest.enabled);
    EXPECT_EQ(device.GetRasterizer().GetState().zbuffer.predicate, Graphics::PredicateNotEqual);
    EXPECT_EQ(device.GetRasterizer().GetState().zbuffer.ref, 0.25f);

    // Once bitsPerPixel is set, the whole display mode applies, including the windowed and width
    // values set earlier.
    settings.bitsPerPixel = 16u;
    device.ReadSettings();
    mode = device.GetPresentation().GetDisplayMode();
    EXPECT_FALSE(mode.windowed);
    EXPECT_EQ(mode.width, 1024u);
    EXPECT_EQ(mode.bitsPerPixel, 16u);
}

TEST(GraphicsDevice, TextureLookupGivesATextureExactlyWhenFound)
{
    const boost::intrusive_ptr<CTexture> made(new CTexture());
    struct Case
    {
        const char* name;
        TextureLookupResult answered;
        bool answersTexture;
        TextureLookupResult expected;
    };
    const Case cases[] = {
        {"found", TextureLookupResult::Found, true, TextureLookupResult::Found},
        {"found without texture", TextureLookupResult::Found, false, TextureLookupResult::NoTexture},
        {"not loaded yet holding one", TextureLookupResult::NotLoaded, true, TextureLookupResult::NotLoaded},
        {"missing", TextureLookupResult::Missing, false, TextureLookupResult::Missing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGraphicsDevice::SetTextureLookup([&](int32_t, boost::intrusive_ptr<CTexture>& texture) {
            if (c.answersTexture)
                texture = made;
            return c.answered;
        });
        // Filled beforehand to show that LookupTexture clears the pointer on every result except
        // Found.
        boost::intrusive_ptr<CTexture> texture(new CTexture()); // whatever the caller held before
        EXPECT_EQ(CGraphicsDevice::LookupTexture(7, texture), c.expected);
        // The pointer is non-null exactly when the result is Found: a Found answer without a
        // texture becomes NoTexture, and a NotLoaded answer's texture is dropped.
        EXPECT_EQ(texture != nullptr, c.expected == TextureLookupResult::Found);
    }
    CGraphicsDevice::SetTextureLookup(nullptr);
    boost::intrusive_ptr<CTexture> texture(made);
    // With no lookup installed the result is Missing, and the caller's pointer is cleared.
    EXPECT_EQ(CGraphicsDevice::LookupTexture(7, texture), TextureLookupResult::Missing) << "no lookup installed";
    EXPECT_FALSE(texture);
}

TEST(GraphicsDevice, PredicateNames)
{
    const char* names[] = {"always", "never", "equal", "not-equal", "less", "less-equal", "greater", "greater-equal"};
    // The position in this list is the enumeration value, so "always" is 0 and "greater-equal" is
    // 7.
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Graphics::PredicateFromName(Name(names[i])), Graphics::Predicate(i));
        EXPECT_EQ(Graphics::PredicateName(Graphics::Predicate(i)).str(), names[i]);
    }
    EXPECT_EQ(Graphics::PredicateFromName(Name("GREATER")), Graphics::PredicateGreater); // names ignore case
    // Unknown and empty names fall back to Less, and a value past the last predicate names
    // nothing.
    EXPECT_EQ(Graphics::PredicateFromName(Name("sometimes")), Graphics::PredicateLess);
    EXPECT_EQ(Graphics::PredicateFromName(Name()), Graphics::PredicateLess);
    EXPECT_TRUE(Graphics::PredicateName(Graphics::Predicate(8)).Empty());
}

TEST(GraphicsDevice, TrackedValuesFlagChangesAgainstTheLastCommit)
{
    TrackedValue<int32_t> value(5);
    // Setting the value already held raises no flag.
    value.Set(5);
    EXPECT_FALSE(value.Changed());
    value.Set(6);
    EXPECT_TRUE(value.Changed());
    EXPECT_EQ(value.Get(), 6);
    value.Commit();
    EXPECT_FALSE(value.Changed());
    value.Set(5);
    EXPECT_TRUE(value.Changed());
    value.Set(6); // back to the committed value: the flag stays raised
    EXPECT_TRUE(value.Changed());
    EXPECT_EQ(value.Reference(), 5);

    Graphics::Rasterizer* rasterizer = new CDummyRasterizer;
    Graphics::RasterizerState wire;
    wire.fillMode = 1;
    // The push saves the filled state (fillMode 0); after wire is set and committed, the pop
    // restores fillMode 0, which differs from the commit and so counts as a change.
    rasterizer->PushState();
    rasterizer->SetState(wire);
    rasterizer->StateValue().Commit();
    rasterizer->PopState();
    EXPECT_TRUE(rasterizer->StateValue().Changed());
    EXPECT_EQ(rasterizer->GetState().fillMode, 0);
    rasterizer->PopState(); // empty stack: nothing
    EXPECT_EQ(rasterizer->GetState().fillMode, 0);
    delete rasterizer;
}

TEST(GraphicsDevice, ColorPackingFollowsTheInstalledTable)
{
    // Saved and restored at the end because the packing table is process-wide.
    const ColorPacking saved = CurrentColorPacking();
    Color red{1.0f, 0.0f, 0.0f, 1.0f};
    SetColorPacking(StartupColorPacking());
    // The startup table puts red in the low byte, while the ARGB table below puts it in bits 16 to
    // 23.
    EXPECT_EQ(PackColor(red), 0xFF0000FFu);
    SetColorPacking(ArgbColorPacking());
    EXPECT_EQ(PackColor(red), 0xFFFF0000u);
    // Traced: r 0.5 gives floor(127.5) = 127, g 0.25 gives 63 = 0x3F, b 1 gives 0xFF and a 0 gives
    // 0, so the ARGB result is 0x007F3FFF.
    EXPECT_EQ(PackColor(Color{0.5f, 0.25f, 1.0f, 0.0f}), 0x00003FFFu | (127u << 16));
    // The fourth argument lands in the top byte and the first three follow in order.
    EXPECT_EQ(PackBytes(1, 2, 3, 4), 0x04010203u);
    Color back{};
    // An alpha byte of 0x80 unpacks to 128/255.
    UnpackColor(0x80FF0000u, back);
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_NEAR(back.a, 128.0f / 255.0f, 1e-6f);
    // Out-of-range input keeps the low byte of floor(x * 255), without undefined conversions.
    EXPECT_EQ(PackColor(Color{2.0f, -1.0f, 1e30f, NAN}) & 0x00FF0000u, uint32_t(510 & 0xFF) << 16);
    SetColorPacking(saved);

    uint32_t d3d = 0;
    struct Case
    {
        uint32_t format;
        bool mapped;
        uint32_t d3d;
    } cases[] = {{65538, true, 20},  {131074, true, 21}, {196610, true, 20}, {262146, true, 21}, {327682, true, 50},
                 {393218, true, 28}, {458754, true, 51}, {131073, false, 0}, {0, false, 0},      {524290, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // The out value is preset before each call to show that an unmapped format leaves it
        // untouched.
        d3d = 777;
        EXPECT_EQ(PixelFormatToD3D(c.format, d3d), c.mapped);
        EXPECT_EQ(d3d, c.mapped ? c.d3d : 777u);
    }
}

TEST(GraphicsDevice, StartUpFallsBackToTheDummyDevice)
{
    ClearGraphicsSettings();
    TestSupport::LogCapture capture;
    auto driver = std::make_unique<GL::GLRecordingDriver>();
    // Forces device creation to fail; StartGraphicsDevice still succeeds by falling back to the
    // dummy.
    driver->failCreateDevice = true;
    ASSERT_TRUE(StartGraphicsDevice(std::move(driver)));
    EXPECT_NE(dynamic_cast<CDummyGraphicsDevice*>(CGraphicsDevice::GetActiveDevice()), nullptr);
    EXPECT_TRUE(capture.Contains("Can't create D3D device"));
    EXPECT_TRUE(capture.Contains("Device failed to initialize"));
    EXPECT_TRUE(capture.Contains("Failed to initialize graphics device. Reverting to dummy..."));
    EXPECT_TRUE(capture.Contains("Graphics subsystem initialized"));
    // Stopping clears the active device.
    StopGraphicsDevice();
    EXPECT_EQ(CGraphicsDevice::GetActiveDevice(), nullptr);

    // A working device stays. It reads the settings manager and the definition's caption, and
    // shut-down stores its values back.
    LowLevel::ApplicationDefinition::Instance()->Title = "Title";
    LowLevel::ApplicationDefinition::Instance()->Icon = "Icon";
    Settings::Manager& manager = *CSettingsManager::Instance();
    // The new device reads this present interval of -1 from the SYSTEM domain.
    manager.ObtainSection(Name("graphics/presentParams"), Settings::SYSTEM)->SetInt(Name("presentInterval"), -1);
    ASSERT_TRUE(StartGraphicsDevice(std::make_unique<GL::GLRecordingDriver>()));
    auto* device = dynamic_cast<CSDLDirect3D9Device*>(CGraphicsDevice::GetActiveDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetPresentation().GetPresentInterval(), -1);
    auto& recorder = static_cast<GL::GLRecordingDriver&>(device->Driver());
    EXPECT_EQ(recorder.Count("SetCaption \"Title\" \"Icon\""), 1u);
    StopGraphicsDevice();
    bool windowed = false;
    // After stop, windowed is stored in APP, while width is absent there and sits in SYSTEM at the
    // default 800.
    ASSERT_NE(manager.FindSection(Name("graphics/presentParams/displayMode"), Settings::APP), nullptr);
    EXPECT_TRUE(manager.FindSection(Name("graphics/presentParams/displayMode"), Settings::APP)
                    ->GetBool(Name("windowed"), windowed));
    EXPECT_TRUE(windowed);
    unsigned width = 0;
    EXPECT_FALSE(manager.FindSection(Name("graphics/presentParams/displayMode"), Settings::APP)
                     ->GetUnsigned(Name("width"), width));
    EXPECT_TRUE(manager.FindSection(Name("graphics/presentParams/displayMode"), Settings::SYSTEM)
                    ->GetUnsigned(Name("width"), width));
    EXPECT_EQ(width, 800u);
    Name predicate;
    EXPECT_TRUE(manager.FindSection(Name("graphics/rasterizer/alphatest"), Settings::SYSTEM)
                    ->GetName(Name("predicate"), predicate));
    EXPECT_EQ(predicate.str(), "greater-equal");
}

TEST(GraphicsDevice, SettingsComeFromTheMergedView)
{
    // Removes the SYSTEM present interval stored by the previous test, which is why
    // presentInterval is unset below.
    ClearGraphicsSettings();
    Settings::Manager& manager = *CSettingsManager::Instance();
    Settings::Section* mode = manager.ObtainSection(Name("graphics/presentParams/displayMode"), Settings::SYSTEM);
    mode->SetUnsigned(Name("width"), 1024);
    mode->SetUnsigned(Name("height"), 768);
    mode->SetInt(Name("bitsPerPixel"), 16); // an int is not an unsigned
    // windowed comes from APP and width from SYSTEM, and LoadGraphicsSettings combines both
    // domains.
    manager.ObtainSection(Name("graphics/presentParams/displayMode"), Settings::APP)->SetBool(Name("windowed"), false);
    Settings::Section* z = manager.ObtainSection(Name("graphics/rasterizer/zbuffer"), Settings::SYSTEM);
    z->SetBool(Name("enabled"), false);
    z->SetName(Name("predicate"), Name("equal"));
    z->SetFloat(Name("ref"), 0.5f);
    GraphicsSettings settings;
    LoadGraphicsSettings(settings);
    EXPECT_EQ(settings.windowed, false);
    EXPECT_EQ(settings.width, 1024u);
    EXPECT_FALSE(settings.bitsPerPixel.has_value());
    EXPECT_FALSE(settings.presentInterval.has_value());
    EXPECT_EQ(settings.zbuffer.enabled, false);
    EXPECT_EQ(settings.zbuffer.predicate, std::string("equal"));
    EXPECT_EQ(settings.zbuffer.ref, 0.5f);
    // With no alphatest section in any domain, every field of it stays unset.
    EXPECT_FALSE(settings.alphatest.enabled.has_value());
}
