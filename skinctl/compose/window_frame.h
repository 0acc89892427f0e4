// The skinned window: its frame, the decorations of "Form" and the tiled client area, as
// one composition per window size, scale and state.
//
// The side borders run the window's full height; the top and bottom borders run between
// them, so the title capsule starts at the left margin, as it does in the skin's template.
// The children of "Form" are then placed in the whole window rectangle and drawn over the
// borders in their stored order.
#pragma once

#include "prepared_skin.h"
#include "text_run.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace skinctl::compose {

// The m_Type of the static that marks where the window's caption goes.
inline constexpr std::int32_t captionPlaceType = -1000;

// A decoration of the window at its place (layout pixels) for one window size.
struct Decoration {
    const Element* element = nullptr;
    Rect place;
    std::int32_t type = 0; // m_Type
};

// The skin names only a normal picture for title-bar buttons: hovering lightens it and
// pressing darkens it, so the pointer and the click are both visible. A button the window
// does not offer shows the skin's disabled picture, or else its normal one greyed.
enum class TitleButtonLook { Normal, Hovered, Pressed, Disabled };

// Which title-bar button, by m_Type, the pointer is over or holds down, which the window
// does not offer, and whether the window is active. An inactive window uses
// m_InactiveFrame where the skin gives it and keeps the active frame where it does not.
struct FrameState {
    std::optional<std::int32_t> hovered{}, pressed{};
    bool active = true;
    std::vector<std::int32_t> unavailable{};
    friend bool operator==(const FrameState&, const FrameState&) = default;
};

// Everything a composed window depends on.
struct FrameRequest {
    Size window;  // layout pixels
    Scale scale;
    FrameState state;
    Text caption; // empty: no caption run
    FontRequest font;
    friend bool operator==(const FrameRequest&, const FrameRequest&) = default;
};

class WindowFrame {
public:
    // `form` is the skin's window element; both must outlive the frame.
    WindowFrame(const PreparedSkin& skin, const Element& form);

    const Edges& margins() const { return margins_; }
    Rect clientRect(Size window) const;
    // Every decoration, children before their own children, in drawing order.
    std::vector<Decoration> decorations(Size window) const;
    // The title-bar buttons; their places are also where they take the pointer.
    std::vector<Decoration> titleButtons(Size window) const;
    // The title-bar button (its m_Type) at a layout point, or none.
    std::optional<std::int32_t> titleButtonAt(Size window, std::int32_t x, std::int32_t y) const;
    // Where the caption goes; empty when the skin marks no place for it.
    Rect captionPlace(Size window) const;

    // The whole window: the tiled client area (when the skin skins it), borders,
    // decorations, and the caption as a text run. Composed once per request and kept, so
    // a repaint of an unchanged window copies one buffer. `fresh` says the pixels are new,
    // so a backend that draws the text into them does so once. Valid until the next call.
    struct Composed {
        Composition* composition;
        bool fresh;
    };
    Composed compose(const FrameRequest& request) const;
    // Drops the kept composition, so the next compose() makes it anew.
    void forget() const { keptRequest_.reset(); keptPiecesRequest_.reset(); }

    // The same window in pieces, for a face that keeps its frame between paints without
    // keeping a copy of the whole window: the borders with their decorations, each a buffer
    // at its place, and for the client area one band of its tiled ground, a whole number of
    // tile periods high, that repeats from the client area's top to its bottom. Drawn
    // together they are compose()'s pixels exactly. Where the client area is not tiled or a
    // decoration reaches into it, the one piece is the whole window and there is no band.
    struct Pieces {
        std::vector<PixelBuffer> borders;
        PixelBuffer band;
        Rect ground; // device pixels the band repeats down, starting at its own top
        std::vector<TextRun> text;

        // Every copy the window is made of, as each face lays them: each border once, then
        // the band down the ground, its last copy cut at the ground's bottom.
        // `lay(piece, rows, top)` puts the piece's first `rows` rows at window row `top`.
        template <class Lay> void eachCopy(Lay&& lay) const
        {
            for (const PixelBuffer& piece : borders) lay(piece, piece.height, piece.top);
            for (std::int32_t y = ground.top; !band.empty() && y < ground.bottom; y += band.height)
                lay(band, std::min(band.height, ground.bottom - y), y);
        }
    };
    struct ComposedPieces {
        Pieces* pieces;
        bool fresh;
    };
    ComposedPieces composePieces(const FrameRequest& request) const;
    // The device rectangle `part` of the window the pieces make, as one buffer of its own
    // (the ground a control is drawn on, say); what lies outside the window is transparent.
    static PixelBuffer cutOut(const Pieces& pieces, const Rect& part);

    // The parts compose() is made of, for a caller's own buffer: borders, decorations and
    // the caption run (added to `text`); and the tiled client area.
    void paint(PixelBuffer& target, std::vector<TextRun>& text, Size window, const Text& caption,
               const FontRequest& font, FrameState state = {}) const;
    void paintBackground(PixelBuffer& target, const Rect& client) const;
    void paintTitleButton(PixelBuffer& target, const Decoration& button, TitleButtonLook look) const;

private:
    const PreparedSkin& skin_;
    const Element& form_;
    Edges margins_;
    const PixelBuffer* background_ = nullptr;
    bool skinsClientArea_ = true;
    mutable std::optional<FrameRequest> keptRequest_;
    mutable Composition kept_;
    mutable std::optional<FrameRequest> keptPiecesRequest_;
    mutable Pieces keptPieces_;
    void place(const Element& element, const Rect& parent, std::vector<Decoration>& out) const;
};

// The skin's window element ("Form" by name, else the first of window kind), or nullptr.
const Element* windowElement(const SkinModel& model);

} // namespace skinctl::compose
