// The script dialogs: "ScriptWidget" (a view of any widget), "ScriptDialog" (a window of the dialog registry, whose
// OnShow and OnClose script classes override) and the result tables "ModalResult" and "modalResult".
#include "core/Box2.h"
#include "game/scriptapi/GameScriptModules.h"
#include "game/scriptapi/LuaDialog.h"
#include "game/scriptapi/SceneBinding.h"
#include "gui/xguiWidget.h"
#include "gui/xguiWindowWidget.h"
#include "script/LuaBindingSupport.h"

#include <array>
#include <cstdint>
#include <string>

namespace LuaDialog
{

// The script side of a "ScriptDialog": the window's showing and hiding call the script object's "OnShow" and
// "OnClose" (its own functions, its class's, else the empty defaults). A failing script method is logged by the
// contained call and the dialog goes on. Made by the script constructor only.
class DialogWrapper : public Dialog, public luabind::wrap_base
{
  public:
    DialogWrapper() = default;
    /// A string or a Name; any other value names no dialog type.
    explicit DialogWrapper(const luabind::object& name) : Dialog(SceneBinding::ScriptValueToName(name))
    {
    }

    void OnShow(bool modal) override
    {
        LuaBinding::CallMethod(*this, "OnShow", modal);
    }
    void OnClose(bool modal, int32_t result) override
    {
        LuaBinding::CallMethod(*this, "OnClose", modal, result);
    }

    // The bound defaults, for script classes that do not define the methods.
    static void DefaultOnShow(Dialog& self, bool modal)
    {
        self.Dialog::OnShow(modal);
    }
    static void DefaultOnClose(Dialog& self, bool modal, int32_t result)
    {
        self.Dialog::OnClose(modal, result);
    }
};

} // namespace LuaDialog

namespace
{

using LuaDialog::Dialog;
using LuaDialog::DialogWrapper;
using WidgetRef = LuaBinding::ObjectRef<xguiWidget>;

// ScriptWidget -----------------------------------------------------------------------------------------------------

WidgetRef FindChild(xguiWidget& widget, const luabind::object& name)
{
    const Name childName = SceneBinding::ScriptValueToName(name);
    return LuaBinding::Borrow(childName.Empty() ? nullptr : widget.FindChild(childName));
}

Box2<float> ScreenRect(xguiWidget& widget)
{
    return widget.GetScreenRect();
}

Box2<float> ClientRect(const xguiWidget& widget)
{
    const Vector2<float> size = widget.GetSize();
    Box2<float> rect(0.0f, 0.0f, size.x, size.y);
    widget.GetPadding().Deflate(rect);
    return rect;
}

// ScriptDialog -----------------------------------------------------------------------------------------------------

WidgetRef WindowOf(const Dialog& dialog)
{
    return LuaBinding::Borrow<xguiWidget>(dialog.GetWindow());
}

bool SetText(Dialog& dialog, const std::string& text)
{
    return dialog.SetText(text);
}

bool SetLocalizedText(Dialog& dialog, const std::string& key, const std::string& table)
{
    return dialog.SetLocalizedText(key, table);
}

/// A global table of the window results under the five names, in the order none, yes, ok, no, cancel.
void SetResultTable(lua_State* state, const char* table, const std::array<const char*, 5>& names)
{
    const std::array<int32_t, 5> results = {xguiWindowWidget::ResultNone, xguiWindowWidget::ResultYes,
                                            xguiWindowWidget::ResultOk, xguiWindowWidget::ResultNo,
                                            xguiWindowWidget::ResultCancel};
    luabind::object values = luabind::newtable(state);
    for (size_t i = 0; i < names.size(); ++i)
        values[names[i]] = results[i];
    luabind::globals(state)[table] = values;
}

} // namespace

namespace GameScriptModules
{

void RegisterDialogScriptApi(lua_State* state)
{
    luabind::module(state)[luabind::class_<xguiWidget, WidgetRef>("ScriptWidget")
                               .def("FindChild", &FindChild)
                               .property("screen_rect", &ScreenRect)
                               .property("client_rect", &ClientRect),
                           luabind::class_<Dialog, DialogWrapper, LuaBinding::ObjectRef<Dialog>>("ScriptDialog")
                               .def(luabind::constructor<>())
                               .def(luabind::constructor<const luabind::object&>())
                               .def("Show", &Dialog::Show)
                               .def("ShowModal", &Dialog::ShowModal)
                               .def("Hide", &Dialog::Hide)
                               .def("Close", &Dialog::Close)
                               .def("SetText", &SetText)
                               .def("SetText", &SetLocalizedText)
                               .def("SetLocalizedText", &SetLocalizedText)
                               .def("OnShow", &Dialog::OnShow, &DialogWrapper::DefaultOnShow)
                               .def("OnClose", &Dialog::OnClose, &DialogWrapper::DefaultOnClose)
                               .property("valid", &Dialog::IsValid)
                               .property("window", &WindowOf)
                               .property("widget", &WindowOf)];
    LuaBinding::GuardConstructors<Dialog>(state);
    SetResultTable(state, "ModalResult", {"NONE", "YES", "OK", "NO", "CANCEL"});
    SetResultTable(state, "modalResult", {"none", "yes", "ok", "no", "cancel"});
}

} // namespace GameScriptModules
