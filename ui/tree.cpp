// SPDX-License-Identifier: MIT
#include "ui/tree.h"

#include "core/search.h"
#include "core/treebuilder.h"
#include "settings/cp1251text.h"
#include "ui/application.h"
#include "ui/contrast.h"
#include "ui/controls.h"
#include "ui/placement.h"
#include "ui/treecaption.h"
#include "ui/treefilter.h"
#include "ui/treemodel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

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
// The line under the search is always laid out, said or not, so that no control moves when the
// search has something to say.
constexpr int kStatusHeight = 15;
constexpr int kStatusIndent = 4;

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

// The colour of a search's words that find nothing: dark red on a light line, a light red on a
// dark one, light enough to read on the grey of common dark schemes' text boxes (#3d3d3d).
constexpr QColor kFoundNothingText(0xB0, 0x00, 0x00);
constexpr QColor kFoundNothingTextOnDark(0xFF, 0xA0, 0xA0);

QString codeOf(const QModelIndex &index)
{
    return index.data(ClassifierTreeModel::kCodeRole).toString();
}

// Visits every node of `model`, parents before children; `visit` returns false to stop.
void forEachNode(const QAbstractItemModel *model,
                 const std::function<bool(const QModelIndex &)> &visit)
{
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = model->rowCount(parent) - 1; row >= 0; --row) {
            const QModelIndex node = model->index(row, 0, parent);
            if (!visit(node))
                return;
            pending.push_back(node);
        }
    }
}

QModelIndex nodeOfCode(const QAbstractItemModel *model, const QString &code)
{
    QModelIndex found;
    if (code.isEmpty())
        return found;
    forEachNode(model, [&](const QModelIndex &node) {
        if (codeOf(node) == code)
            found = node;
        return !found.isValid();
    });
    return found;
}

QSet<QString> expandedCodes(const QTreeView *view)
{
    QSet<QString> codes;
    forEachNode(view->model(), [&](const QModelIndex &node) {
        if (view->isExpanded(node))
            codes.insert(codeOf(node));
        return true;
    });
    return codes;
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A letter or digit typed in the tree starts a search with it; every other key (arrows, Enter,
// Esc, Home and End, the page keys, the +, - and * that open and close nodes, the space) stays the
// tree's.
bool startsASearch(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return text.size() == 1 && text.front().isLetterOrNumber();
}

bool isEscapeKey(const QEvent *event)
{
    return (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
           static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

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

    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setPlaceholderText(QStringLiteral("Поиск по наименованию"));
    txtFind->setAccessibleName(txtFind->placeholderText());
    txtFind->installEventFilter(this);

    lblFound = new QLabel(this);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    lblFound->setFixedHeight(kStatusHeight);
    lblFound->setIndent(kStatusIndent);
    colourStatus();

    m_nodes = new ClassifierTreeModel(this);
    m_filter = new TreeSearchFilter(this);
    m_filter->setSourceModel(m_nodes);
    tv1 = new QTreeView(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv1->setMouseTracking(true);
    tv1->viewport()->setAttribute(Qt::WA_Hover);
    tv1->setItemDelegate(new TreeCaptionDelegate(tv1));
    tv1->installEventFilter(this);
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
    layout->addWidget(txtFind);
    layout->addWidget(lblFound);
    layout->addWidget(tv1);
    layout->addWidget(Panel1);
    // The window opens with the tree at the keyboard, as it always has; Ctrl+F or a click reaches
    // the line.
    tv1->setFocus();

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
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &TfrmTree::Button1Click);
    connect(txtFind, &QLineEdit::textChanged, this, &TfrmTree::txtFindChange);
    connect(txtFind, &QLineEdit::returnPressed, this, &TfrmTree::chooseSelected);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            &TfrmTree::focusFind);
}

TfrmTree::~TfrmTree() = default;

// Handing the view its model is most of what making the window costs (the view and its header
// set themselves up for the model), and the program may never show it: the view gets it when the
// tree is first shown or built.
void TfrmTree::joinView()
{
    if (!tv1->model())
        tv1->setModel(m_filter);
}

void TfrmTree::setTable(TableSource source)
{
    m_tableSource = std::move(source);
    m_table = nullptr;
    m_search.reset();
}

const okved::ClassifierTable *TfrmTree::table()
{
    if (!m_table && m_tableSource)
        m_table = &m_tableSource();
    return m_table;
}

bool TfrmTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv1 && isEnterKey(event)) {
        chooseSelected();
        return true;
    }
    // The character begins the line's text anew, as if typed there after Ctrl+F.
    if (watched == tv1 && startsASearch(event)) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        focusFind();
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(txtFind, &typed);
        return true;
    }
    // Esc in a line with text clears it, before any shortcut of the window's can take the key; in
    // an empty line it goes on to the window.
    if (watched == txtFind && isEscapeKey(event) && !txtFind->text().isEmpty()) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return false;
        }
        txtFind->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmTree::showEvent(QShowEvent *event)
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        joinView();
        // The clear button's picture is read through Qt's image plugins, all of them loaded for
        // it: a cost of its own that the start of the program need not pay.
        txtFind->setClearButtonEnabled(true);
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

