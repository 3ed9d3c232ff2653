// SPDX-License-Identifier: MIT
#include "ui/tree.h"

#include "ui/centre.h"
#include "ui/treemodel.h"
#include "ui/main.h"
#include "ui/wait.h"
#include "ui/windows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <string_view>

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

// Hides the notice however the rebuild ends, so that a failure cannot leave it standing on top.
struct WaitMessage {
    WaitMessage(const QString &text, QWidget *anchor) { ShowWaitMessage(text, anchor); }
    ~WaitMessage() { HideWaitMessage(); }
    WaitMessage(const WaitMessage &) = delete;
    WaitMessage &operator=(const WaitMessage &) = delete;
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
// the stand-in's condensed face, and each widens past its place if its text still needs it.
QRadioButton *sortChoice(QWidget *parent, const QString &name, const QString &text, QRect place)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    QFont font = button->font();
    font.setStretch(QFont::SemiCondensed);
    button->setFont(font);
    place.setWidth(qMax(place.width(), button->sizeHint().width()));
    button->setGeometry(place);
    return button;
}

QFrame *sunkenPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

} // namespace

TfrmTree::TfrmTree(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Дерево отраслей"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(kFontPixelSize);
    setFont(font);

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

    Panel1 = sunkenPanel(this, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kPanelHeight);

    Button2 = new QPushButton(QStringLiteral("Закрыть"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFlat(true);
    Button2->setFixedSize(kButtonSize);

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

    // The panel's bevel already keeps its contents one pixel in from every edge.
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(Button2);
    panelLayout->addStretch();
    panelLayout->addWidget(Panel2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tv1);
    layout->addWidget(Panel1);

    fitOuterSize();
    centreOnScreen(this);

    connect(Button2, &QPushButton::clicked, this, &TfrmTree::Button1Click);
    connect(rbSortKod, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            rbSortKodClick();
    });
    connect(rbSortName, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            rbSortNameClick();
    });
    connect(tv1, &QTreeView::doubleClicked, this, &TfrmTree::tv1DblClick);
}

// The window's sizes are those of its frame, which is known only once the window system has framed
// the window: at the first showing on some platforms, a moment after it (when the window manager
// takes the window in, which moves it) on others. Until then the inner size stands in for the outer.
void TfrmTree::fitOuterSize()
{
    // Once the user has resized the window, its size is theirs.
    if (m_framed || (m_fittedSize.isValid() && size() != m_fittedSize))
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    m_framed = !frame.isNull();
    setMinimumWidth(kMinimumOuterWidth - frame.left() - frame.right());
    m_fittedSize = kOuterSize.shrunkBy(frame);
    resize(m_fittedSize);
}

void TfrmTree::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitOuterSize();
    // A spontaneous show is the window system restoring the window, not the program opening it.
    if (!event->spontaneous())
        FormShow();
}

void TfrmTree::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!m_framed && isVisible())
        fitOuterSize();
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
    const WaitMessage notice(QStringLiteral("Идет построение дерева"), frmMain);
    std::vector<okved::TreeNode> forest = okved::BuildTree(frmMain->shOKONH, order);
    // Held, the view paints the new tree once, when the event loop runs again.
    tv1->setUpdatesEnabled(false);
    m_nodes->setForest(std::move(forest));
    tv1->setUpdatesEnabled(true);
}

void TfrmTree::tv1DblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    frmMain->txtKod->setEditText(index.data(ClassifierTreeModel::kCodeRole).toString());
    frmMain->Button1Click();
    // The main window is always up while the tree is, at worst minimized.
    frmMain->setWindowState(frmMain->windowState() & ~Qt::WindowMinimized);
    frmMain->raise();
    frmMain->activateWindow();
}
