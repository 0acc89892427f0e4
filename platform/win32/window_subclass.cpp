#include "platform/win32/window_subclass.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::win32 {
namespace {

struct Link {
    SubclassProcedure procedure = nullptr; // null once taken out
    DWORD_PTR data = 0;
};

struct Chain {
    HWND window = nullptr;
    WNDPROC original = nullptr;
    std::vector<Link> links;  // oldest first
    std::size_t running = 0;  // the link whose procedure runs now; links.size() before the first
    int depth = 0;            // messages being handled, nested
    bool ended = false;       // after WM_NCDESTROY, or with the window's own procedure back
};

// One chain for each subclassed window; a handful in all.
std::vector<std::unique_ptr<Chain>>& chains()
{
    static std::vector<std::unique_ptr<Chain>> all;
    return all;
}

Chain* chainOf(HWND window)
{
    for (const std::unique_ptr<Chain>& c : chains())
        if (c->window == window && !c->ended)
            return c.get();
    return nullptr;
}

// Links taken out while messages ran stay until none runs, so the running positions hold.
void tidy(Chain& chain)
{
    if (chain.depth > 0)
        return;
    std::erase_if(chain.links, [](const Link& l) { return l.procedure == nullptr; });
    chain.running = chain.links.size();
    if (chain.ended)
        std::erase_if(chains(), [&](const std::unique_ptr<Chain>& c) { return c.get() == &chain; });
}

// The message to the first live link below `below`, else to the window's own procedure.
LRESULT callBelow(Chain& chain, std::size_t below, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::size_t i = std::min(below, chain.links.size());
    while (i > 0 && chain.links[i - 1].procedure == nullptr)
        --i;
    const std::size_t previous = chain.running;
    LRESULT result = 0;
    if (i == 0) {
        chain.running = 0;
        result = CallWindowProcW(chain.original, window, message, wParam, lParam);
    } else {
        chain.running = i - 1;
        const Link link = chain.links[i - 1];
        result = link.procedure(window, message, wParam, lParam, link.data);
    }
    chain.running = previous;
    return result;
}

LRESULT CALLBACK chainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Chain* chain = chainOf(window);
    if (!chain)
        return DefWindowProcW(window, message, wParam, lParam);
    ++chain->depth;
    const LRESULT result = callBelow(*chain, chain->links.size(), window, message, wParam, lParam);
    --chain->depth;
    if (message == WM_NCDESTROY)
        chain->ended = true;
    tidy(*chain);
    return result;
}

} // namespace

bool setWindowSubclass(HWND window, SubclassProcedure procedure, DWORD_PTR data)
{
    if (!window || !procedure)
        return false;
    if (Chain* chain = chainOf(window)) {
        for (Link& link : chain->links)
            if (link.procedure == procedure) {
                link.data = data;
                return true;
            }
        chain->links.push_back({procedure, data});
        if (chain->depth == 0)
            chain->running = chain->links.size();
        return true;
    }
    auto chain = std::make_unique<Chain>();
    chain->window = window;
    chain->links.push_back({procedure, data});
    chain->running = 1;
    chains().push_back(std::move(chain));
    SetLastError(0);
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chainProcedure)));
    if (!original && GetLastError() != 0) {
        chains().pop_back();
        return false;
    }
    chains().back()->original = original;
    return true;
}

void removeWindowSubclass(HWND window, SubclassProcedure procedure)
{
    Chain* chain = chainOf(window);
    if (!chain)
        return;
    for (Link& link : chain->links)
        if (link.procedure == procedure)
            link.procedure = nullptr;
    const bool empty = std::none_of(chain->links.begin(), chain->links.end(),
                                    [](const Link& l) { return l.procedure != nullptr; });
    // With nothing left in front of it, the window has its own procedure back, unless
    // another has been put in front of ours since.
    if (empty && GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(chainProcedure)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
        chain->ended = true;
    }
    tidy(*chain);
}

LRESULT defSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const std::unique_ptr<Chain>& c : chains())
        if (c->window == window && c->depth > 0)
            return callBelow(*c, c->running, window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::win32
