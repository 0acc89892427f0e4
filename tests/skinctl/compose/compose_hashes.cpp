// Prints one FNV-1a hash per composition of a fixed set: the window at 337 x 416 and
// 198 x 157 at scales 1, 1.25, 1.5 and 2 in each frame state, the push button in each
// state, and the preview, for the synthetic skin and for a stored skin file if one is
// named. The Windows build prints the same lines as the Linux one, or the compositors
// differ. Each composition is also made a second time from a fresh prepared skin; a
// difference (a cache that changes what is drawn) ends it with status 1.
//   compose_hashes [SKIN_FILE]
#include "synthetic_skin.h"

#include "skinctl/compose/preview.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/window_frame.h"
#include "skinctl/core/stream.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

using namespace skinctl::compose;

namespace {

// Each byte is xored in before the multiplication, so the order of the bytes counts. The product
// wraps at 64 bits, as unsigned arithmetic does, and successive calls to add continue one hash.
struct Fnv1a {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void add(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
    }
    void add(std::int32_t v) { add(&v, sizeof v); } // little-endian on every target we build
};

// Covers the text runs as well as the pixels, so a change in a run's font-independent data, such
// as its boxes or colours, shows even if no pixel changes. A field added to TextRun has to be
// added here to be noticed.
std::uint64_t hashOf(const Composition& c)
{
    Fnv1a h;
    // The size goes in first, so that the same pixels arranged as 2 x 8 and as 4 x 4 give
    // different hashes.
    h.add(c.pixels.width);
    h.add(c.pixels.height);
    h.add(c.pixels.bytes(), c.pixels.pixels.size() * 4);
    for (const TextRun& run : c.text) {
        h.add(run.text.data(), run.text.size() * 2);
        for (const skinctl::Rect& r : {run.box, run.layoutBox}) {
            h.add(r.left);
            h.add(r.top);
            h.add(r.right);
            h.add(r.bottom);
        }
        h.add(run.align);
        h.add(std::int32_t(run.colour.value));
        h.add(run.effect);
        h.add(std::int32_t(run.effectColour.value));
        h.add(run.clip ? 1 : 0);
    }
    return h.value;
}

// Hovered and pressed hold a title button's type and are named only when set, as in "active
// hovered=2 pressed=2".
std::string stateName(const FrameState& s)
{
    std::string out = s.active ? "active" : "inactive";
    if (s.hovered) out += " hovered=" + std::to_string(*s.hovered);
    if (s.pressed) out += " pressed=" + std::to_string(*s.pressed);
    return out;
}

std::string stateName(const ButtonState& s)
{
    std::string out;
    // Disabled is the one name that stands for a false flag. A button neither enabled nor focused
    // gives "disabled", a focused one "disabled+focused", and one with nothing to tell "normal".
    for (const auto& [on, name] : {std::pair{!s.enabled, "disabled"}, {s.focused, "focused"}, {s.pressed, "pressed"},
                                   {s.hovered, "hovered"}, {s.isDefault, "default"}})
        if (on) out += out.empty() ? name : std::string("+") + name;
    return out.empty() ? "normal" : out;
}

// Composes with `make` on the kept skin and on a fresh one; prints the hash.
bool report(const std::string& line, const skinctl::SkinModel& model, const PreparedSkin& kept,
            const std::function<Composition(const PreparedSkin&)>& make)
{
    // The kept skin has served the earlier lines, so its caches may be filled; the fresh one
    // starts without them. `make` must therefore compose from the skin it is handed, or the
    // comparison tests nothing.
    const std::uint64_t hash = hashOf(make(kept));
    const PreparedSkin fresh(model);
    const bool same = hashOf(make(fresh)) == hash;
    // The line is printed with the kept skin's hash even when the two disagree, and marked, so the
    // list stays complete.
    std::printf("%s %016llx%s\n", line.c_str(), static_cast<unsigned long long>(hash), same ? "" : " DIFFERS");
    return same;
}

bool hashSkin(const std::string& name, const skinctl::SkinModel& model)
{
    const PreparedSkin skin(model);
    const skinctl::Element* form = windowElement(model);
    if (!form) {
        std::fprintf(stderr, "%s: no window element\n", name.c_str());
        return false;
    }
    const WindowFrame frame(skin, *form);
    // Kept as fractions: 5/4 is 1.25 and 3/2 is 1.5.
    const Scale scales[] = {{1, 1}, {5, 4}, {3, 2}, {2, 1}};
    const FontRequest font{u"Amiri", 15, 700};
    bool ok = true;
    for (const skinctl::Size size : {skinctl::Size{337, 416}, skinctl::Size{198, 157}}) {
        // Two states without a button, then three for each title button found at this size. With
        // three buttons that is 2 + 3 * 3 = 11 states, or 44 lines over the four scales.
        std::vector<FrameState> states{{}, {.active = false}};
        for (const auto& button : frame.titleButtons(size)) {
            states.push_back({.hovered = button.type});
            states.push_back({.pressed = button.type});
            states.push_back({.hovered = button.type, .pressed = button.type});
        }
        for (const Scale scale : scales)
            for (const FrameState& state : states) {
                const FrameRequest request{size, scale, state, u"الحاسبة الزهلوفية", font};
                const std::string line = name + " window " + std::to_string(size.width) + "x" + std::to_string(size.height)
                                         + " @" + std::to_string(scale.numerator) + "/" + std::to_string(scale.denominator)
                                         + " " + stateName(state);
                // `&=` does not short-circuit, so one difference fails the run without stopping
                // the lines after it. The address tells which skin was handed in: the kept one
                // uses the frame shared by all the states, the fresh one gets a frame of its own.
                ok &= report(line, model, skin, [&](const PreparedSkin& s) {
                    if (&s == &skin) return *frame.compose(request).composition;
                    return *WindowFrame(s, *form).compose(request).composition;
                });
            }
    }
    // A skin without this element has no button lines and does not fail for it, unlike one without
    // a window element.
    if (const skinctl::Element* button = skin.element(u"Button")) {
        const ButtonState states[] = {{},
                                      {.focused = true},
                                      {.hovered = true},
                                      {.focused = true, .hovered = true},
                                      {.pressed = true},
                                      {.pressed = true, .hovered = true},
                                      {.isDefault = true},
                                      {.enabled = false},
                                      {.enabled = false, .focused = true}};
        for (const Scale scale : scales)
            for (const ButtonState& state : states) {
                const std::string line = name + " button 90x30 @" + std::to_string(scale.numerator) + "/"
                                         + std::to_string(scale.denominator) + " " + stateName(state);
                // The element found through the kept skin serves the fresh one too, as both are
                // prepared from the same model.
                ok &= report(line, model, skin, [&](const PreparedSkin& s) {
                    return composeButton(s, *button, {90, 30}, scale, state, u"جمع", font);
                });
            }
    }
    for (const Scale scale : scales) {
        const std::string line = name + " preview @" + std::to_string(scale.numerator) + "/" + std::to_string(scale.denominator);
        ok &= report(line, model, skin, [&](const PreparedSkin& s) { return composePreview(s, {}, scale); });
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Wrong usage ends with 2, apart from the 1 of a difference or an unreadable skin.
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [SKIN_FILE]\n", argv[0]);
        return 2;
    }
    bool ok = hashSkin("synthetic", synthetic::skin());
    if (argc == 2) {
        std::ifstream in(argv[1], std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto model = skinctl::readSkin(bytes);
        // A file that does not open leaves the stream failed and gives no bytes. An empty file
        // that opens leaves the stream good, since the buffer iterators do not set its state, and
        // is judged by readSkin's answer instead.
        if (!in.good() && bytes.empty()) {
            std::fprintf(stderr, "%s: cannot read\n", argv[1]);
            return 1;
        }
        if (!model) {
            std::fprintf(stderr, "%s: %s at byte %zu\n", argv[1], model.error().message.c_str(), model.error().offset);
            return 1;
        }
        // The synthetic skin's result is kept in ok, so a difference in either skin gives status
        // 1.
        ok &= hashSkin("stored", *model);
    }
    return ok ? 0 : 1;
}
