// A text box holding a huge text against the same box empty, in one run: a keystroke
// (the key handled and the box repainted), the CPU an idle second costs while the box has
// the focus (the cursor blinking), and the memory the text takes. The text box is set
// against a line edit set up as the text box once was (centred, right to left, no length
// limit), which lays out its whole text. Run, e.g.
//   huge_input_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// and compare each size's median with size 0 of the same kind.
//
// The box's undo history against its budget: ten megabytes selected and ten pasted over
// them again and again, the memory the process gained against what one paste leaves.
#include "platform/qt/text_box.h"
#include "tests/support/resident_memory.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include <ctime>
#include <malloc.h>
#include <limits>
#include <memory>
#include <string>

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

using test_support::residentMegabytes;

// A shown window holding one box with the focus and `size` characters, the cursor at the end.
struct Shown {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* box = nullptr;
};

template <class Box>
void setUp(Box* box);

template <>
void setUp(platform::qt::TextBox*)
{
}

template <>
void setUp(QLineEdit* box)
{
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setLayoutDirection(Qt::RightToLeft);
    QKeyEvent rightToLeft(QEvent::KeyPress, Qt::Key_Direction_R, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &rightToLeft);
}

template <class Box>
Shown shown(int size)
{
    Shown shown;
    shown.window->resize(200, 60);
    auto* box = new Box(shown.window.get());
    setUp(box);
    box->setGeometry(50, 16, 89, 25); // a box of the calculator's size
    box->setText(QString(size, QLatin1Char('7')));
    shown.window->show();
    shown.window->activateWindow();
    if (!QTest::qWaitForWindowActive(shown.window.get()))
        std::abort();
    box->setFocus();
    QApplication::processEvents();
    if (!box->hasFocus())
        std::abort();
    shown.box = box;
    return shown;
}

void typeDigit(QWidget* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QCoreApplication::sendEvent(box, &release);
    box->repaint();
}

template <class Box>
void keystroke(benchmark::State& state)
{
    const double before = residentMegabytes();
    const Shown window = shown<Box>(int(state.range(0)));
    state.counters["RSS_MB"] = residentMegabytes() - before;
    // What the box holds, without what the allocator keeps of an earlier run's freed box.
    malloc_trim(0);
    state.counters["RSS_Live_MB"] = residentMegabytes() - before;
    for (auto _ : state)
        typeDigit(window.box);
}

// CPU time of the whole process over half a second of an idle event loop, as manual time.
template <class Box>
void idleWithFocus(benchmark::State& state)
{
    const Shown window = shown<Box>(int(state.range(0)));
    QTest::qWait(100);
    for (auto _ : state) {
        const double start = processCpuSeconds();
        QTest::qWait(500);
        state.SetIterationTime(processCpuSeconds() - start);
    }
}

// Select all and paste: 10 MB of text over 10 MB, `pastes` times; RSS after, against RSS
// with the text alone and the budget the history keeps to (twice the text's bytes here).
void BM_PasteOverAll_TextBox(benchmark::State& state)
{
    const int pastes = int(state.range(0));
    constexpr int size = 10'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0); // what an earlier run freed is not counted as this one's
        const double before = residentMegabytes();
        {
            const Shown window = shown<platform::qt::TextBox>(size);
            auto* box = static_cast<platform::qt::TextBox*>(window.box);
            const double textAlone = residentMegabytes() - before;
            for (int paste = 0; paste < pastes; ++paste) {
                QGuiApplication::clipboard()->setText(QString(size, QChar(u'a' + paste % 26)));
                state.ResumeTiming();
                for (const Qt::Key key : {Qt::Key_A, Qt::Key_V}) { // select all, paste
                    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
                    QCoreApplication::sendEvent(box, &press);
                }
                box->repaint();
                state.PauseTiming();
            }
            QGuiApplication::clipboard()->clear();
            state.counters["RSS_MB"] = residentMegabytes() - before;
            state.counters["TextAlone_MB"] = textAlone;
            state.counters["History_MB"] = double(box->model().historyBytes()) / 1e6;
            state.counters["Budget_MB"] = double(box->model().historyBudget()) / 1e6;
            state.counters["UndoSteps"] = double(box->model().undoSteps());
        }
        state.ResumeTiming();
    }
}

void BM_Keystroke_TextBox(benchmark::State& state) { keystroke<platform::qt::TextBox>(state); }
void BM_Keystroke_LineEdit(benchmark::State& state) { keystroke<QLineEdit>(state); }
void BM_IdleHalfSecondCpu_TextBox(benchmark::State& state) { idleWithFocus<platform::qt::TextBox>(state); }
void BM_IdleHalfSecondCpu_LineEdit(benchmark::State& state) { idleWithFocus<QLineEdit>(state); }

constexpr int megabyte = 1'000'000;
BENCHMARK(BM_Keystroke_TextBox)->Arg(0)->Arg(megabyte)->Arg(10 * megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke_LineEdit)->Arg(0)->Arg(megabyte)->Arg(10 * megabyte)->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_PasteOverAll_TextBox)->Arg(1)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleHalfSecondCpu_TextBox)->Arg(0)->Arg(megabyte)->Arg(10 * megabyte)->UseManualTime()
    ->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleHalfSecondCpu_LineEdit)->Arg(0)->Arg(megabyte)->Arg(10 * megabyte)->UseManualTime()
    ->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
