// SPDX-License-Identifier: MIT
// The tree window's rebuild, as the user triggers it, into the real window on the offscreen
// platform, notice included, beside the least any rebuild must do: hand as many nodes, already
// made, to a bare tree widget. A keystroke in its search line beside the reset of the whole tree.
#include "core/search.h"
#include "core/table.h"
#include "core/treebuilder.h"
#include "settings/cp1251text.h"
#include "ui/editiondata.h"
#include "ui/main.h"
#include "ui/tree.h"
#include "ui/treemodel.h"
#include "ui/wait.h"
#include "ui/windows.h"

#include <benchmark/benchmark.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>

namespace {

// Everything a rebuild leaves to the event loop (laying the tree out, painting it), done before
// the next one starts, as in the program.
void runEventLoopDry()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
}

void settle(benchmark::State &state)
{
    state.PauseTiming();
    runEventLoopDry();
    state.ResumeTiming();
}

void countNodes(benchmark::State &state)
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
    state.counters["nodes"] = static_cast<double>(nodes);
}

// Rebuilds through the handler of the order's radio button, as its click does.
void rebuild(benchmark::State &state, QRadioButton *order, void (TfrmTree::*handler)())
{
    order->setChecked(true);
    for (auto _ : state) {
        (frmTree->*handler)();
        settle(state);
    }
    countNodes(state);
}

void BM_RebuildByCode(benchmark::State &state)
{
    rebuild(state, frmTree->rbSortKod, &TfrmTree::rbSortClick);
}
BENCHMARK(BM_RebuildByCode)->Unit(benchmark::kMicrosecond);

void BM_RebuildByName(benchmark::State &state)
{
    rebuild(state, frmTree->rbSortName, &TfrmTree::rbSortClick);
}
BENCHMARK(BM_RebuildByName)->Unit(benchmark::kMicrosecond);

// The other edition's tree, as a change of edition rebuilds it: 21 sections over 3022 codes by the
// standard's levels, beside the 2001 tree's rebuilds above.
void BM_RebuildEdition2014(benchmark::State &state, bool byName)
{
    (byName ? frmTree->rbSortName : frmTree->rbSortKod)->setChecked(true);
    frmTree->cbEdition->setCurrentIndex(
        frmTree->cbEdition->findData(editionData(okved::Edition::ok2014())));
    runEventLoopDry();
    for (auto _ : state) {
        frmTree->cbEditionChange();
        settle(state);
    }
    countNodes(state);
    frmTree->cbEdition->setCurrentIndex(
        frmTree->cbEdition->findData(editionData(okved::Edition::ok2001())));
}
BENCHMARK_CAPTURE(BM_RebuildEdition2014, by_code, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RebuildEdition2014, by_name, true)->Unit(benchmark::kMicrosecond);

// The notice's part of every rebuild: up over the main window, painted, down again.
void BM_NoticeShowAndHide(benchmark::State &state)
{
    for (auto _ : state) {
        ShowWaitMessage(QStringLiteral("Идет построение дерева"), frmMain);
        HideWaitMessage();
        settle(state);
    }
}
BENCHMARK(BM_NoticeShowAndHide)->Unit(benchmark::kMicrosecond);

// A node of the by-code tree as the window shows it, and the position of its parent in the list.
struct FlatNode {
    QString caption;
    QString code;
    qsizetype parent; // -1 at the top level
};

// The window's by-code tree, parents before children.
std::vector<FlatNode> flatByCodeTree()
{
    frmTree->rbSortKod->setChecked(true);
    const QAbstractItemModel *model = frmTree->tv1->model();
    std::vector<FlatNode> flat;
    std::vector<std::pair<QModelIndex, qsizetype>> pending{{QModelIndex(), -1}};
    for (std::size_t next = 0; next < pending.size(); ++next) {
        const auto [parent, position] = pending[next];
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            flat.push_back(
                {index.data().toString(), index.data(Qt::UserRole).toString(), position});
            pending.emplace_back(index, static_cast<qsizetype>(flat.size()) - 1);
        }
    }
    return flat;
}

std::vector<QTreeWidgetItem *> detachedItems(const std::vector<FlatNode> &flat)
{
    std::vector<QTreeWidgetItem *> items;
    items.reserve(flat.size());
    for (const FlatNode &node : flat) {
        auto *item = new QTreeWidgetItem(QStringList{node.caption});
        item->setData(0, Qt::UserRole, node.code);
        items.push_back(item);
    }
    return items;
}