okved::TreeOrder TfrmTree::order() const
{
    return rbSortKod->isChecked() ? okved::TreeOrder::ByCode : okved::TreeOrder::ByName;
}

void TfrmTree::rebuild()
{
    if (!table())
        return;
    joinView();
    const RebuildNotice notice(this, m_noticeAnchor);
    const okved::TreeOrder wanted = order();
    std::vector<okved::TreeNode> forest;
    try {
        forest = m_buildTree(*m_table, wanted);
    } catch (...) {
        // The tree on show stays, and so does the radio button that tells its order.
        showOrderChecked(m_shownOrder);
        throw;
    }
    m_shownOrder = wanted;
    // Held, the view paints the new tree once, when the event loop runs again.
    tv1->setUpdatesEnabled(false);
    m_nodes->setForest(std::move(forest));
    // The new tree is searched again: its captions place the found words differently.
    if (m_filter->isFiltering())
        txtFindChange();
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
    emit codeChosen(codeOf(index));
}

void TfrmTree::txtFindChange()
{
    joinView();
    const std::string query = okved::toCp1251(txtFind->text());
    if (table() && okved::IsSearchQuery(query))
        showFound(query);
    else
        showWholeTree();
}

void TfrmTree::showFound(const std::string &query)
{
    if (!m_filter->isFiltering()) {
        m_expandedBeforeSearch = expandedCodes(tv1);
        m_selectedBeforeSearch = codeOf(tv1->currentIndex());
    }
    if (!m_search)
        m_search = std::make_unique<const okved::WordSearch>(*m_table);
    m_filter->showFound(m_search->find(query), *m_table, order());
    tv1->expandAll();
    const QModelIndex best = nodeOfCode(m_filter, m_filter->bestCode());
    tv1->setCurrentIndex(best);
    if (best.isValid())
        tv1->scrollTo(best);
    tellFoundNothing(!best.isValid());
}

// Back to the whole tree, expanded as it was when the search began; the node chosen among the
// found ones stays chosen, in sight.
void TfrmTree::showWholeTree()
{
    tellFoundNothing(false);
    if (!m_filter->isFiltering())
        return;
    QString selected = codeOf(tv1->currentIndex());
    if (selected.isEmpty())
        selected = m_selectedBeforeSearch;
    // The filter's reset has closed every node; until the view lays the tree out again, opening
    // one only marks it.
    m_filter->showAll();
    forEachNode(m_filter, [this](const QModelIndex &node) {
        if (m_expandedBeforeSearch.contains(codeOf(node)))
            tv1->expand(node);
        return true;
    });
    m_expandedBeforeSearch.clear();
    m_selectedBeforeSearch.clear();
    const QModelIndex current = nodeOfCode(m_filter, selected);
    tv1->setCurrentIndex(current);
    if (current.isValid())
        tv1->scrollTo(current, QAbstractItemView::PositionAtCenter);
    // Centring a row scrolls sideways by half of what the widest caption overhangs the view: the
    // tree comes back at its left edge, where the codes are.
    tv1->horizontalScrollBar()->setValue(0);
}

// Enter on a node, in the line or in the tree, chooses it as a double-click does.
void TfrmTree::chooseSelected()
{
    joinView();
    const QModelIndex current = tv1->currentIndex();
    if (tv1->selectionModel()->isSelected(current))
        tv1DblClick(current);
}

void TfrmTree::focusFind()
{
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
}

// Quietly, in the line's own text colour, red in a shade that reads on the line, and in words
// under it: a message box would stop the typing.
void TfrmTree::tellFoundNothing(bool nothing)
{
    QPalette foundNothing;
    if (nothing)
        foundNothing.setColor(QPalette::Text,
                              legibleOn(kFoundNothingText, txtFind->palette().color(QPalette::Base),
                                        kFoundNothingTextOnDark));
    txtFind->setPalette(foundNothing);
    lblFound->setText(nothing ? QStringLiteral("Ничего не найдено") : QString());
}

// The words under the line in the red of the line's, in a shade that reads on the window.
void TfrmTree::colourStatus()
{
    QPalette colours = lblFound->palette();
    colours.setColor(QPalette::WindowText,
                     legibleOn(kFoundNothingText, palette().color(QPalette::Window),
                               kFoundNothingTextOnDark));
    lblFound->setPalette(colours);
}

void TfrmTree::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && lblFound)
        colourStatus();
}
