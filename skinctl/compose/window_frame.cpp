/*
 * Composes the skinned window's frame and answers where its parts lie. The constructor reads the
 * margins and the ground tile once; places are then worked out for a window size by decorations(),
 * whose list serves drawing and hit-testing alike, so the two agree. compose() paints ground,
 * borders and decorations into one buffer, while composePieces() paints the same into separate
 * border buffers and a repeating band. Each keeps its latest result for an equal request, in
 * mutable members that these const methods overwrite.
 */
#include "window_frame.h"

#include "picture.h"
#include "skinctl/core/layout.h"
#include "skinctl/core/schema.h"

#include <algorithm>
#include <numeric>

namespace skinctl::compose {

const Element* windowElement(const SkinModel& model)
{
    // An element called Form that is not a window is passed over for the first one that is.
    if (const Element* form = model.element(u"Form"); form && form->kind == Kind::Window) return form;
    for (const auto& e : model.elements)
        if (e.kind == Kind::Window) return &e;
    return nullptr;
}

WindowFrame::WindowFrame(const PreparedSkin& skin, const Element& form) : skin_(skin), form_(form)
{
    if (const Rect* given = get<Rect>(form.own, "m_rcMargins")) {
        const Rect m = withinReach(*given);
        margins_ = Edges{m.left, m.top, m.right, m.bottom};
    }
    if (const Picture* tile = pictureOf(form, "m_Background")) background_ = skin.piece(*tile);
    if (const Switch* client = get<Switch>(skin.model().settings, "m_bSkinClientArea")) skinsClientArea_ = client->on;
}

WindowFrame::Composed WindowFrame::compose(const FrameRequest& request) const
{
    // One composition is kept, so alternating between two requests composes each time.
    if (keptRequest_ && *keptRequest_ == request) return {&kept_, false};
    Composition c;
    c.pixels = PixelBuffer::forLayout(request.window, request.scale);
    if (skinsClientArea_) paintBackground(c.pixels, clientRect(request.window));
    paint(c.pixels, c.text, request.window, request.caption, request.font, request.state);
    kept_ = std::move(c);
    keptRequest_ = request;
    return {&kept_, true};
}

namespace {

// The fewest device rows after which a tile `extent` layout pixels high, at `scale`, repeats
// exactly: the rows whose layout length is a whole number of tiles.
std::int64_t tilePeriod(std::int32_t extent, Scale scale)
{
    // A 10-pixel tile at 5/4 gives units 50 and gcd(50, 4) = 2, so 25 rows: exactly 20 layout
    // pixels, or two tiles. 64 bits keep the product from overflowing.
    const std::int64_t units = std::int64_t(extent) * scale.numerator;
    return units / std::gcd(units, std::int64_t(scale.denominator));
}

bool overlaps(const Rect& a, const Rect& b)
{
    // Rectangles that merely share an edge do not overlap, so a decoration may touch the client
    // area.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

WindowFrame::ComposedPieces WindowFrame::composePieces(const FrameRequest& request) const
{
    if (keptPiecesRequest_ && *keptPiecesRequest_ == request) return {&keptPieces_, false};
    keptPieces_ = {};
    // The key stays empty until the pieces are complete, so a build cut short by an exception is
    // never returned as a match.
    keptPiecesRequest_.reset();
    Pieces& p = keptPieces_;
    const Scale scale = request.scale;
    const Rect client = clientRect(request.window);
    const Rect whole{0, 0, request.window.width, request.window.height};
    const Rect clientDevice = scale.device(client);
    bool apart = skinsClientArea_ && background_ && !background_->empty() && clientDevice.width() > 0
                 && clientDevice.height() > 0;
    for (const Decoration& d : decorations(request.window))
        apart = apart && !overlaps(d.place, client);
    // A band at least this many rows high, so that a repaint copies it a few times, not
    // once per tile.
    constexpr std::int64_t fewestBandRows = 32;
    const std::int64_t period = apart ? tilePeriod(background_->height, scale) : 0;
    // Rounds 32 up to whole periods: a period of 25 gives 25 * 2 = 50 rows, one of 40 gives 40. A
    // period of 0 gives 0 rows, with max() keeping the division valid.
    const std::int64_t bandRows = period * ((fewestBandRows + period - 1) / std::max<std::int64_t>(period, 1));
    if (!apart || period <= 0 || bandRows >= clientDevice.height()) {
        // The whole window, kept once: here, not also as compose()'s.
        compose(request);
        p.borders.push_back(std::move(kept_.pixels));
        p.text = std::move(kept_.text);
        // The pixels have been moved out, so the key must go too, or compose() would return an
        // emptied composition as current.
        kept_ = {};
        keptRequest_.reset();
        keptPiecesRequest_ = request;
        return {&keptPieces_, true};
    }
    const Rect device = scale.device(whole);
    // These areas do not overlap, and the corners belong to top and bottom, unlike in paint(),
    // where the sides run the full height.
    const Rect areas[4] = {
        Rect{device.left, device.top, device.right, clientDevice.top},         // top
        Rect{device.left, clientDevice.top, clientDevice.left, clientDevice.bottom},  // left
        Rect{clientDevice.right, clientDevice.top, device.right, clientDevice.bottom}, // right
        Rect{device.left, clientDevice.bottom, device.right, device.bottom},   // bottom
    };
    std::vector<TextRun> elsewhere; // each piece makes the caption's run; the first is kept
    for (const Rect& area : areas) {
        if (area.width() <= 0 || area.height() <= 0) continue;
        PixelBuffer piece = PixelBuffer::sized(area.width(), area.height(), scale);
        piece.left = area.left;
        piece.top = area.top;
        piece.whole = Size{device.width(), device.height()};
        // paint() is given the whole frame each time, and the piece's left and top decide which
        // part lands in it. Text boxes depend on the scale and not on the piece, so the run kept
        // from the first one suits the whole window.
        paint(piece, p.text.empty() ? p.text : elsewhere, request.window, request.caption, request.font, request.state);
        p.borders.push_back(std::move(piece));
    }
    p.band = PixelBuffer::sized(clientDevice.width(), std::int32_t(bandRows), scale);
    p.band.left = clientDevice.left;
    // Starting at the client area's top puts the tile in phase, and a whole number of periods lets
    // the next copy continue it without a seam.
    p.band.top = clientDevice.top;
    p.band.whole = Size{device.width(), device.height()};
    paintBackground(p.band, client);
    p.ground = clientDevice;
    keptPiecesRequest_ = request;
    return {&keptPieces_, true};
}

PixelBuffer WindowFrame::cutOut(const Pieces& pieces, const Rect& part)
{
    // Zero margins can leave no border pieces, and the band then supplies the scale.
    const Scale scale = !pieces.borders.empty() ? pieces.borders.front().scale : pieces.band.scale;
    PixelBuffer out = PixelBuffer::sized(std::max(part.width(), 0), std::max(part.height(), 0), scale);
    out.left = part.left;
    out.top = part.top;
    pieces.eachCopy([&](const PixelBuffer& piece, std::int32_t rows, std::int32_t top) {
        // Clipped in window pixels, then shifted into each buffer's own. Rows count from this
        // copy's top, not piece.top, since the band's same rows serve every copy.
        const Rect c = clippedTo(Rect{piece.left, top, piece.left + piece.width, top + rows}, out);
        for (std::int32_t y = c.top; y < c.bottom; ++y)
            for (std::int32_t x = c.left; x < c.right; ++x)
                out.at(x - out.left, y - out.top) = piece.at(x - piece.left, y - top);
    });
    return out;
}

Rect WindowFrame::clientRect(Size window) const
{
    // Not clamped: a window 20 high with margins of 30 and 8 gives top 30 and bottom 12, so a
    // caller must allow for an inverted rectangle, as composePieces() does.
    return Rect{margins_.left, margins_.top, window.width - margins_.right, window.height - margins_.bottom};
}

void WindowFrame::place(const Element& element, const Rect& parent, std::vector<Decoration>& out) const
{
    for (const Element& child : element.children) {
        const Rect r = withinReach(skinctl::place(child, parent));
        // The pointer reaches into the form's tree, so the list is good only while the form lives
        // and its children stay put.
        out.push_back({&child, r, intOf(child, "m_Type")});
        place(child, r, out);
    }
}

std::vector<Decoration> WindowFrame::decorations(Size window) const
{
    std::vector<Decoration> out;
    place(form_, Rect{0, 0, window.width, window.height}, out);
    return out;
}

std::vector<Decoration> WindowFrame::titleButtons(Size window) const
{
    std::vector<Decoration> out;
    for (const auto& d : decorations(window))
        if (d.element->kind == Kind::Button) out.push_back(d);
    return out;
}

std::optional<std::int32_t> WindowFrame::titleButtonAt(Size window, std::int32_t x, std::int32_t y) const
{
    // The last drawn is the one on top.
    std::optional<std::int32_t> hit;
    for (const auto& b : titleButtons(window))
        if (x >= b.place.left && x < b.place.right && y >= b.place.top && y < b.place.bottom) hit = b.type;
    return hit;
}

Rect WindowFrame::captionPlace(Size window) const
{
    for (const auto& d : decorations(window))
        if (d.element->kind == Kind::Static && d.type == captionPlaceType) return d.place;
    return {};
}

void WindowFrame::paint(PixelBuffer& target, std::vector<TextRun>& text, Size window, const Text& caption,
                        const FontRequest& font, FrameState state) const
{
    const Blend blend = blendOf(form_);
    const std::int32_t w = window.width, h = window.height;
    const Edges& m = margins_;
    const Rect borders[4] = {
        Rect{0, 0, m.left, h},                       // left
        Rect{w - m.right, 0, w, h},                  // right
        Rect{m.left, 0, w - m.right, m.top},         // top
        Rect{m.left, h - m.bottom, w - m.right, h},  // bottom
    };
    // The constants index the array above, so its order must follow theirs.
    for (int side : {border::left, border::right, border::top, border::bottom}) {
        // The fallback to the active picture is made side by side, so a skin may give inactive
        // pictures for just some borders.
        const Picture* p = state.active ? nullptr : pictureOf(form_, "m_InactiveFrame", std::size_t(side));
        if (!p) p = pictureOf(form_, "m_ActiveFrame", std::size_t(side));
        if (p) drawPicture(target, skin_, *p, borders[side], blend);
    }

    for (const Decoration& d : decorations(window)) {
        if (d.element->kind == Kind::Button) {
            const bool offered = std::find(state.unavailable.begin(), state.unavailable.end(), d.type)
                                 == state.unavailable.end();
            // The order matters: a button held under the pointer is both hovered and pressed, and
            // must look pressed.
            const TitleButtonLook look = !offered                  ? TitleButtonLook::Disabled
                                         : state.pressed == d.type ? TitleButtonLook::Pressed
                                         : state.hovered == d.type ? TitleButtonLook::Hovered
                                                                   : TitleButtonLook::Normal;
            paintTitleButton(target, d, look);
        } else if (d.type == captionPlaceType) {
            if (caption.empty()) continue;
            const TextStyle* style = textOf(*d.element, "m_Normal");
            text.push_back(style ? textRun(caption, d.place, target.scale, *style, font)
                                 : textRun(caption, d.place, target.scale, navy, align::hcenter | align::vcenter, font));
        } else if (const Picture* p = pictureOf(*d.element, "m_Normal")) {
            drawPicture(target, skin_, *p, d.place, blendOf(*d.element));
        }
    }
}

void WindowFrame::paintTitleButton(PixelBuffer& target, const Decoration& button, TitleButtonLook look) const
{
    if (look == TitleButtonLook::Disabled) {
        if (const Picture* own = pictureOf(*button.element, "m_Disabled")) {
            drawPicture(target, skin_, *own, button.place, blendOf(*button.element));
            return;
        }
    }
    const Picture* p = pictureOf(*button.element, "m_Normal");
    if (!p) return;
    const Tint tint = look == TitleButtonLook::Pressed    ? Tint::Darker
                      : look == TitleButtonLook::Hovered  ? Tint::Lighter
                      : look == TitleButtonLook::Disabled ? Tint::Greyed
                                                          : Tint::None;
    drawPicture(target, skin_, *p, button.place, blendOf(*button.element), tint);
}

void WindowFrame::paintBackground(PixelBuffer& target, const Rect& client) const
{
    // Without a tile the target keeps the pixels it had.
    if (background_) tile(target, *background_, client, blendOf(form_));
}

} // namespace skinctl::compose