enum class Insertion { OneByOne, Assembled };

// The by-code tree's nodes as items made before the timing, inserted into an empty tree widget of
// the window's size, shown like the window: one by one, each into its parent already in the
// widget, or assembled into the whole tree first and then handed over in one call, the cheapest
// insertion Qt offers.
void insertPrebuilt(benchmark::State &state, Insertion insertion)
{
    const std::vector<FlatNode> flat = flatByCodeTree();
    QTreeWidget bare;
    bare.setHeaderHidden(true);
    bare.resize(frmTree->tv1->size());
    bare.show();
    for (auto _ : state) {
        state.PauseTiming();
        bare.clear();
        runEventLoopDry();
        const std::vector<QTreeWidgetItem *> items = detachedItems(flat);
        QList<QTreeWidgetItem *> topLevel;
        if (insertion == Insertion::Assembled) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (flat[i].parent < 0)
                    topLevel.append(items[i]);
                else
                    items[static_cast<std::size_t>(flat[i].parent)]->addChild(items[i]);
            }
        }
        state.ResumeTiming();
        if (insertion == Insertion::Assembled) {
            bare.addTopLevelItems(topLevel);
            continue;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (flat[i].parent < 0)
                bare.addTopLevelItem(items[i]);
            else
                items[static_cast<std::size_t>(flat[i].parent)]->addChild(items[i]);
        }
    }
    state.counters["nodes"] = static_cast<double>(flat.size());
}

void BM_BaselineInsertEach(benchmark::State &state)
{
    insertPrebuilt(state, Insertion::OneByOne);
}
BENCHMARK(BM_BaselineInsertEach)->Unit(benchmark::kMicrosecond);

void BM_BaselineInsertAssembled(benchmark::State &state)
{
    insertPrebuilt(state, Insertion::Assembled);
}
// Fixed: most of each round is the untimed making of the items, which an open count would repeat
// tens of thousands of times.
BENCHMARK(BM_BaselineInsertAssembled)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// A keystroke in the search line: the search, the filter, the expansion and everything the view
// then does before the next key (laying the found nodes out, painting them), beside the plain
// reset of the whole unfiltered tree into the same view.

// `work` and what it leaves to the event loop, outside the timing.
void untimedThen(benchmark::State &state, const std::function<void()> &work)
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
        untimedThen(state, [] { setQuery(""); });
        setQuery(query);
        runEventLoopDry();
    }
    countNodes(state);
}
BENCHMARK_CAPTURE(BM_FirstKeystroke, shoes, "обувь")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, production, "производство")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, trade_52, "52")->Unit(benchmark::kMicrosecond);

// A key that changes one search into another.
void BM_NextKeystroke(benchmark::State &state, const char *from, const char *to)
{
    for (auto _ : state) {
        untimedThen(state, [from] { setQuery(from); });
        setQuery(to);
        runEventLoopDry();
    }
    countNodes(state);
}
BENCHMARK_CAPTURE(BM_NextKeystroke, repair_to_shoe_repair, "ремонт", "ремонт обуви")
    ->Unit(benchmark::kMicrosecond);

// Esc: from the found nodes back to the whole tree, its expansion restored: none, or every node
// open as the user may have left it.
void BM_Escape(benchmark::State &state, const char *query, bool everyNodeOpen)
{
    setQuery("");
    if (everyNodeOpen)
        frmTree->tv1->expandAll();
    else
        frmTree->tv1->collapseAll();
    runEventLoopDry();
    for (auto _ : state) {
        untimedThen(state, [query] { setQuery(query); });
        frmTree->txtFind->clear();
        runEventLoopDry();
    }
    countNodes(state);
    frmTree->tv1->collapseAll();
    runEventLoopDry();
}
BENCHMARK_CAPTURE(BM_Escape, shoes_to_closed_tree, "обувь", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Escape, shoes_to_open_tree, "обувь", true)->Unit(benchmark::kMicrosecond);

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
        untimedThen(state, [&] { copy = forest; });
        nodes->setForest(std::move(copy));
        runEventLoopDry();
    }
    countNodes(state);
}
BENCHMARK(BM_BaselineUnfilteredReset)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    createWindows();
    // The main window stays hidden: shown, it would bring up the start-up splash, a modal dialog.
    // The notice is centred over it all the same.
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
