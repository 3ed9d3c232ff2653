// SPDX-License-Identifier: MIT
#include "ui/tree.h"

#include "core/edition.h"
#include "core/search.h"
#include "core/treebuilder.h"
#include "core/treesearch.h"
#include "settings/cp1251text.h"
#include "ui/application.h"
#include "ui/contrast.h"
#include "ui/controls.h"
#include "ui/editiondata.h"
#include "ui/enterkey.h"
#include "ui/mnemonic.h"
#include "ui/placement.h"
#include "ui/treecaption.h"
#include "ui/treedetails.h"
#include "ui/treefilter.h"
#include "ui/treemodel.h"
#include "ui/viewstate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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
#include <QSplitter>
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
// The line under the search is always laid out, said or not, so that no control moves when the
// search has something to say.
constexpr int kStatusHeight = 15;
constexpr int kStatusIndent = 4;
// The pane's first share of the room the tree and the pane have: the tree keeps most of it.
constexpr int kTreeShare = 4;
constexpr int kPaneShare = 1;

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
    return (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

// The radio buttons' places were drawn for a narrower font than any stand-in for it here: they use
// the stand-in's condensed face, and each widens past its place at the first showing if its text
// still needs it (measuring the text loads the face, which only a shown window needs).
QRadioButton *sortChoice(QWidget *parent, const QString &name, const QString &text,
                         const QRect &place)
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

QString levelsTitle(okved::TreeLevels levels)
{
    switch (levels) {
    case okved::TreeLevels::ThreePieces: return QStringLiteral("три уровня");
    case okved::TreeLevels::Standard: return QStringLiteral("по стандарту");
    }
    return {};
}

// A label naming `control` for the keyboard (Alt and its underlined letter) and for screen readers.
QLabel *labelFor(QWidget *control, const QString &text)
{
    auto *label = new QLabel(text, control->parentWidget());
    label->setBuddy(control);
    control->setAccessibleName(QString(text).remove('&').remove(':'));
    return label;
}

} // namespace

TfrmTree *frmTree = nullptr;

TfrmTree::TfrmTree(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTree"));
    setWindowTitle(QStringLiteral("Дерево отраслей"));
    setFont(classicFont(kFontPixelSize));
    new FramePlacement(this, kOuterSize, kMinimumOuterWidth);
}

void TfrmTree::setVisible(bool visible)
{
    if (visible && !tv1)
        createContents();
    QWidget::setVisible(visible);
}

