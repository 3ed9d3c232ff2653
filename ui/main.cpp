// SPDX-License-Identifier: MIT
#include "ui/main.h"

#include "core/codelisting.h"
#include "core/edition.h"
#include "core/table.h"
#include "core/transitionkey.h"
#include "core/utils.h"
#include "settings/cp1251text.h"
#include "settings/options.h"
#include "ui/application.h"
#include "ui/contrast.h"
#include "ui/controls.h"
#include "ui/editiondata.h"
#include "ui/enterkey.h"
#include "ui/focusmark.h"
#include "ui/links.h"
#include "ui/maker.h"
#include "ui/mnemonic.h"
#include "ui/placement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QValidator>

#include <limits>
#include <utility>

namespace {

// The window's client area and its controls are laid out in fixed pixels, like the rest of the
// program's windows; nothing here stretches.
constexpr QSize kClientSize(330, 181);
const QColor kLabelColour(0, 0, 128); // navy
// The edition choice follows the memo's label on its row, up to the middle of the window: the rest
// of the gap between the code box and the memo stays the window's own surface, where a click opens
// the tree, and the search button above keeps the whole of its place.
constexpr int kEditionGap = 4;
// The style draws the menu's arrow in the button's corner, over the end of the text unless the
// button is a little wider than its text asks.
constexpr int kArrowRoom = 4;
constexpr int kEditionRowEnd = 150;

// Pasted text may carry line breaks, which a one-line code box cannot show and the history file
// cannot hold: each becomes a space.
class LineBreaksToSpaces : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &cursor) const override
    {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n]"));
        if (input.contains(u'\r') || input.contains(u'\n')) {
            const QString before = input.left(cursor).replace(lineBreak, QStringLiteral(" "));
            const QString after = input.mid(cursor).replace(lineBreak, QStringLiteral(" "));
            cursor = static_cast<int>(before.size());
            input = before + after;
        }
        return Acceptable;
    }
};

// The history file could not be read or written: told in the standard error box, and the window
// goes on.
void showHistoryError(QWidget *parent, const okved::HistoryError &error)
{
    showErrorBox(error.message, error.reason, parent);
}

// The labels size themselves to their text, as the window's labels always have: where the
// requested font is missing, its stand-in may be wider.
QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(
        {place.topLeft(), QSize(qMax(place.width(), label->sizeHint().width()), place.height())});
    return label;
}

} // namespace

TfrmMain *frmMain = nullptr;

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_edition(&okved::chosenEdition(m_options)), m_arguments(QCoreApplication::arguments())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(applicationTitle());
    setFixedSize(kClientSize);
    setFont(classicFont(11));

    createControls();
    createToolStrip();
    createStatusBar();
    createEditionChoice();
    setTabOrder(txtKod, mKod);
    new FramePlacement(this);

    // No control of this window shows a tooltip; the filter also hears the code box's keys and
    // the status bar's clicks.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    if (m_historyLoaded && !m_historySaved)
        saveHistory(true);
}

void TfrmMain::createControls()
{
    Label1 = addLabel(this, QStringLiteral("Label1"),
                      QStringLiteral("Код или список кодов для поиска"), {6, 4, 172, 13});
    Label2 = addLabel(this, QStringLiteral("Label2"), QStringLiteral("Отрасль"), {6, 38, 43, 13});
    colourLabels();

    txtKod = new QComboBox(this);
    txtKod->setObjectName(QStringLiteral("txtKod"));
    txtKod->setGeometry(4, 17, 197, 21);
    txtKod->setEditable(true);
    // The search puts the text into the list itself; the box must not add it a second time, nor
    // complete what is typed from the history (typing 15 must search 15, not 15.11).
    txtKod->setInsertPolicy(QComboBox::NoInsert);
    txtKod->setCompleter(nullptr);
    txtKod->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtKod->setValidator(new LineBreaksToSpaces(txtKod));
    // A pasted list of codes is searched whole, however long: the edit field's own limit of
    // 32767 characters would cut it without a word.
    txtKod->lineEdit()->setMaxLength(std::numeric_limits<int>::max());

    Button1 = new QPushButton(builtPicture(QStringLiteral(":/main/search.argb")),
                              QStringLiteral("Поиск"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(207, 15, 74, 25);
    Button1->setIconSize({16, 16});
    Button1->setFocusPolicy(Qt::NoFocus);
    connect(Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);

    mKod = new QPlainTextEdit(this);
    mKod->setObjectName(QStringLiteral("mKod"));
    mKod->setGeometry(4, 51, 277, 110);
    mKod->setReadOnly(true);
    mKod->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mKod->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mKod->setTabChangesFocus(true);
    markKeyboardFocus(mKod);

    // Each box is announced by its label, not by what it holds.
    for (const auto &[label, box] :
         {std::pair<QLabel *, QWidget *>{Label1, txtKod}, {Label2, mKod}}) {
        label->setBuddy(box);
        box->setAccessibleName(label->text());
    }
}

// Navy, where it reads on the window's colour; on a dark scheme it does not.
void TfrmMain::colourLabels()
{
    const QColor colour = legibleOn(kLabelColour, palette().color(QPalette::Window),
                                    palette().color(QPalette::WindowText));
    for (QLabel *label : {Label1, Label2}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, colour);
        label->setPalette(colours);
    }
}

void TfrmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && Label1)
        colourLabels();
}

