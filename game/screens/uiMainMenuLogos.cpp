/*
 * Builds the main menu's logo layer from the branding layouts and reacts to pointer messages on
 * the logos. GetLogos builds the logo table lazily from the developer's layout and then the
 * publisher's, and keeps it in a file-local static until ResetLogos. On the first attach,
 * BuildLogos turns each logo into a panel named after it, holding an image widget named with
 * ImageTag. Click, enter and leave messages find that picture by sender id and use its parent's
 * name to look up the logo, then open its target or switch its scale.
 */
#include "game/screens/uiMainMenuLogos.h"

#include "core/CParamValue.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/Transform.h"
#include "game/flow/BrandingManager.h"
#include "game/screens/uiLogoLauncher.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiPanel.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/CMaskGenerator.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

#include <memory>

namespace
{
SystemEventHandlerEntry<uiMainMenuLogos> s_onClick(xguiWidgetClickMessage::kKey, &uiMainMenuLogos::OnClick);
SystemEventHandlerEntry<uiMainMenuLogos> s_onEnter(xguiWidgetMouseEnterMessage::kKey, &uiMainMenuLogos::OnPointerEnter);
SystemEventHandlerEntry<uiMainMenuLogos> s_onLeave(xguiWidgetMouseLeaveMessage::kKey, &uiMainMenuLogos::OnPointerLeave);

const char* const kChannel = "branding.logos";
// Alpha threshold handed to the mask generator for clickable logos.
constexpr uint8_t kMaskThreshold = 32;
constexpr int32_t kLogoZOrder = 12;
constexpr int32_t kRootZOrder = 1000;

// Held through a pointer so ResetLogos can drop it and the next GetLogos reads the layouts again.
std::unique_ptr<uiMainMenuLogos::LogoTable>& Table()
{
    static std::unique_ptr<uiMainMenuLogos::LogoTable> table;
    return table;
}

const uiMainMenuLogos::Logo* FindLogo(Name name)
{
    // An empty name never matches, and returning here avoids building the table for it.
    if (name.Empty())
        return nullptr;
    const uiMainMenuLogos::LogoTable& logos = uiMainMenuLogos::GetLogos();
    auto it = logos.find(name);
    return it == logos.end() ? nullptr : &it->second;
}
} // namespace

Name uiMainMenuLogos::ImageTag()
{
    static const Name tag("$system_logo_image_tag");
    return tag;
}

uiMainMenuLogos::uiMainMenuLogos() : CGenericSystemEventListenerHandler<uiMainMenuLogos>(false, 0)
{
    m_root = new xguiWidget();
    AdoptRoot(m_root);
    m_root->SetSize(1024.0f, 768.0f);
    m_root->SetPosition(0.0f, 0.0f);
    m_root->SetZOrder(kRootZOrder);
}

uiMainMenuLogos::~uiMainMenuLogos()
{
    Unregister();
}

uiMainMenuLogos::LogoTable& uiMainMenuLogos::GetLogos()
{
    std::unique_ptr<LogoTable>& table = Table();
    if (!table)
    {
        // The table is stored before the layouts are read, because ReadLogoLayout itself calls
        // GetLogos and must get this table, not start another.
        table = std::make_unique<LogoTable>();
        // Without a branding manager the table stays empty until ResetLogos.
        if (Branding::Manager* branding = Branding::Manager::InstancePointer())
        {
            ReadLogoLayout(branding->GetDeveloperLogoLayout());
            ReadLogoLayout(branding->GetPublisherLogoLayout());
        }
    }
    return *table;
}

void uiMainMenuLogos::ResetLogos()
{
    Table().reset();
}

void uiMainMenuLogos::ReadLogoLayout(const TiXmlElement* root)
{
    if (!root)
        return;
    ParamMap params;
    // A root whose parameters fail to read adds nothing.
    if (!ReadParamsElement(root, params))
        return;
    LogoTable& logos = GetLogos();
    for (const auto& [name, value] : params)
    {
        // Only map-valued entries are logos; other values are ignored.
        const ParamMap* entry = value.TryGet<ParamMap>();
        if (!entry)
            continue;
        // The first reading wins, so a developer logo is kept over a publisher logo of the same
        // name.
        if (logos.count(name))
        {
            LogPrint(LOG_WARN, kChannel, "Duplicate logo - skipped [%s]", name.c_str());
            continue;
        }
        // The entry is inserted first so ReadLogo fills it in place; a failed read erases it
        // again.
        Logo& logo = logos[name];
        logo.name = name;
        if (!ReadLogo(logo, *entry))
        {
            LogPrint(LOG_WARN, kChannel, "Failed to read logo [%s]", name.c_str());
            logos.erase(name);
        }
    }
}

bool uiMainMenuLogos::ReadLogo(Logo& logo, const ParamMap& params)
{
    // The sprite is the only required key; every other key keeps the Logo's default when absent.
    if (!GetTypedParam(params, Name("sprite"), logo.sprite))
    {
        LogPrint(LOG_WARN, kChannel, "Logo sprite not specified [%s]", logo.name.c_str());
        return false;
    }
    GetTypedParam(params, Name("scale-normal"), logo.scaleNormal);
    GetTypedParam(params, Name("scale-hover"), logo.scaleHover);
    GetTypedParam(params, Name("clickable"), logo.clickable);
    GetTypedParam(params, Name("click-target"), logo.clickTarget);
    Box2<float> rect;
    Box2<int32_t> whole;
    // The rectangle is tried as floats, then as an integer box; if neither reads, rect keeps
    // Box2's default value.
    if (!GetTypedParam(params, Name("layout-rect"), rect) && GetTypedParam(params, Name("layout-rect"), whole))
        rect = Box2<float>(float(whole.min.x), float(whole.min.y), float(whole.max.x), float(whole.max.y));
    logo.left = rect.min.x;
    logo.top = rect.min.y;
    logo.right = rect.max.x;
    logo.bottom = rect.max.y;
    Name alignment;
    // An unknown word gives 0.
    if (GetTypedParam(params, Name("layout-alignment"), alignment))
        logo.alignment = GetLogoAlignment(alignment);
    return true;
}

