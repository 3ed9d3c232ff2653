// SPDX-License-Identifier: MIT
#include "ui/tree.h"

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/placement.h"
#include "ui/treemodel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr QSize kOuterSize(612, 469);
constexpr int kMinimumOuterWidth = 450;
constexpr int kPanelHeight = 29;
constexpr QSize kButtonSize(72, 27);
constexpr int kSortPanelWidth = 343;
constexpr QRect kSortKodPlace(8, 5, 129, 17);
constexpr QRect kSortNamePlace(152, 5, 185, 17);
constexpr int kIndent = 19;
constexpr int kFontPixelSize = 11;

// Ends the notice however the rebuild ends, so that a failure cannot leave it standing on top.
class RebuildNotice {
public:
    RebuildNotice(TfrmTree *window, QWidget *anchor) : m_window(window)
    {
        emit m_window->rebuildStarted(QStringLiteral("Идет построение дерева"), anchor);
    }
    ~RebuildNotice() { emit m_window->rebuildEnded(); }
    RebuildNotice(const RebuildNotice &) = delete;
    RebuildNotice &operator=(const RebuildNotice &) = delete;

private:
    TfrmTree *m_window;
};

// Hot-tracking as tree views show it: the caption under the mouse underlined, in the link colour.
class HotTrackDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state.testFlag(QStyle::State_MouseOver)) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
        }
    }
};

// The radio buttons' places were drawn for a narrower font than any stand-in for it here: they use
// the stand-in's condensed face, and each widens past its place at the first showing if its text
// still needs it (measuring the text loads the face, which only a shown window needs).
QRadioButton *sortChoice(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    QFont font = button->font();
    font.setStretch(QFont::SemiCondensed);
    button->setFont(font);
    button->setGeometry(place);
    return button;
}

void widenToText(QWidget *control)
{
    control->resize(qMax(control->width(), control->sizeHint().width()), control->height());
}

} // namespace

TfrmTree *frmTree = nullptr;

TfrmTree::TfrmTree(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTree"));
    setWindowTitle(QStringLiteral("Дерево отраслей"));
    setFont(classicFont(kFontPixelSize));

    m_nodes = new ClassifierTreeModel(this);
    tv1 = new QTreeView(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setModel(m_nodes);
    tv1->setHeaderHidden(true);
    tv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv1->setMouseTracking(true);
    tv1->viewport()->setAttribute(Qt::WA_Hover);
    tv1->setItemDelegate(new HotTrackDelegate(tv1));
    tv1->setIndentation(kIndent);
    // Every caption is one line, so the view need not measure each row to lay the tree out.
    tv1->setUniformRowHeights(true);
    // Long captions are scrolled to, not cut short.
    tv1->header()->setStretchLastSection(false);
    tv1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    const ClosingPanel bottom = closingPanel(this, kPanelHeight, kButtonSize);
    Panel1 = bottom.panel;
    Button2 = bottom.button;

    Panel2 = sunkenPanel(Panel1, QStringLiteral("Panel2"));
    Panel2->setFixedWidth(kSortPanelWidth);

    rbSortKod = sortChoice(Panel2, QStringLiteral("rbSortKod"), QStringLiteral("Упорядочить по коду"),
                           kSortKodPlace);
    rbSortName = sortChoice(Panel2, QStringLiteral("rbSortName"),
                            QStringLiteral("Упорядочить по наименованию"), kSortNamePlace);
    // An exclusive group may start with neither button checked; it stays so until the first showing.
    m_sortOrder = new QButtonGroup(this);
    m_sortOrder->addButton(rbSortKod);
    m_sortOrder->addButton(rbSortName);

    bottom.layout->addWidget(Panel2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tv1);
    layout->addWidget(Panel1);

    new FramePlacement(this, kOuterSize, kMinimumOuterWidth);

    connect(Button2, &QPushButton::clicked, this, &TfrmTree::Button1Click);
    // A rebuild that fails is told here, before the error could unwind through the radio button.
    connect(rbSortKod, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            runTellingErrors([this] { rbSortKodClick(); });
    });
    connect(rbSortName, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            runTellingErrors([this] { rbSortNameClick(); });
    });
    connect(tv1, &QTreeView::doubleClicked, this, &TfrmTree::tv1DblClick);
    // Enter on a node does what a double-click does; the filter hears the key before the view.
    tv1->installEventFilter(this);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &TfrmTree::Button1Click);
}

bool TfrmTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && tv1->currentIndex().isValid()) {
            tv1DblClick(tv1->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmTree::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        widenToText(rbSortKod);
        widenToText(rbSortName);
    }
    QWidget::showEvent(event);
    // A spontaneous show is the window system restoring the window, not the program opening it.
    if (!event->spontaneous())
        FormShow();
}

void TfrmTree::FormShow()
{
    rbSortKod->setChecked(true);
}

void TfrmTree::Button1Click()
{
    close();
}

void TfrmTree::rbSortKodClick()
{
    rebuild();
}

void TfrmTree::rbSortNameClick()
{
    rebuild();
}

void TfrmTree::rebuild()
{
    const okved::TreeOrder order =
        rbSortKod->isChecked() ? okved::TreeOrder::ByCode : okved::TreeOrder::ByName;
    if (!m_table)
        return;
    const RebuildNotice notice(this, m_noticeAnchor);
    std::vector<okved::TreeNode> forest;
    try {
        forest = m_buildTree(*m_table, order);
    } catch (...) {
        // The tree on show stays, and so does the radio button that tells its order.
        showOrderChecked(m_shownOrder);
        throw;
    }
    m_shownOrder = order;
    // Held, the view paints the new tree once, when the event loop runs again.
    tv1->setUpdatesEnabled(false);
    m_nodes->setForest(std::move(forest));
    tv1->setUpdatesEnabled(true);
}

void TfrmTree::showOrderChecked(std::optional<okved::TreeOrder> order)
{
    const QSignalBlocker kod(rbSortKod);
    const QSignalBlocker name(rbSortName);
    // An exclusive group cannot uncheck its checked button.
    m_sortOrder->setExclusive(false);
    rbSortKod->setChecked(order == okved::TreeOrder::ByCode);
    rbSortName->setChecked(order == okved::TreeOrder::ByName);
    m_sortOrder->setExclusive(true);
}

void TfrmTree::tv1DblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    emit codeChosen(index.data(ClassifierTreeModel::kCodeRole).toString());
}
