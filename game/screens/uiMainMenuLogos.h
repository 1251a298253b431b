#pragma once

#include "core/CSystemEventHandler.h"
#include "core/ParamFwd.h"
#include "core/StringEdict.h"
#include "game/interface/uiInterface.h"
#include "gui/xguiMessages.h"

#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;
class xguiWidget;

// The main menu's panel of the developer's and the publisher's logos ("mainmenu-logos"). Which logos there are,
// where they stand, how they grow under the pointer and what a click opens comes from the two layout documents of
// the logo library, read into one table for the whole program. The table is read, and the logo widgets are built,
// when the panel is first attached: the logo library may still be loading when the interface manager makes the
// panel, and the main menu attaches it only after the loading phase. Faults of a layout are warnings on
// "branding.logos"; the rest of it is still read. Main thread only.
class uiMainMenuLogos : public uiInterface, public CGenericSystemEventListenerHandler<uiMainMenuLogos>
{
  public:
    struct Logo
    {
        Name name;
        ResourceName sprite;
        float scaleNormal = 1.0f;
        float scaleHover = 1.1f;
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        int32_t alignment = 0; // a widget layout mode, 0 to 5
        bool clickable = false;
        std::string clickTarget;
    };
    using LogoTable = std::map<Name, Logo>;

    /// The name of every logo's picture widget.
    static Name ImageTag();

    uiMainMenuLogos();
    /// Leaves the event chain; the root widget goes with the panel (see uiInterface).
    ~uiMainMenuLogos() override;

    xguiWidget* GetTransformWidget() override
    {
        return m_root;
    }

    /// The table; the first call reads the developer's layout, then the publisher's.
    static LogoTable& GetLogos();
    /// Forgets the table, so that the next GetLogos reads the layouts again (for tests and a restart of the game).
    static void ResetLogos();
    /// Reads one layout document into the table; nothing for a null root.
    static void ReadLogoLayout(const TiXmlElement* root);
    /// Fills the logo from its parameters; false when it has no "sprite" resource.
    static bool ReadLogo(Logo& logo, const ParamMap& params);
    /// "left" 1, "right" 2, "top" 3, "bottom" 4, "client" 5, anything else 0.
    static int32_t GetLogoAlignment(Name name);

    /// The logo's panel with its picture, or null when its sprite is not there or not ready.
    static xguiWidget* CreateLogoWidget(const Logo& logo);
    /// Opens the logo's click target when the logo is clickable and its target is a web address.
    void OpenLogoTarget(Name name);
    /// Grows the picture to the hover scale, or back to the normal one, for a clickable logo with a target.
    void SetLogoScale(Name name, xguiWidget* picture, bool hover);

    /// True once the logo widgets were built (at the first attach).
    bool IsBuilt() const
    {
        return m_built;
    }

    // Handler-table members; none marks its message handled.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* button);
    bool OnPointerEnter(xguiMessageHeader* header, DummyEvent* payload);
    bool OnPointerLeave(xguiMessageHeader* header, DummyEvent* payload);

  protected:
    /// The base's attaching, the logo widgets on the first one, then the panel listens to GUI messages.
    void OnAttach() override;
    void OnDetach() override;

  private:
    void BuildLogos();
    /// The logo picture that sent the message, or null.
    xguiWidget* FindLogoPicture(const xguiMessageHeader* header);

    xguiWidget* m_root = nullptr; // adopted as the root: see uiInterface
    bool m_built = false;
};