void TfrmMain::createToolStrip()
{
    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setGeometry(287, 0, 43, 162);
    // Help on F1 and quitting on Ctrl+Q, as desktops have them; the tree on Ctrl+T, and About
    // beside help, on Shift+F1.
    acnTree = addToolAction(QStringLiteral("acnTree"), QStringLiteral("Построить дерево отраслей"),
                            QStringLiteral("tree"), 0, &TfrmMain::acnTreeExecute);
    acnTree->setShortcut(Qt::CTRL | Qt::Key_T);
    acnInfo = addToolAction(QStringLiteral("acnInfo"), QStringLiteral("Информация о КВЕД"),
                            QStringLiteral("info"), 36, &TfrmMain::acnInfoExecute);
    acnInfo->setShortcut(QKeySequence::HelpContents);
    acnAbout = addToolAction(QStringLiteral("acnAbout"), QStringLiteral("О программе"),
                             QStringLiteral("about"), 72, &TfrmMain::acnAboutExecute);
    acnAbout->setShortcut(Qt::SHIFT | Qt::Key_F1);
    acnExit = addToolAction(QStringLiteral("acnExit"), QStringLiteral("Выход"),
                            QStringLiteral("exit"), 124, &TfrmMain::acnExitExecute);
    acnExit->setShortcut(Qt::CTRL | Qt::Key_Q);
    // The keys are the program's, not only this window's: they work from the tree and information
    // windows too. A modal window (About, a message box) still holds them off while it is up.
    for (QAction *action : {acnTree, acnInfo, acnAbout, acnExit})
        action->setShortcutContext(Qt::ApplicationShortcut);
}

// One action with its flat picture button on the tool strip. The hint is the action's text, which
// also names the button for screen readers; it is never shown as a tooltip.
QAction *TfrmMain::addToolAction(const QString &name, const QString &hint, const QString &picture,
                                 int top, void (TfrmMain::*handler)())
{
    auto *action =
        new QAction(builtPicture(QStringLiteral(":/main/%1.argb").arg(picture)), hint, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    auto *button = new QToolButton(CoolBar1);
    // ToolButton1 to ToolButton4, top to bottom.
    button->setObjectName(
        QStringLiteral("ToolButton%1").arg(CoolBar1->findChildren<QToolButton *>().size()));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setIconSize({32, 32});
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry((CoolBar1->width() - 36) / 2, top, 36, 36);
    return action;
}

void TfrmMain::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, 162, 330, 19);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setCursor(Qt::PointingHandCursor);
    auto *panel = new QLabel(QStringLiteral("Разработчик: Компания Volmerick"), StatusBar1);
    panel->setObjectName(QStringLiteral("StatusPanel1"));
    panel->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(panel, 1);
}

// The flat button names the chosen edition; its menu offers every edition, with its release, and
// the per-code listing. It takes no focus, as the window's other buttons: Tab still goes from the
// code box to the memo and back, and Alt with the button's underlined letter opens the menu.
void TfrmMain::createEditionChoice()
{
    btnEdition = new QToolButton(this);
    btnEdition->setObjectName(QStringLiteral("btnEdition"));
    btnEdition->setAutoRaise(true);
    btnEdition->setFocusPolicy(Qt::NoFocus);
    btnEdition->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnEdition->setPopupMode(QToolButton::InstantPopup);
    m_editionMenu = new QMenu(btnEdition);
    m_editionMenu->setObjectName(QStringLiteral("mnuEdition"));
    btnEdition->setMenu(m_editionMenu);
    // The editions are read at the first showing, not when the window is made.
    connect(m_editionMenu, &QMenu::aboutToShow, this, &TfrmMain::fillEditionMenu);
}