// Made at the first showing: the view, its models and the controls around them are most of what
// the window costs, and the program may never show it.
void TfrmTree::createContents()
{
    // The row of the tree's choices, over the search line.
    auto *choices = new QWidget(this);
    choices->setObjectName(QStringLiteral("rowChoices"));
    cbEdition = new QComboBox(choices);
    cbEdition->setObjectName(QStringLiteral("cbEdition"));
    cbEdition->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const okved::Edition *edition : okved::Edition::all())
        cbEdition->addItem(okved::fromCp1251(edition->fullTitle()), editionData(*edition));
    cbLevels = new QComboBox(choices);
    cbLevels->setObjectName(QStringLiteral("cbLevels"));
    cbLevels->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chkDetails = new QCheckBox(QStringLiteral("&Подробности"), choices);
    chkDetails->setObjectName(QStringLiteral("chkDetails"));
    chkDetails->setChecked(m_kept.details);
    // The edition's title gives way first where the window is narrow: it stays readable longest.
    cbLevels->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chkDetails->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *choiceRow = new QHBoxLayout(choices);
    choiceRow->setContentsMargins(2, 2, 2, 2);
    choiceRow->setSpacing(3);
    choiceRow->addWidget(labelFor(cbEdition, QStringLiteral("&Редакция:")));
    choiceRow->addWidget(cbEdition);
    choiceRow->addWidget(labelFor(cbLevels, QStringLiteral("&Уровни:")));
    choiceRow->addWidget(cbLevels);
    choiceRow->addStretch();
    choiceRow->addWidget(chkDetails);
    offerLevelsOf(*okved::Edition::all().front());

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
    splTree = new QSplitter(Qt::Vertical, this);
    splTree->setObjectName(QStringLiteral("splTree"));
    splTree->setChildrenCollapsible(false);
    tv1 = new QTreeView(splTree);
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
    keepCurrentRowInSight(tv1);
    pnlDetails = new TreeDetailsPane(splTree);
    pnlDetails->setVisible(m_kept.details);
    splTree->addWidget(tv1);
    splTree->addWidget(pnlDetails);
    // The window's changes of size go to the tree: the pane keeps the height it was given.
    splTree->setStretchFactor(0, 1);
    splTree->setStretchFactor(1, 0);

    const ClosingPanel bottom = closingPanel(this, kPanelHeight, kButtonSize);
    Panel1 = bottom.panel;
    Button2 = bottom.button;

    Panel2 = sunkenPanel(Panel1, QStringLiteral("Panel2"));
    Panel2->setFixedWidth(kSortPanelWidth);

    rbSortKod = sortChoice(Panel2, QStringLiteral("rbSortKod"),
                           QStringLiteral("Упорядочить по коду"), kSortKodPlace);
    rbSortName = sortChoice(Panel2, QStringLiteral("rbSortName"),
                            QStringLiteral("Упорядочить по наименованию"), kSortNamePlace);
    // An exclusive group may start with neither button checked; it stays so until the first
    // showing.
    m_sortOrder = new QButtonGroup(this);
    m_sortOrder->addButton(rbSortKod);
    m_sortOrder->addButton(rbSortName);

    bottom.layout->addWidget(Panel2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(choices);
    layout->addWidget(txtFind);
    layout->addWidget(lblFound);
    layout->addWidget(splTree, 1);
    layout->addWidget(Panel1);
    // The window opens with the tree at the keyboard, as it always has; Ctrl+F or a click reaches
    // the line.
    tv1->setFocus();

    connect(Button2, &QPushButton::clicked, this, &TfrmTree::Button1Click);
    // A rebuild that fails is told here, before the error could unwind through the control.
    for (QRadioButton *button : {rbSortKod, rbSortName}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                runTellingErrors([this] { rbSortClick(); });
        });
    }
    connect(cbEdition, &QComboBox::currentIndexChanged, this,
            [this] { runTellingErrors([this] { cbEditionChange(); }); });
    connect(cbLevels, &QComboBox::currentIndexChanged, this,
            [this] { runTellingErrors([this] { cbLevelsChange(); }); });
    connect(chkDetails, &QCheckBox::toggled, this, [this](bool shown) {
        pnlDetails->setVisible(shown);
        // A pane hidden has no height of its own to come back to.
        if (shown)
            givePaneItsRoom();
        showDetails();
        okved::TreeWindowOptions kept = m_kept;
        kept.details = shown;
        keep(kept);
    });
    // Only the user moves the handle; the pane's height is kept as the user leaves it.
    connect(splTree, &QSplitter::splitterMoved, this, [this] {
        okved::TreeWindowOptions kept = m_kept;
        kept.paneHeight = splTree->sizes().at(1);
        keep(kept);
    });
    connect(pnlDetails, &TreeDetailsPane::counterpartChosen, this, &TfrmTree::showCode);
    tv1->setModel(m_filter);
    connect(tv1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmTree::showDetails);
    connect(tv1, &QTreeView::doubleClicked, this, &TfrmTree::tv1DblClick);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this,
            &TfrmTree::Button1Click);
    connect(txtFind, &QLineEdit::textChanged, this, &TfrmTree::txtFindChange);
    connect(txtFind, &QLineEdit::returnPressed, this, &TfrmTree::chooseSelected);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            &TfrmTree::focusFind);
    // The filter hears the keys of the window and of every control, for the mnemonics typed in
    // the Latin layout.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

