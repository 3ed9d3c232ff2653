// SPDX-License-Identifier: MIT
// A keystroke in the tree window's search line, into the real window on the offscreen platform:
// the search, the filter, the expansion and everything the view then does before the next key
// (laying the found nodes out, painting them), beside the plain reset of the whole unfiltered tree
// into the same view, which any change of what the tree shows costs at least.
#include "core/search.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "settings/cp1251text.h"
#include "ui/tree.h"
#include "ui/treemodel.h"
#include "ui/windows.h"

#include <benchmark/benchmark.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>

#include <functional>

namespace {

void runEventLoopDry()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
}

void untimed(benchmark::State &state, const std::function<void()> &work)
{
    state.PauseTiming();
    work();
    runEventLoopDry();
    state.ResumeTiming();
}

void setQuery(const char *utf8)
{
    frmTree->txtFind->setText(QString::fromUtf8(utf8));
}

void countShown(benchmark::State &state)
{
    const QAbstractItemModel *model = frmTree->tv1->model();
    qsizetype nodes = 0;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < model->rowCount(parent); ++row, ++nodes)
            pending.push_back(model->index(row, 0, parent));
    }
    state.counters["shown"] = static_cast<double>(nodes);
}

// The search alone, which every keystroke runs first.
void BM_Search(benchmark::State &state, const char *query)
{
    const std::string cp1251 = okved::toCp1251(QString::fromUtf8(query));
    for (auto _ : state)
        benchmark::DoNotOptimize(okved::WordSearch::builtIn().find(cp1251));
}
BENCHMARK_CAPTURE(BM_Search, shoes, "обувь")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, production, "производство")->Unit(benchmark::kMicrosecond);

// The first key of a search: from the whole tree to the found nodes.
void BM_FirstKeystroke(benchmark::State &state, const char *query)
{
    for (auto _ : state) {
        untimed(state, [] { setQuery(""); });
        setQuery(query);
        runEventLoopDry();
    }
    countShown(state);
}
BENCHMARK_CAPTURE(BM_FirstKeystroke, shoes, "обувь")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, production, "производство")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, trade_52, "52")->Unit(benchmark::kMicrosecond);

// A key that changes one search into another.
void BM_NextKeystroke(benchmark::State &state, const char *from, const char *to)
{
    for (auto _ : state) {
        untimed(state, [from] { setQuery(from); });
        setQuery(to);
        runEventLoopDry();
    }
    countShown(state);
}
BENCHMARK_CAPTURE(BM_NextKeystroke, repair_to_shoe_repair, "ремонт", "ремонт обуви")
    ->Unit(benchmark::kMicrosecond);

// Esc: from the found nodes back to the whole tree, its expansion restored.
void BM_Escape(benchmark::State &state, const char *query)
{
    for (auto _ : state) {
        untimed(state, [query] { setQuery(query); });
        frmTree->txtFind->clear();
        runEventLoopDry();
    }
    countShown(state);
}
BENCHMARK_CAPTURE(BM_Escape, shoes, "обувь")->Unit(benchmark::kMicrosecond);

// Baseline: the whole by-code tree, already built, handed to the window's view in one reset.
void BM_BaselineUnfilteredReset(benchmark::State &state)
{
    setQuery("");
    runEventLoopDry();
    auto *proxy = static_cast<QAbstractProxyModel *>(frmTree->tv1->model());
    auto *nodes = static_cast<ClassifierTreeModel *>(proxy->sourceModel());
    const std::vector<okved::TreeNode> forest =
        okved::BuildTree(okved::ClassifierTable::builtIn(), okved::TreeOrder::ByCode);
    for (auto _ : state) {
        std::vector<okved::TreeNode> copy;
        untimed(state, [&] { copy = forest; });
        nodes->setForest(std::move(copy));
        runEventLoopDry();
    }
    countShown(state);
}
BENCHMARK(BM_BaselineUnfilteredReset)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    createWindows();
    // The main window stays hidden: shown, it would bring up the start-up splash, a modal dialog.
    frmTree->show();
    runEventLoopDry();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyWindows();
    return 0;
}
