// A window's design as data: its settings and a table of controls. Places and sizes are in
// twips from the top-left corner of the client area.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int twipsPerPixel = 15;

enum class ControlKind { TextBox, PushButton, Outside };

struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A font as a design stores it.
struct StoredFont {
    std::u16string face;
    double pointSize = 8.25;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int charset = 0;
};

// Size in HIMETRIC (hundredths of a millimetre).
struct Extent {
    int width = 0;
    int height = 0;
};

// What an outside control restores when it is created.
struct StoredState {
    std::u16string caption;
    std::optional<StoredFont> font;
    std::optional<Extent> extent;
    std::u16string dataResource; // the stored resource with the control's bytes; may be absent
};

struct ControlDesign {
    std::u16string name;
    ControlKind kind = ControlKind::TextBox;
    std::u16string caption;
    std::optional<Placement> place; // none for objects that are not drawn
    std::optional<int> tabIndex;
    std::u16string className; // outside controls only, such as "skinctl.SkinLabel"
    // A label's entry: the control it captions, which then takes the label's caption as its
    // accessible name, as a screen reader expects of a labelled box.
    std::u16string labelFor;
    std::u16string description; // the accessible description; may be absent
    StoredState stored; // outside controls only
};

struct WindowDesign {
    std::u16string name;
    std::u16string caption;
    int clientWidth = 0; // twips
    int clientHeight = 0;
    std::u16string iconResource; // the stored resource with the window's icon; may be absent
};

struct DesignTable {
    WindowDesign window;
    std::vector<ControlDesign> controls; // in stored order
};

} // namespace platform