TfrmTree::~TfrmTree() = default;

void TfrmTree::setTable(TableSource source)
{
    m_tableSource = std::move(source);
    m_defaultTable = nullptr;
}

const okved::ClassifierTable *TfrmTree::tableOf(const okved::Edition &edition)
{
    if (!m_tableSource)
        return nullptr;
    if (&edition != okved::Edition::all().front())
        return &edition.table();
    if (!m_defaultTable)
        m_defaultTable = &m_tableSource();
    return m_defaultTable;
}

const okved::Edition &TfrmTree::shownEdition() const
{
    return m_shown ? *m_shown->edition : *okved::Edition::all().front();
}

bool TfrmTree::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && followLatinMnemonic(this, *static_cast<QKeyEvent *>(event)))
        return true;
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
        // The clear button's picture is read through Qt's image plugins, all of them loaded for
        // it: a cost of its own that the start of the program need not pay.
        txtFind->setClearButtonEnabled(true);
        widenToText(rbSortKod);
        widenToText(rbSortName);
        givePaneItsRoom();
    }
    QWidget::showEvent(event);
    // A spontaneous show is the window system restoring the window, not the program opening it.
    if (!event->spontaneous())
        FormShow();
}

void TfrmTree::FormShow()
{
    if (const okved::Edition *edition = m_editionToOpen) {
        const QSignalBlocker quiet(cbEdition);
        cbEdition->setCurrentIndex(cbEdition->findData(editionData(*edition)));
        offerLevelsOf(*edition);
    }
    if (!rbSortKod->isChecked()) {
        rbSortKod->setChecked(true);
        return;
    }
    const TreeChoice wanted = chosen();
    if (!m_shown || m_shown->edition != wanted.edition || m_shown->levels != wanted.levels)
        runTellingErrors([this] { rebuild(); });
}

void TfrmTree::setKeptChoices(const okved::TreeWindowOptions &kept)
{
    if (!m_shownBefore)
        m_kept = kept;
}

// The tree keeps most of the room, the pane what its share gives it, or the height the user left
// it at (the splitter keeps the tree's least).
void TfrmTree::givePaneItsRoom()
{
    const int room = splTree->height() - splTree->handleWidth();
    const int pane =
        m_kept.paneHeight > 0 ? m_kept.paneHeight : room * kPaneShare / (kTreeShare + kPaneShare);
    splTree->setSizes({qMax(0, room - pane), pane});
}

void TfrmTree::keep(const okved::TreeWindowOptions &kept)
{
    if (kept == m_kept)
        return;
    m_kept = kept;
    emit keptChoicesChanged(m_kept);
}

void TfrmTree::Button1Click()
{
    close();
}

void TfrmTree::rbSortClick()
{
    rebuild();
}

void TfrmTree::cbEditionChange()
{
    const okved::Edition *edition = editionOfData(cbEdition->currentData());
    if (!edition)
        return;
    offerLevelsOf(*edition);
    rebuild();
}

void TfrmTree::cbLevelsChange()
{
    rebuild();
}

// The levels `edition` offers, current the ones it was last shown in, else the standard's where
// the user last chose them (in this run or the last), else its default; with one alone there is
// nothing to choose.
void TfrmTree::offerLevelsOf(const okved::Edition &edition)
{
    const QSignalBlocker quiet(cbLevels);
    cbLevels->clear();
    for (const okved::TreeLevels levels : edition.treeLevels())
        cbLevels->addItem(levelsTitle(levels), static_cast<int>(levels));
    const auto remembered = m_levelsChosen.constFind(&edition);
    const int standard = cbLevels->findData(static_cast<int>(okved::TreeLevels::Standard));
    if (remembered != m_levelsChosen.constEnd())
        cbLevels->setCurrentIndex(cbLevels->findData(static_cast<int>(*remembered)));
    else if (m_kept.standardLevels && standard >= 0)
        cbLevels->setCurrentIndex(standard);
    cbLevels->setEnabled(cbLevels->count() > 1);
}

