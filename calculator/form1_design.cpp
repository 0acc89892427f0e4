/*
 * Builds the table that describes the calculator window: the window's own settings, then one
 * record per control. plain fills the fields ordinary controls need, skinLabel extends such a
 * record with what a skinned label also stores, and form1Design lists the results and adds the
 * skin itself at the end. Each call returns a fresh table by value. The names tie the table to
 * other code: labels point to Text1, Text2 and Text3, and bindCommands uses the names of the
 * buttons, so a rename has to be made in both places.
 */
#include "calculator/form1_design.h"

namespace calculator {
namespace {

using platform::ControlDesign;
using platform::ControlKind;

// The name is widened one char at a time without any decoding, which is right only for ASCII
// names. Fields not set here keep the defaults of ControlDesign.
ControlDesign plain(const char* name, ControlKind kind, const char16_t* caption,
                    platform::Placement place, int tabIndex, const char16_t* description = u"")
{
    ControlDesign control;
    control.name = std::u16string(name, name + std::char_traits<char>::length(name));
    control.kind = kind;
    control.caption = caption;
    control.place = place;
    control.tabIndex = tabIndex;
    control.description = description;
    return control;
}

// Point size and extent vary from label to label; the rest of the stored font is the same for all
// of them.
ControlDesign skinLabel(const char* name, const char16_t* caption, platform::Placement place,
                        int tabIndex, double pointSize, platform::Extent extent,
                        const char* labelFor = "")
{
    ControlDesign control = plain(name, ControlKind::Outside, caption, place, tabIndex);
    control.labelFor = std::u16string(labelFor, labelFor + std::char_traits<char>::length(labelFor));
    control.className = u"skinctl.SkinLabel";
    // Copied from the control just built, so the stored caption cannot differ from the visible
    // one.
    control.stored.caption = control.caption;
    control.stored.font = platform::StoredFont{u"MS Sans Serif", pointSize, 400,
                                               false, false, false, 178};
    control.stored.extent = extent;
    return control;
}

} // namespace

platform::DesignTable form1Design()
{
    platform::DesignTable design;
    design.window.name = u"Form1";
    design.window.caption = u"الحاسبة الزهلوفية";
    // The window and the placements below use the same unit. SkinLabel6 ends at 2160 + 2775 = 4935
    // across and 5160 + 255 = 5415 down, so it just fits; a smaller window would cut it off.
    design.window.clientWidth = 4965;
    design.window.clientHeight = 5490;
    design.window.iconResource = u"assets/icon.bmp";

    constexpr auto box = ControlKind::TextBox;
    constexpr auto button = ControlKind::PushButton;
    // Stored order, the reverse of the tab indices.
    design.controls = {
        skinLabel("SkinLabel6", u"برمجة فريق الزهلوفية", {2160, 5160, 2775, 255}, 14, 8.25,
                  {4895, 450}),
        skinLabel("SkinLabel5", u"team@example.org", {240, 5160, 1815, 255}, 13, 8.25,
                  {3201, 450}),
        plain("Command6", button, u"خروج", {840, 4440, 1335, 495}, 12,
              u"يغلق الحاسبة"),
        plain("Command5", button, u"مسح", {2880, 4440, 1335, 495}, 11,
              u"يمسح العددين والنتيجة"),
        skinLabel("SkinLabel4", u"النتيجة", {1320, 3360, 495, 255}, 10, 8.25, {873, 450},
                  "Text3"),
        skinLabel("SkinLabel3", u"العدد الثاني", {1080, 2040, 855, 255}, 9, 8.25, {1508, 450},
                  "Text2"),
        skinLabel("SkinLabel2", u"العدد الأول", {1200, 1080, 735, 255}, 8, 8.25, {1296, 450},
                  "Text1"),
        plain("Text3", box, u"", {840, 3720, 1335, 375}, 7),
        plain("Command4", button, u"قسمة", {2880, 3600, 1335, 495}, 6,
              u"النتيجة هي العدد الأول مقسومًا على العدد الثاني"),
        skinLabel("SkinLabel1", u"بسم الله الرحمن الرحيم", {1560, 240, 2055, 495}, 5, 13.5,
                  {3625, 873}),
        plain("Text2", box, u"", {840, 2400, 1335, 375}, 4),
        plain("Text1", box, u"", {840, 1440, 1335, 375}, 3),
        plain("Command3", button, u"ضرب", {2880, 2760, 1335, 495}, 2,
              u"النتيجة هي العدد الأول مضروبًا في العدد الثاني"),
        plain("Command2", button, u"طرح", {2880, 1920, 1335, 495}, 1,
              u"النتيجة هي العدد الأول ناقص العدد الثاني"),
        plain("Command1", button, u"جمع", {2880, 1080, 1335, 495}, 0,
              u"النتيجة هي العدد الأول زائد العدد الثاني"),
    };
    // The skin has no caption, place or tab index to give, so it does not go through plain and
    // keeps the defaults for them. It names the resource that holds its data instead.
    ControlDesign skin;
    skin.name = u"Skin1";
    skin.kind = ControlKind::Outside;
    skin.className = u"skinctl.Skin";
    skin.stored.dataResource = u"skin/Skin1.skin";
    design.controls.push_back(skin);
    return design;
}

} // namespace calculator