int32_t uiMainMenuLogos::GetLogoAlignment(Name name)
{
    static const struct
    {
        const char* word;
        int32_t mode;
    } words[] = {{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}, {"client", 5}};
    for (const auto& word : words)
        if (name == Name(word.word))
            return word.mode;
    return 0;
}

xguiWidget* uiMainMenuLogos::CreateLogoWidget(const Logo& logo)
{
    Branding::Manager* branding = Branding::Manager::InstancePointer();
    if (!branding)
        return nullptr;
    // A logo whose sprite cannot be resolved gets no widget, and BuildLogos skips it.
    const Resources::ResourceId id = branding->GetLogoSpriteId(logo.sprite);
    if (id == Resources::kNoResource)
        return nullptr;
    hgeSprite* sprite = Resources::GetSpriteOfInstance(id);
    if (!sprite)
        return nullptr;

    auto* panel = new xguiPanel();
    panel->SetName(logo.name);
    panel->SetPosition(logo.left, logo.top);
    panel->SetSize(logo.right - logo.left, logo.bottom - logo.top);

    // The picture keeps the sprite's size (the image widget draws a sprite at its own size), so that the pixel
    // mask, centred on the widget, lies over what is drawn.
    auto* picture = new xguiImageWidget();
    // Only clickable logos get a pixel-mask hit body and a transform at the normal scale here.
    if (logo.clickable)
    {
        auto mask = std::make_unique<CHitBodyMask>();
        CMaskGenerator::Instance()->CreateSource(*mask, id, kMaskThreshold);
        auto body = std::make_unique<CHitBody>();
        body->SetMask(std::move(mask));
        EX::Transform transform;
        transform.SetPosition(0.0f, 0.0f);
        transform.SetScale(logo.scaleNormal, logo.scaleNormal);
        picture->SetTransform(transform);
        picture->SetHitBody(std::move(body));
    }
    // The tag marks the picture for FindLogoPicture; the logo's name stays on the panel.
    picture->SetName(ImageTag());
    picture->SetSprite(sprite);
    picture->SetSize(sprite->GetWidth(), sprite->GetHeight());
    picture->SetAlignment(logo.alignment);
    panel->AddChild(picture);
    return panel;
}

void uiMainMenuLogos::BuildLogos()
{
    // Set before building so a later attach never builds again, even when some logos produced no
    // widget.
    m_built = true;
    for (const auto& entry : GetLogos())
        if (xguiWidget* panel = CreateLogoWidget(entry.second))
        {
            panel->SetZOrder(kLogoZOrder);
            m_root->AddChild(panel);
        }
}

void uiMainMenuLogos::OnAttach()
{
    uiInterface::OnAttach();
    if (!m_built)
        BuildLogos();
    // Registers on each attach; OnDetach and the destructor unregister.
    Register();
}

void uiMainMenuLogos::OnDetach()
{
    Unregister();
}

void uiMainMenuLogos::OpenLogoTarget(Name name)
{
    const Logo* logo = FindLogo(name);
    if (!logo || !logo->clickable || logo->clickTarget.empty())
        return;
    // Checked here as well so a rejected target is logged; Open would refuse it without a message.
    if (!uiLogoLauncher::IsWebAddress(logo->clickTarget))
    {
        LogPrint(LOG_WARN, kChannel, "Logo target is not a web address - not opened [%s]", name.c_str());
        return;
    }
    uiLogoLauncher::Open(logo->clickTarget);
}

void uiMainMenuLogos::SetLogoScale(Name name, xguiWidget* picture, bool hover)
{
    if (!picture)
        return;
    const Logo* logo = FindLogo(name);
    // The same test as for opening, so a clickable logo without a target does not grow on hover.
    if (!logo || !logo->clickable || logo->clickTarget.empty())
        return;
    // The picture's transform is copied and only its scale is changed, keeping its position.
    EX::Transform transform = picture->GetTransform();
    const float scale = hover ? logo->scaleHover : logo->scaleNormal;
    transform.SetScale(scale, scale);
    picture->SetTransform(transform);
}

xguiWidget* uiMainMenuLogos::FindLogoPicture(const xguiMessageHeader* header)
{
    if (!header)
        return nullptr;
    // Only senders under the root count; the name check rules out the logo panels and other
    // widgets, and the parent is needed for the logo's name.
    xguiWidget* sender = m_root->FindChildById(header->sender);
    if (!sender || sender->GetName() != ImageTag() || !sender->GetParent())
        return nullptr;
    return sender;
}

bool uiMainMenuLogos::OnClick(xguiMessageHeader* header, MouseButtonInputEvent* button)
{
    // Only button 1 opens a target; the click is never marked handled.
    if (!button || button->button != 1)
        return false;
    if (xguiWidget* picture = FindLogoPicture(header))
        OpenLogoTarget(picture->GetParent()->GetName());
    return false;
}

bool uiMainMenuLogos::OnPointerEnter(xguiMessageHeader* header, DummyEvent*)
{
    if (xguiWidget* picture = FindLogoPicture(header))
        SetLogoScale(picture->GetParent()->GetName(), picture, true);
    return false;
}

bool uiMainMenuLogos::OnPointerLeave(xguiMessageHeader* header, DummyEvent*)
{
    if (xguiWidget* picture = FindLogoPicture(header))
        SetLogoScale(picture->GetParent()->GetName(), picture, false);
    return false;
}