TfrmTree::TreeChoice TfrmTree::chosen() const
{
    const okved::Edition *edition = editionOfData(cbEdition->currentData());
    return {edition ? edition : okved::Edition::all().front(),
            rbSortKod->isChecked() ? okved::TreeOrder::ByCode : okved::TreeOrder::ByName,
            static_cast<okved::TreeLevels>(cbLevels->currentData().toInt())};
}

void TfrmTree::rebuild()
{
    const TreeChoice wanted = chosen();
    const okved::ClassifierTable *table = tableOf(*wanted.edition);
    if (!table)
        return;
    const RebuildNotice notice(this, m_noticeAnchor);
    std::vector<okved::TreeNode> forest;
    try {
        forest = m_buildTree(*table, wanted.order, wanted.edition->treeShape(wanted.levels));
    } catch (...) {
        // The tree on show stays, and so do the choices that tell what it is.
        showChoice(m_shown);
        throw;
    }
    m_shown = wanted;
    m_levelsChosen.insert(wanted.edition, wanted.levels);
    // Kept where there was a choice to make.
    if (wanted.edition->treeLevels().size() > 1) {
        okved::TreeWindowOptions kept = m_kept;
        kept.standardLevels = wanted.levels == okved::TreeLevels::Standard;
        keep(kept);
    }
    // Held, the view paints the new tree once, when the event loop runs again.
    tv1->setUpdatesEnabled(false);
    m_nodes->setForest(std::move(forest));
    // The new tree is searched again: its captions place the found words differently, and
    // another edition has other names.
    if (m_filter->isFiltering())
        txtFindChange();
    tv1->setUpdatesEnabled(true);
    showDetails();
}

// The controls set to tell `choice` without rebuilding anything; no choice unchecks the orders.
void TfrmTree::showChoice(const std::optional<TreeChoice> &choice)
{
    const QSignalBlocker kod(rbSortKod);
    const QSignalBlocker name(rbSortName);
    const QSignalBlocker edition(cbEdition);
    // An exclusive group cannot uncheck its checked button.
    m_sortOrder->setExclusive(false);
    rbSortKod->setChecked(choice && choice->order == okved::TreeOrder::ByCode);
    rbSortName->setChecked(choice && choice->order == okved::TreeOrder::ByName);
    m_sortOrder->setExclusive(true);
    const okved::Edition &shown = choice ? *choice->edition : *okved::Edition::all().front();
    cbEdition->setCurrentIndex(cbEdition->findData(editionData(shown)));
    offerLevelsOf(shown);
    if (choice) {
        const QSignalBlocker levels(cbLevels);
        cbLevels->setCurrentIndex(cbLevels->findData(static_cast<int>(choice->levels)));
    }
}

void TfrmTree::showCode(const okved::Edition &edition, const QString &code)
{
    // The change of edition rebuilds, telling its own errors; a tree that failed to come leaves
    // nothing to choose in.
    cbEdition->setCurrentIndex(cbEdition->findData(editionData(edition)));
    if (&shownEdition() != &edition)
        return;
    QModelIndex node = nodeOfKey(m_filter, ClassifierTreeModel::kCodeRole, code);
    if (!node.isValid() && m_filter->isFiltering()) {
        txtFind->clear();
        node = nodeOfKey(m_filter, ClassifierTreeModel::kCodeRole, code);
    }
    showCurrent(tv1, node);
    tv1->setFocus();
}

void TfrmTree::tv1DblClick(const QModelIndex &index)
{
    if (!index.isValid() || !m_shown)
        return;
    const QString code = codeOf(index);
    if (!m_shown->edition->lineOfCode(okved::toCp1251(code)))
        return;
    emit codeChosen(*m_shown->edition, code);
}

