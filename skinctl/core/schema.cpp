#include "schema.h"

#include <array>

namespace skinctl {
namespace {

using T = ValueType;

constexpr PropertySpec picture(std::string_view name) { return {name, T::PictureSet, 1, 0, 0}; }
constexpr PropertySpec state(std::string_view name) { return {name, T::PictureSet, 1, 1, 0}; }
constexpr PropertySpec scrollState(std::string_view name) { return {name, T::PictureSet, 4, 0, 0}; }
constexpr PropertySpec frame(std::string_view name) { return {name, T::PictureSet, 4, 0, 0}; }

constexpr std::array settings{
    PropertySpec{"m_bstrAuthor", T::Text},       PropertySpec{"m_bstrDescription", T::Text},
    PropertySpec{"m_bstrApplication", T::Text},  PropertySpec{"m_nHue", T::Int},
    PropertySpec{"m_BackColor", T::ByteTriple},  PropertySpec{"m_ForeColor", T::ByteTriple},
    PropertySpec{"m_PanelColor", T::ByteTriple}, PropertySpec{"m_PanelTextColor", T::ByteTriple},
    PropertySpec{"m_bApplyColors", T::Switch},   PropertySpec{"m_bSkinClientArea", T::Switch},
};

constexpr std::array windowOwn{
    PropertySpec{"m_bstrCaption", T::Text},
    frame("m_ActiveFrame"),
    frame("m_InactiveFrame"),
    picture("m_Background"),
    PropertySpec{"m_MenuBar", T::PictureSet, 2, 4, 2},
    PropertySpec{"m_PopupMenu", T::PictureSet, 1, 3, 1},
    PropertySpec{"m_BackColor", T::ByteTriple},
    PropertySpec{"m_rcMargins", T::Rect},
    PropertySpec{"m_szPreview", T::Size},
    PropertySpec{"m_LogFont", T::Font},
};
constexpr std::array windowEvents{
    PropertySpec{"m_OnActivate", T::Action}, PropertySpec{"m_OnDeactivate", T::Action},
    PropertySpec{"m_OnMaximize", T::Action}, PropertySpec{"m_OnRestore", T::Action},
};
constexpr std::array pointerEvents{
    PropertySpec{"m_OnClick", T::Action},   PropertySpec{"m_OnMouseDown", T::Action},
    PropertySpec{"m_OnMouseUp", T::Action}, PropertySpec{"m_OnMouseIn", T::Action},
    PropertySpec{"m_OnMouseOut", T::Action},
};
constexpr std::array staticOwn{
    PropertySpec{"m_Type", T::Int},     PropertySpec{"m_bstrCaption", T::Text}, state("m_Normal"),
    PropertySpec{"m_BackColor", T::Colour}, PropertySpec{"m_LogFont", T::Font},
};
constexpr std::array buttonOwn{
    PropertySpec{"m_Type", T::Int}, PropertySpec{"m_bstrCaption", T::Text}, PropertySpec{"m_LogFont", T::Font},
    state("m_Normal"),  state("m_Focused"), state("m_Pressed"),
    state("m_Disabled"), state("m_Default"), state("m_Highlighted"),
};
constexpr std::array toggleOwn{
    PropertySpec{"m_Type", T::Int},   PropertySpec{"m_bstrCaption", T::Text}, PropertySpec{"m_LogFont", T::Font},
    state("m_Normal"),               state("m_Selected"),
    state("m_GreyedNormal"),         state("m_GreyedSelected"),
    state("m_HighlightedNormal"),    state("m_HighlightedSelected"),
    state("m_Disabled"),
};
constexpr std::array scrollBarOwn{
    PropertySpec{"m_Type", T::Int},
    scrollState("m_Normal"), scrollState("m_Highlighted"), scrollState("m_Pressed"), scrollState("m_Disabled"),
    PropertySpec{"m_nMin", T::Int},  PropertySpec{"m_nMax", T::Int}, PropertySpec{"m_nPage", T::Int},
    PropertySpec{"m_nLine", T::Int}, PropertySpec{"m_nPos", T::Int},
};
constexpr std::array tabOwn{
    PropertySpec{"m_LogFont", T::Font},
    state("m_Disabled"), state("m_Normal"), state("m_Pressed"), state("m_Focused"), state("m_Highlighted"),
    picture("m_Frame"),
};
constexpr std::array frameOwn{
    PropertySpec{"m_bstrCaption", T::Text}, PropertySpec{"m_LogFont", T::Font},
    picture("m_Frame"), state("m_Caption"),
};
constexpr std::array miscOwn{
    picture("m_Frame"),           picture("m_MDIClient"),       picture("m_Toolbar"),
    picture("m_ToolbarNormal"),   picture("m_ToolbarPressed"),  picture("m_ToolbarHighlighted"),
    picture("m_ToolbarDisabled"), picture("m_StatusBar"),       picture("m_StatusBarItem"),
};
constexpr std::array common{
    PropertySpec{"m_Anchors", T::Rect},      PropertySpec{"m_Offset", T::Rect},
    PropertySpec{"m_rcVisual", T::Rect},     PropertySpec{"m_bVisible", T::Int},
    PropertySpec{"m_eBlendMode", T::Int},    PropertySpec{"m_szMin", T::Size},
    PropertySpec{"m_szMax", T::Size},        PropertySpec{"m_bAffectRegion", T::Int},
    PropertySpec{"m_bstrTooltip", T::Text},  PropertySpec{"m_bstrName", T::Text},
    PropertySpec{"m_bstrTag", T::Text},
};

struct KindInfo {
    Kind kind;
    std::string_view name;
    Schema own;
    Schema events;
};
constexpr std::array kinds{
    KindInfo{Kind::Window, "window", windowOwn, windowEvents},
    KindInfo{Kind::Static, "static", staticOwn, pointerEvents},
    KindInfo{Kind::Button, "button", buttonOwn, pointerEvents},
    KindInfo{Kind::Toggle, "toggle", toggleOwn, {}},
    KindInfo{Kind::ScrollBar, "scrollbar", scrollBarOwn, {}},
    KindInfo{Kind::Tab, "tab", tabOwn, {}},
    KindInfo{Kind::Frame, "frame", frameOwn, {}},
    KindInfo{Kind::Misc, "misc", miscOwn, {}},
};

const KindInfo* info(Kind kind)
{
    for (const auto& k : kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

} // namespace

Schema settingsSchema() { return settings; }
Schema ownSchema(Kind kind) { const auto* k = info(kind); return k ? k->own : Schema{}; }
Schema eventSchema(Kind kind) { const auto* k = info(kind); return k ? k->events : Schema{}; }
Schema commonSchema() { return common; }

std::string_view kindName(Kind kind) { const auto* k = info(kind); return k ? k->name : std::string_view{}; }

std::optional<Kind> kindFromName(std::string_view name)
{
    for (const auto& k : kinds)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

std::optional<Kind> kindFromTag(std::int32_t tag)
{
    if (tag < 1 || tag > 8) return std::nullopt;
    return Kind(tag);
}

} // namespace skinctl
