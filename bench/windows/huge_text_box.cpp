// Megabytes in a text box of the skinned calculator window under wine: the time a paste
// takes until the box has painted it, a keystroke after it until it shows, the processor
// time of an idle second with the caret in the box, the memory above the empty program,
// and twenty-four pastes over the whole text against the history's budget. Every figure is
// measured with an empty box too, in the same run, as the baseline. Medians of the runs.
//
//   huge_text_box.exe [RUNS]     paste, keystroke, idle and memory at 0, 1 and 10 Mi characters
//   huge_text_box.exe history    the twenty-four pastes
//   huge_text_box.exe edit       100 Ki characters pasted into the system's edit box and ours
#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/text_box_model.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_box_window.h"
#include "platform/win32/unicode_clipboard.h"
#include "skin/form1_load.h"
#include "skinctl/classes.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

double now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

double processSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto value = [](FILETIME f) {
        return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) * 1e-7;
    };
    return value(kernel) + value(user);
}

// The process's committed private memory, region by region (wine reports no private usage
// in its memory counters).
double privateMegabytes()
{
    std::size_t committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += region.RegionSize;
        if (region.RegionSize == 0)
            break;
    }
    return static_cast<double>(committed) / (1 << 20);
}

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        platform::win32::dispatchMessage(message);
}

// Runs the message loop, as the program idles, for a while.
void idle(double seconds)
{
    const double until = now() + seconds;
    while (now() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::max(1.0, (until - now()) * 1000)),
                                  QS_ALLINPUT);
        pump();
    }
}