void TfrmTree::txtFindChange()
{
    const std::string query = okved::toCp1251(txtFind->text());
    if (m_shown && okved::IsSearchQuery(query))
        showFound(query);
    else
        showWholeTree();
}

void TfrmTree::showFound(const std::string &query)
{
    if (!m_filter->isFiltering())
        m_beforeSearch = TreeViewState::of(tv1, ClassifierTreeModel::kCodeRole);
    const okved::Edition &edition = *m_shown->edition;
    const okved::SearchResult found = edition.search().find(query);
    pnlDetails->markFoundInNotes(edition, query, found);
    const okved::TreeFinding finding = okved::FindInTree(found, edition.table(), m_shown->order,
                                                         edition.treeShape(m_shown->levels));
    m_filter->showFound(finding);
    tv1->expandAll();
    const QModelIndex best =
        nodeOfKey(m_filter, ClassifierTreeModel::kCodeRole, m_filter->bestCode());
    tv1->setCurrentIndex(best);
    if (best.isValid())
        tv1->scrollTo(best);
    tellFinding(found, finding);
}

// Back to the whole tree, expanded as it was when the search began; the node chosen among the
// found ones stays chosen, in sight.
void TfrmTree::showWholeTree()
{
    tellFoundNothing(false);
    pnlDetails->markFoundInNotes(shownEdition(), {}, {});
    if (!m_filter->isFiltering())
        return;
    const QString picked = codeOf(tv1->currentIndex());
    m_filter->showAll();
    m_beforeSearch.restoreTo(tv1, picked);
    m_beforeSearch = {};
    // Centring a row scrolls sideways by half of what the widest caption overhangs the view: the
    // tree comes back at its left edge, where the codes are.
    tv1->horizontalScrollBar()->setValue(0);
}

// Enter on a node, in the line or in the tree, chooses it as a double-click does.
void TfrmTree::chooseSelected()
{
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
    m_saidFoundNothing = nothing;
    colourStatus();
    lblFound->setText(nothing ? QStringLiteral("Ничего не найдено") : QString());
}

// "Nothing found" under the line in the red of the line's, in a shade that reads on the window;
// how a query was read is only information, and is told in the window's own colour.
void TfrmTree::colourStatus()
{
    QPalette colours;
    if (m_saidFoundNothing)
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

// What the search found, told as quietly as finding nothing is, under the line: a query read again
// in the Russian layout, an answer that is only the nearest the table has, and a first hit the
// thesaurus or an explanatory note led to rather than its name: one of its own code, or, in an
// edition without notes, one of a code of the other edition the key leads to.
void TfrmTree::tellFinding(const okved::SearchResult &found, const okved::TreeFinding &finding)
{
    tellFoundNothing(finding.nodes.empty());
    if (finding.nodes.empty())
        return;
    QStringList said;
    if (found.retypedInRussian)
        said << QStringLiteral("Показаны результаты для «%1».")
                    .arg(okved::fromCp1251(found.retypedQuery));
    if (finding.partial)
        said << QStringLiteral("Ни одно наименование не содержит всех слов: показаны ближайшие.");
    if (!found.hits.empty() && found.hits.front().foundIn == okved::FoundIn::Thesaurus)
        said << QStringLiteral("Первое найдено по словарю обиходных слов, не по наименованию.");
    if (!found.hits.empty() && found.hits.front().foundIn == okved::FoundIn::Note)
        said << QStringLiteral("Первое найдено в пояснении к группировке, не в наименовании.");
    if (!found.hits.empty() && found.hits.front().foundIn == okved::FoundIn::CounterpartNote)
        said << QStringLiteral(
            "Первое найдено в пояснении к соответствующему коду другой редакции.");
    lblFound->setText(said.join(' '));
}

// A pane put away is brought up to date when it is shown again, not at every move in the tree.
void TfrmTree::showDetails()
{
    if (chkDetails->isChecked())
        pnlDetails->showNode(shownEdition(), codeOf(tv1->currentIndex()));
}
