// A full repaint of Form1 wearing the skin against the same window without it: the skin
// should cost at most twice the plain window. Both windows live in one process on the
// offscreen platform; run, e.g.
//   skinned_repaint_bench --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// and compare the medians of each pair.
#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/form.h"
#include "platform/qt/form_widgets.h"
#include "skin/form1_load.h"
#include "skinctl/classes.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<platform::Form> shownForm1(bool skinned)
{
    auto form = std::make_unique<platform::Form>(calculator::form1Design());
    calculator::bindCommands(*form);
    if (skinned)
        form->bind(u"Form1.Load", skin::form1Load);
    if (!form->load())
        std::abort();
    form->show();
    QApplication::processEvents();
    return form;
}

// Both windows, made together on first use and closed before the application ends (a
// window outliving the QApplication crashed the benchmark at exit).
struct Windows {
    std::unique_ptr<platform::Form> plain, dressed;
};
Windows windows;

platform::Form& form1(bool skinned)
{
    if (!windows.plain) {
        windows.plain = shownForm1(false);
        windows.dressed = shownForm1(true);
    }
    return skinned ? *windows.dressed : *windows.plain;
}

// The whole window and its controls painted into an image, as a paint of the window does.
void render(benchmark::State& state, bool skinned)
{
    QWidget* window = platform::qt::window(form1(skinned));
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(window->width()).arg(window->height()).toStdString());
}

// A synchronous repaint through the window's backing store.
void repaint(benchmark::State& state, bool skinned)
{
    QWidget* window = platform::qt::window(form1(skinned));
    for (auto _ : state) {
        window->repaint();
        benchmark::ClobberMemory();
    }
}

void BM_RenderUnskinned(benchmark::State& state) { render(state, false); }
void BM_RenderSkinned(benchmark::State& state) { render(state, true); }
void BM_RepaintUnskinned(benchmark::State& state) { repaint(state, false); }
void BM_RepaintSkinned(benchmark::State& state) { repaint(state, true); }
BENCHMARK(BM_RenderUnskinned);
BENCHMARK(BM_RenderSkinned);
BENCHMARK(BM_RepaintUnskinned);
BENCHMARK(BM_RepaintSkinned);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    skinctl::registerClasses();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows = {};
    return 0;
}