void setKey(int key, bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A key as the keyboard delivers it, through the loop's translation into characters.
void press(HWND box, UINT key, bool control = false)
{
    setKey(VK_CONTROL, control);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    platform::win32::dispatchMessage(MSG{box, WM_KEYDOWN, key, 1 | scan, 0, {}});
    pump();
    platform::win32::dispatchMessage(MSG{box, WM_KEYUP, key, 1 | scan | (3u << 30), 0, {}});
    setKey(VK_CONTROL, false);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::u16string textOf(std::size_t length)
{
    static const std::u16string piece = u"١٢٣٫٤ abc عربي 56 ";
    std::u16string text;
    text.reserve(length);
    while (text.size() < length)
        text.append(piece, 0, std::min(piece.size(), length - text.size()));
    return text;
}

void emptyClipboard(HWND owner)
{
    if (OpenClipboard(owner)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

double megabytesOf(const std::u16string& text)
{
    return text.capacity() * 2.0 / (1 << 20);
}

struct Figures {
    std::vector<double> pasteMs, keystrokeMs, idleCpuMs, memoryMb;
};

} // namespace

int main(int argc, char** argv)
{
    // In a process of its own each, so neither part inherits the other's memory.
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool history = mode == "history";
    const bool againstEdit = mode == "edit";
    const int runs = !history && !againstEdit && argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    platform::Application application(argc, argv, {u"zahlawiya", u"الحاسبة الزهلوفية", u"org.example.zahlawiya"});
    skinctl::registerClasses();
    platform::Form form(calculator::form1Design());
    calculator::bindCommands(form);
    form.bind(u"Form1.Load", skin::form1Load);
    if (!form.load())
        return 1;
    form.show();
    HWND box = platform::win32::control(form, u"Text1");
    SetForegroundWindow(platform::win32::window(form));
    SetFocus(box);
    idle(0.5);
    const platform::TextBoxModel& model = *platform::win32::textBoxModel(box);

    const std::size_t megabyte = 1 << 20;
    const std::vector<std::size_t> sizes = {0, megabyte, 10 * megabyte};
    std::vector<Figures> figures(sizes.size());
    const double empty = privateMegabytes();
    if (againstEdit) {
        // The system's edit box the form made before, in Text2's place and font, beside
        // our box: a paste of 100 Ki characters and a keystroke after it, in turn.
        HWND text2 = platform::win32::control(form, u"Text2");
        RECT place;
        GetWindowRect(text2, &place);
        MapWindowPoints(nullptr, GetParent(text2), reinterpret_cast<POINT*>(&place), 2);
        ShowWindow(text2, SW_HIDE);
        HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_RTLREADING, L"EDIT", L"",
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL, place.left,
                                    place.top, place.right - place.left, place.bottom - place.top, GetParent(text2),
                                    nullptr, nullptr, nullptr);
        SendMessageW(edit, WM_SETFONT, SendMessageW(text2, WM_GETFONT, 0, 0), FALSE);
        SendMessageW(edit, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
        const std::u16string text = textOf(100 * 1024);
        std::vector<double> paste[2], keystroke[2];
        for (int run = 0; run < runs; ++run) {
            for (int which = 0; which < 2; ++which) {
                HWND target = which == 0 ? edit : box;
                SetWindowTextW(target, L"");
                SetFocus(target);
                idle(0.05);
                platform::win32::putClipboardText(target, text);
                double t = now();
                press(target, 'V', true);
                UpdateWindow(target);
                paste[which].push_back((now() - t) * 1000);
                t = now();
                press(target, '5');
                UpdateWindow(target);
                keystroke[which].push_back((now() - t) * 1000);
            }
        }
        std::printf("100 Ki characters, %d runs each, medians: paste %.0f ms (system edit box) vs %.1f ms (ours), "
                    "ratio %.4f; a keystroke after it %.0f ms vs %.2f ms, ratio %.4f\n",
                    runs, median(paste[0]), median(paste[1]), median(paste[1]) / median(paste[0]),
                    median(keystroke[0]), median(keystroke[1]), median(keystroke[1]) / median(keystroke[0]));
        return 0;
    }
    if (history) {
        // Twenty-four pastes of ten megabytes, each over the whole text selected: the
        // history keeps within its budget, the memory within the budget and the text. Two
        // texts in turn, so each paste really replaces what it is pasted over.
        const std::u16string ten[2] = {textOf(10 * megabyte), u"7" + textOf(10 * megabyte - 1)};
        std::vector<double> pasteMs;
        for (int paste = 0; paste < 24; ++paste) {
            platform::win32::putClipboardText(box, ten[paste % 2]);
            press(box, 'A', true);
            const double t = now();
            press(box, 'V', true);
            UpdateWindow(box);
            pasteMs.push_back((now() - t) * 1000);
        }
        emptyClipboard(box);
        idle(0.1);
        const double kept = model.historyBytes() / double(1 << 20);
        const double budget = model.historyBudget() / double(1 << 20);
        const double textMb = model.length() * 2.0 / (1 << 20);
        const double memory = privateMegabytes() - empty - megabytesOf(ten[0]) - megabytesOf(ten[1]);
        std::printf("24 pastes of 10 Mi chars over all: paste median %.1f ms; history %.1f MiB of a %.1f MiB budget, "
                    "%zu steps; memory %.1f MiB above the empty program, budget + text %.1f MiB (%s)\n",
                    median(pasteMs), kept, budget, model.undoSteps(), memory, budget + textMb,
                    memory <= budget + textMb ? "within" : "OVER");
        std::printf("empty program: %.1f MiB private\n", empty);
        return 0;
    }

    for (int run = 0; run < runs; ++run) {
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            Figures& f = figures[s];
            form.setText(u"Text1", u"");
            SendMessageW(box, EM_EMPTYUNDOBUFFER, 0, 0);
            SetFocus(box);
            idle(0.05);
            const std::u16string text = textOf(sizes[s]);
            platform::win32::putClipboardText(box, text.empty() ? u" " : text);
            double t = now();
            press(box, 'V', true);
            UpdateWindow(box);
            f.pasteMs.push_back((now() - t) * 1000);
            emptyClipboard(box); // the clipboard's copy is not the box's
            t = now();
            press(box, '5');
            UpdateWindow(box);
            f.keystrokeMs.push_back((now() - t) * 1000);
            const double cpu = processSeconds();
            idle(1.0);
            f.idleCpuMs.push_back((processSeconds() - cpu) * 1000);
            // Above the empty program, less the bench's own copy of the text. In the first
            // run only: a box keeps the room its longest text took, as a string does.
            if (run == 0)
                f.memoryMb.push_back(privateMegabytes() - empty - megabytesOf(text));
        }
    }
    std::printf("runs each: %d; the skinned calculator's Text1 under wine; medians\n", runs);
    std::printf("%-12s %12s %14s %16s %14s %12s\n", "text", "paste (ms)", "keystroke (ms)", "idle cpu (ms/s)",
                "memory (MiB)", "mem / text");
    // Memory: above the empty program, from the first run.
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        const double textMb = sizes[s] * 2.0 / (1 << 20);
        std::printf("%-12s %12.1f %14.2f %16.1f %14.1f %12s\n",
                    s == 0 ? "empty" : (std::to_string(sizes[s] / megabyte) + " Mi chars").c_str(),
                    median(figures[s].pasteMs), median(figures[s].keystrokeMs), median(figures[s].idleCpuMs),
                    median(figures[s].memoryMb),
                    s == 0 ? "-" : std::to_string(median(figures[s].memoryMb) / textMb).substr(0, 5).c_str());
    }
    for (std::size_t s = 1; s < sizes.size(); ++s)
        std::printf("keystroke ratio to the empty box at %zu Mi chars: %.2f\n", sizes[s] / megabyte,
                    median(figures[s].keystrokeMs) / std::max(1e-6, median(figures[0].keystrokeMs)));

    std::printf("empty program: %.1f MiB private\n", empty);
    return 0;
}