void TfrmMain::fillEditionMenu()
{
    if (!m_editions) {
        m_editions = new QActionGroup(this);
        for (const okved::Edition *offered : okved::Edition::all()) {
            QAction *choice = m_editionMenu->addAction(okved::fromCp1251(offered->fullTitle()));
            choice->setObjectName(QStringLiteral("acnEdition%1").arg(offered->id()));
            choice->setCheckable(true);
            choice->setData(editionData(*offered));
            m_editions->addAction(choice);
            connect(choice, &QAction::triggered, this, [this, offered] { setEdition(*offered); });
        }
        m_editionMenu->addSeparator();
        acnPerCodeListing =
            m_editionMenu->addAction(QStringLiteral("Перечень по кодам с соответствиями"));
        acnPerCodeListing->setObjectName(QStringLiteral("acnPerCodeListing"));
        acnPerCodeListing->setCheckable(true);
        connect(acnPerCodeListing, &QAction::triggered, this, &TfrmMain::setPerCodeListing);
    }
    for (QAction *choice : m_editions->actions()) {
        choice->setChecked(editionOfData(choice->data()) == m_edition);
        // Opened by the keyboard, the menu shows where it stands.
        if (choice->isChecked())
            m_editionMenu->setActiveAction(choice);
    }
    acnPerCodeListing->setChecked(m_options.perCodeListing);
}

// The button says the edition by its title where that fits the row, else by its name for its
// codes; its first letter is the mnemonic. The release is said in the menu and to screen readers.
void TfrmMain::showEditionChosen()
{
    const okved::Edition &chosen = edition();
    const QRect label = Label2->geometry();
    const int left = label.right() + 1 + kEditionGap;
    const int room = kEditionRowEnd - left;
    const auto wanted = [this] { return btnEdition->sizeHint().width() + kArrowRoom; };
    for (const std::string_view name : {chosen.title(), chosen.codeLabel()}) {
        btnEdition->setText(u'&' + okved::fromCp1251(name));
        if (wanted() <= room)
            break;
    }
    btnEdition->setGeometry(left, label.top(), qMin(wanted(), room), label.height());
    btnEdition->setAccessibleName(
        QStringLiteral("Редакция классификатора: %1").arg(okved::fromCp1251(chosen.fullTitle())));
}

void TfrmMain::setEdition(const okved::Edition &edition)
{
    const bool changed = &edition != m_edition;
    m_edition = &edition;
    m_options.edition = edition.id();
    showEditionChosen();
    if (changed && m_decodedInput)
        showDecoded();
}

void TfrmMain::setPerCodeListing(bool on)
{
    const bool changed = on != m_options.perCodeListing;
    m_options.perCodeListing = on;
    if (changed && m_decodedInput)
        showDecoded();
}

// The Alt key of the button's mnemonic is matched by the letter it shows, which only the Russian
// layout types; with the Latin layout on, the same key comes here unclaimed, by its Latin name.
bool TfrmMain::isEditionKey(const QKeyEvent &key) const
{
    return isLatinTwinOfMnemonic(key, btnEdition->text());
}

