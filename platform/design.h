// A window's design as data: its settings and a table of controls. Places and sizes are in
// twips from the top-left corner of the client area.
#pragma once

#include <QString>
#include <optional>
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
    QString face;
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
    QString caption;
    std::optional<StoredFont> font;
    std::optional<Extent> extent;
    QString dataResource; // a Qt resource with the control's stored bytes; may be absent
};

struct ControlDesign {
    QString name;
    ControlKind kind = ControlKind::TextBox;
    QString caption;
    std::optional<Placement> place; // none for objects that are not drawn
    std::optional<int> tabIndex;
    QString className; // outside controls only, such as "skinctl.SkinLabel"
    // A label's entry: the control it captions, which then takes the label's caption as its
    // accessible name, as a screen reader expects of a labelled box.
    QString labelFor;
    QString description; // the accessible description; may be absent
    StoredState stored; // outside controls only
};

struct WindowDesign {
    QString name;
    QString caption;
    int clientWidth = 0; // twips
    int clientHeight = 0;
    QString iconResource; // may be absent until the icon is built in
};

struct DesignTable {
    WindowDesign window;
    std::vector<ControlDesign> controls; // in stored order
};

} // namespace platform
