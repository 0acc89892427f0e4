/*
 * Tables of the properties each kind of element carries, with their order, types and bounds, and
 * the look-ups over them. Questions about a kind go through the kinds table, and a kind without a
 * row gives an empty schema or name instead of an error. rangeProblem is the check that applies an
 * entry's bounds to a value.
 */
#include "schema.h"

#include <array>

namespace skinctl {
namespace {

using T = ValueType;

// The three numbers count pictures, text styles and colours, in the order of PictureSet's members.
constexpr PropertySpec picture(std::string_view name) { return {name, T::PictureSet, 1, 0, 0}; }
// One picture with one text style, which is what textOf reads.
constexpr PropertySpec state(std::string_view name) { return {name, T::PictureSet, 1, 1, 0}; }
// Four pictures and no text style, the same counts as a frame.
constexpr PropertySpec scrollState(std::string_view name) { return {name, T::PictureSet, 4, 0, 0}; }
constexpr PropertySpec frame(std::string_view name) { return {name, T::PictureSet, 4, 0, 0}; }

// Bounds of the geometry. A preview larger than 4096 pixels a side is no preview; window
// sizes and offsets stay within the 16-bit coordinates window systems place windows in,
// so that laying out eight nested levels cannot overflow 32 bits.
constexpr std::int32_t maxPreviewSide = 4096;
constexpr std::int32_t maxWindowCoordinate = 32767;
// Both limits are inclusive and apply to each number of a Rect or Size alike. With `ordered`,
// right and bottom may not lie before left and top.
constexpr PropertySpec bounded(std::string_view name, ValueType type, std::int32_t least, std::int32_t most,
                               bool ordered = false)
{
    return {.name = name, .type = type, .least = least, .most = most, .ordered = ordered};
}

constexpr std::array settings{
    PropertySpec{"m_bstrAuthor", T::Text},       PropertySpec{"m_bstrDescription", T::Text},
    PropertySpec{"m_bstrApplication", T::Text},  PropertySpec{"m_nHue", T::Int},
    PropertySpec{"m_BackColor", T::ByteTriple},  PropertySpec{"m_ForeColor", T::ByteTriple},
    PropertySpec{"m_PanelColor", T::ByteTriple}, PropertySpec{"m_PanelTextColor", T::ByteTriple},
    PropertySpec{"m_bApplyColors", T::Switch},   PropertySpec{"m_bSkinClientArea", T::Switch},
};

// The order of entries is the order of the values in the stream, so moving or inserting one
// changes how stored skins are laid out; this holds for the other tables too. m_PopupMenu's 1, 3,
// 1 are the menu's ground, its three text styles and its selection colour.
constexpr std::array windowOwn{
    PropertySpec{"m_bstrCaption", T::Text},
    frame("m_ActiveFrame"),
    frame("m_InactiveFrame"),
    picture("m_Background"),
    PropertySpec{"m_MenuBar", T::PictureSet, 2, 4, 2},
    PropertySpec{"m_PopupMenu", T::PictureSet, 1, 3, 1},
    PropertySpec{"m_BackColor", T::ByteTriple},
    bounded("m_rcMargins", T::Rect, 0, maxPreviewSide),
    bounded("m_szPreview", T::Size, 1, maxPreviewSide),
    PropertySpec{"m_LogFont", T::Font},
};
constexpr std::array windowEvents{
    PropertySpec{"m_OnActivate", T::Action}, PropertySpec{"m_OnDeactivate", T::Action},
    PropertySpec{"m_OnMaximize", T::Action}, PropertySpec{"m_OnRestore", T::Action},
};
// Shared by statics and buttons, so a change here alters both.
constexpr std::array pointerEvents{
    PropertySpec{"m_OnClick", T::Action},   PropertySpec{"m_OnMouseDown", T::Action},
    PropertySpec{"m_OnMouseUp", T::Action}, PropertySpec{"m_OnMouseIn", T::Action},
    PropertySpec{"m_OnMouseOut", T::Action},
};
constexpr std::array staticOwn{
    PropertySpec{"m_Type", T::Int},     PropertySpec{"m_bstrCaption", T::Text}, state("m_Normal"),
    PropertySpec{"m_BackColor", T::Colour}, PropertySpec{"m_LogFont", T::Font},
};
// Each of the six states brings its own picture and text style.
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
// Its states hold four pictures each and no text style, so textOf gives nullptr for them.
constexpr std::array scrollBarOwn{
    PropertySpec{"m_Type", T::Int},
    scrollState("m_Normal"), scrollState("m_Highlighted"), scrollState("m_Pressed"), scrollState("m_Disabled"),
    PropertySpec{"m_nMin", T::Int},  PropertySpec{"m_nMax", T::Int}, PropertySpec{"m_nPage", T::Int},
    PropertySpec{"m_nLine", T::Int}, PropertySpec{"m_nPos", T::Int},
};
// The states come in a different order from the button's, disabled first. Bringing the two into
// line would change the stored order.
constexpr std::array tabOwn{
    PropertySpec{"m_LogFont", T::Font},
    state("m_Disabled"), state("m_Normal"), state("m_Pressed"), state("m_Focused"), state("m_Highlighted"),
    picture("m_Frame"),
};
// m_Frame is a single picture here, unlike the window's four-picture frames; the text style comes
// from m_Caption.
constexpr std::array frameOwn{
    PropertySpec{"m_bstrCaption", T::Text}, PropertySpec{"m_LogFont", T::Font},
    picture("m_Frame"), state("m_Caption"),
};
constexpr std::array miscOwn{
    picture("m_Frame"),           picture("m_MDIClient"),       picture("m_Toolbar"),
    picture("m_ToolbarNormal"),   picture("m_ToolbarPressed"),  picture("m_ToolbarHighlighted"),
    picture("m_ToolbarDisabled"), picture("m_StatusBar"),       picture("m_StatusBarItem"),
};
// Only m_rcVisual is ordered. Anchors and offsets are combined before they form a rectangle, so a
// right offset below the left one is normal: anchors 0 and 100 with offsets 5 and -5 in a parent
// 200 wide give 5 to 195.
constexpr std::array common{
    // Anchors are percentages of the parent; m_rcVisual places the element in the preview.
    bounded("m_Anchors", T::Rect, 0, 100),
    bounded("m_Offset", T::Rect, -maxWindowCoordinate, maxWindowCoordinate),
    bounded("m_rcVisual", T::Rect, -maxPreviewSide, maxPreviewSide, true),
    PropertySpec{"m_bVisible", T::Int},
    PropertySpec{"m_eBlendMode", T::Int},
    bounded("m_szMin", T::Size, 0, maxWindowCoordinate), // 0: no limit
    bounded("m_szMax", T::Size, 0, maxWindowCoordinate),
    PropertySpec{"m_bAffectRegion", T::Int},
    PropertySpec{"m_bstrTooltip", T::Text},  PropertySpec{"m_bstrName", T::Text},
    PropertySpec{"m_bstrTag", T::Text},
};

// One row ties a kind to its readable name and its two tables.
struct KindInfo {
    Kind kind;
    std::string_view name;
    Schema own;
    Schema events;
};
// An empty last entry means the kind has no events. A new kind needs a row here and a higher upper
// limit in kindFromTag.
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

// nullptr for a Kind value without a row; the callers below turn that into an empty result.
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

// The match is exact, including case.
std::optional<Kind> kindFromName(std::string_view name)
{
    for (const auto& k : kinds)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

// Returns nothing when the value is acceptable, otherwise a phrase for a message. The phrase
// leaves out the property's name, so the caller has to add it.
std::optional<std::string> rangeProblem(const PropertySpec& spec, const Value& value)
{
    const auto outside = [&](std::int32_t v) { return v < spec.least || v > spec.most; };
    // Strings only on the way out: the reader asks this of every property.
    const auto range = [&] { return std::to_string(spec.least) + " to " + std::to_string(spec.most); };
    if (const Size* s = std::get_if<Size>(&value)) {
        // For m_szPreview, 0 x 50 gives "size 0 x 50 outside 1 to 4096 a side".
        if (outside(s->width) || outside(s->height))
            return "size " + std::to_string(s->width) + " x " + std::to_string(s->height) + " outside " + range() +
                   " a side";
    } else if (const Rect* r = std::get_if<Rect>(&value)) {
        const bool beyond = outside(r->left) || outside(r->top) || outside(r->right) || outside(r->bottom);
        // Equal edges pass, so an empty rectangle is not inverted.
        const bool inverted = spec.ordered && (r->right < r->left || r->bottom < r->top);
        if (!beyond && !inverted) return std::nullopt;
        const std::string shown = "rectangle [" + std::to_string(r->left) + ", " + std::to_string(r->top) + ", " +
                                  std::to_string(r->right) + ", " + std::to_string(r->bottom) + "]";
        // An edge out of bounds is reported ahead of inversion when both apply. With `ordered`,
        // [10, 0, 5, 20] inside the bounds gives "is inverted".
        return beyond ? shown + " has an edge outside " + range() : shown + " is inverted";
    }
    // Reached by a size within its bounds and by the types that are not range-checked, such as
    // texts and plain integers.
    return std::nullopt;
}

std::optional<Kind> kindFromTag(std::int32_t tag)
{
    // The cast below would accept any integer, so the tag is checked first; 1 and 8 are Window and
    // Misc, the ends of Kind.
    if (tag < 1 || tag > 8) return std::nullopt;
    return Kind(tag);
}

} // namespace skinctl