void TfrmMain::Button1Click()
{
    const QString typed = txtKod->currentText();
    const std::string input = okved::toCp1251(typed);
    if (okved::trimmed(input).empty()) {
        QMessageBox box(QMessageBox::NoIcon, applicationTitle(),
                        QString::fromUtf8(okved::kBlankInputMessage), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    txtKod->insertItem(0, typed);
    mKod->clear();
    m_decodedInput = input;
    showDecoded();
}

// The last search in the chosen edition; with the per-code listing on, its block follows the
// decoded text after an empty line.
void TfrmMain::showDecoded()
{
    const okved::Edition &chosen = edition();
    std::string result;
    okved::DecodeCodes(*m_decodedInput, chosen.table(), result);
    QString text = okved::fromCp1251(result);
    if (m_options.perCodeListing) {
        QStringList block;
        for (const okved::TransitionKey *key : chosen.keys()) {
            const std::vector<std::string> lines =
                okved::CodeListing(*m_decodedInput, chosen, *key);
            // Each key's listing in a block of its own.
            if (!block.isEmpty() && !lines.empty())
                block.append(QString());
            for (const std::string &line : lines)
                block.append(QString::fromUtf8(line));
        }
        if (!text.isEmpty() && !block.isEmpty())
            text += QStringLiteral("\n\n");
        text += block.join(u'\n');
    }
    mKod->setPlainText(text);
}

const okved::ClassifierTable &TfrmMain::shOKONH() const
{
    return okved::ClassifierTable::builtIn();
}

void TfrmMain::searchCode(const QString &code)
{
    bringForward(this);
    txtKod->setEditText(code);
    Button1Click();
}

void TfrmMain::searchCode(const okved::Edition &edition, const QString &code)
{
    // The search follows at once: no need to show the last one again in the new edition first.
    m_decodedInput.reset();
    setEdition(edition);
    searchCode(code);
}

void TfrmMain::acnTreeExecute()
{
    emit treeRequested();
}

void TfrmMain::acnInfoExecute()
{
    emit infoRequested();
}

void TfrmMain::acnAboutExecute()
{
    emit aboutRequested();
}

void TfrmMain::acnExitExecute()
{
    close();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    loadHistory();
    showEditionChosen();
    FormShow();
}

void TfrmMain::FormShow()
{
    txtKod->setFocus();
    // In any letter case, whatever the user's language: a locale's own capitals (the Turkish
    // dotted İ) would miss it.
    const bool noSplash =
        m_arguments.value(1).compare(QLatin1StringView("VOLMERICK"), Qt::CaseInsensitive) == 0;
    // The splash comes up over a main window already on screen: after its first painting.
    m_splashPending = !noSplash && m_options.showAbout;
}

void TfrmMain::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_splashPending) {
        m_splashPending = false;
        QTimer::singleShot(0, this, &TfrmMain::acnAboutExecute);
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    saveHistory(false);
    event->accept();
    emit closed();
}

void TfrmMain::mousePressEvent(QMouseEvent *event)
{
    m_surfacePressed = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

// A click on the window itself, not on any of its controls, opens the tree.
void TfrmMain::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool clicked = m_surfacePressed && event->button() == Qt::LeftButton
        && rect().contains(at) && !childAt(at);
    m_surfacePressed = false;
    if (clicked)
        acnTreeExecute();
    else
        QWidget::mouseReleaseEvent(event);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    if (watched == txtKod && event->type() == QEvent::KeyPress)
        txtKodKeyDown(static_cast<QKeyEvent *>(event));
    // The mnemonic opens the menu at once: the button's own handling would press it for a moment
    // first, and hear no second press in that moment. The Latin twin comes as a key, but not from
    // the open menu itself, which is a window of its own.
    const bool editionKey = event->type() == QEvent::KeyPress
        && static_cast<QWidget *>(watched)->window() == this
        && isEditionKey(*static_cast<QKeyEvent *>(event));
    if (editionKey || (watched == btnEdition && event->type() == QEvent::Shortcut)) {
        btnEdition->showMenu();
        return true;
    }
    if (watched == StatusBar1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton
            && StatusBar1->rect().contains(release->position().toPoint()))
            StatusBar1Click();
    }
    return QWidget::eventFilter(watched, event);
}

// Enter, with any modifiers, searches; the key still goes on to the box.
void TfrmMain::txtKodKeyDown(QKeyEvent *event)
{
    if (isEnterKey(event->key()))
        Button1Click();
}

void TfrmMain::StatusBar1Click()
{
    openAddress(QUrl(QString::fromLatin1(kMakerSiteUrl)), this);
}

void TfrmMain::loadHistory()
{
    m_historyLoaded = true;
    const okved::HistoryLoad loaded = m_history.load();
    m_options = loaded.options;
    m_edition = &okved::chosenEdition(m_options);
    m_options.edition = m_edition->id();
    if (loaded.history) {
        txtKod->clear();
        txtKod->addItems(*loaded.history);
        txtKod->setCurrentIndex(-1);
    }
    // Queued like the splash, so that the box comes up over a main window already on screen.
    if (loaded.error)
        QTimer::singleShot(0, this,
                           [this, error = *loaded.error] { showHistoryError(this, error); });
}

void TfrmMain::saveHistory(bool destroying)
{
    if (!m_historyLoaded)
        return;
    m_historySaved = true;
    QStringList history;
    for (int i = 0; i < txtKod->count(); ++i)
        history.append(txtKod->itemText(i));
    okved::WindowPlacement placement;
    placement.showCmd = isMinimized() ? 2 : 1;
    placement.pixelsPerInch = qRound(screen()->logicalDotsPerInch());
    placement.normal = frameGeometry();
    placement.visible = destroying;
    const std::optional<okved::HistoryError> error = m_history.save(history, placement, m_options);
    if (!error)
        return;
    // A window being destroyed is past asking anything of the user.
    if (destroying) {
        qCWarning(lcHistory) << error->message << error->reason;
        return;
    }
    showHistoryError(this, *error);
}
