// Drives a skin the reader accepts through layout and composition: the whole window, a
// push button and the preview at a window size, scale and state decoded from the input.
//   bytes 0-1 width, 2-3 height (each 1..400), 4 scale, 5 frame state, 6 button state,
//   7 the point for the title-bar hit test; the rest is the skin stream.
// What it checks beyond the sanitizers: every buffer has the size its scale gives, the kept
// window is the one composed again from a fresh skin, and text runs lie in the buffer's grid.
#include "skinctl/compose/preview.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/window_frame.h"
#include "skinctl/core/stream.h"

#include <array>
#include <cstddef>
#include <cstdint>

using namespace skinctl::compose;

namespace {

constexpr std::size_t header = 8;
constexpr std::array<Scale, 8> scales{{{1, 1}, {5, 4}, {3, 2}, {7, 4}, {2, 1}, {9, 4}, {120, 96}, {144, 96}}};

void check(bool ok)
{
    if (!ok) __builtin_trap();
}

void checkSized(const PixelBuffer& b, skinctl::Size layout, Scale scale)
{
    const skinctl::Size d = scale.device(layout);
    check(b.width == d.width && b.height == d.height && b.pixels.size() == std::size_t(d.width) * std::size_t(d.height));
}

void checkRuns(const Composition& c)
{
    for (const TextRun& run : c.text) check(run.box == c.pixels.scale.device(run.layoutBox) && !run.text.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < header) return 0;
    const skinctl::Size window{1 + (data[0] | data[1] << 8) % 400, 1 + (data[2] | data[3] << 8) % 400};
    const Scale scale = scales[data[4] % scales.size()];
    const std::uint8_t s = data[5], b = data[6];
    auto model = skinctl::readSkinInPlace(std::span(data + header, size - header));
    if (!model) return 0;

    const PreparedSkin skin(*model);
    if (const skinctl::Element* form = windowElement(*model)) {
        const WindowFrame frame(skin, *form);
        const auto buttons = frame.titleButtons(window);
        FrameState state;
        state.active = (s & 1) == 0;
        if (!buttons.empty() && (s & 2)) state.hovered = buttons[(s >> 4) % buttons.size()].type;
        if (!buttons.empty() && (s & 4)) state.pressed = buttons[(s >> 6) % buttons.size()].type;
        const FrameRequest request{window, scale, state, u"\u0627\u0644\u062d\u0627\u0633\u0628\u0629", {}};
        const auto first = frame.compose(request);
        checkSized(first.composition->pixels, window, scale);
        checkRuns(*first.composition);
        const PixelBuffer kept = first.composition->pixels;
        const std::size_t runs = first.composition->text.size();
        check(!frame.compose(request).fresh);
        const PreparedSkin fresh(*model);
        check(WindowFrame(fresh, *form).compose(request).composition->pixels == kept);
        // The same window in pieces makes the same pixels, whatever the skin's margins,
        // decorations and ground.
        const WindowFrame::Pieces& pieces = *frame.composePieces(request).pieces;
        check(WindowFrame::cutOut(pieces, skinctl::Rect{0, 0, kept.width, kept.height}) == kept);
        check(pieces.text.size() == runs);

        const std::int32_t x = (data[7] & 15) * window.width / 16, y = (data[7] >> 4) * 30 / 16;
        if (const auto hit = frame.titleButtonAt(window, x, y)) {
            bool listed = false;
            for (const auto& button : buttons) listed |= button.type == *hit;
            check(listed);
        }
    }
    if (const skinctl::Element* style = skin.element(u"Button")) {
        const ButtonState state{(b & 1) == 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0, (b & 16) != 0};
        const skinctl::Size box{1 + window.width / 4, 1 + window.height / 8};
        const Composition button = composeButton(skin, *style, box, scale, state, u"\u062c\u0645\u0639", {});
        checkSized(button.pixels, box, scale);
        checkRuns(button);
    }
    const Composition preview = composePreview(skin, window, scale);
    checkSized(preview.pixels, window, scale);
    checkRuns(preview);
    return 0;
}
