// SPDX-License-Identifier: MIT
#include "ui/about.h"

#include "ui/enterkey.h"
#include "ui/hoverlabel.h"
#include "ui/links.h"
#include "ui/maker.h"
#include "ui/placement.h"
#include "ui/tooltipduration.h"
#include "version.h"

#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

constexpr QSize kClientSize(500, 300);
constexpr int kToolTipMsec = 25000;
const QColor kTextColour(45, 69, 131);

constexpr QRect kCloseRect(12, 276, 71, 18);
// The close pictures leave this much room on the left for their cross; the label's text follows.
constexpr int kCloseTextIndent = 20;
constexpr QRect kAuthorsRect(12, 105, 165, 40);
constexpr QRect kLegalRect(12, 178, 202, 91);
constexpr QRect kSiteRect(12, 148, 137, 13);
constexpr QRect kSupportRect(12, 162, 122, 13);
// Beside the close control, on the same line, clear of the picture's card on the right (from
// x = 236); a pixel smaller than the notices, so that the words fit there.
constexpr QRect kShowAtStartRect(88, 277, 146, 16);
constexpr int kShowAtStartPixelSize = 10;

constexpr int kProductTop = 59;
constexpr int kProductLabelSide = 36;
constexpr int kProductIconSide = 32;
constexpr int kProductLefts[std::size(kMakerProducts)] = {16, 60, 108, 151};
// In the background the products show as faint grey marks; hovering one shows it in colour.
constexpr qreal kIdleProductOpacity = 0.35;

const QString kAuthorsNotice = QStringLiteral("Вельтарин, версия %1\n"
                                              "Авторы: команда «Волмерик»\n"
                                              "© Волмерик, 2026");

const QString kLegalNotice = QStringLiteral("Распространяется по лицензии MIT\n"
                                            "и предоставляется «как есть», без\n"
                                            "каких-либо гарантий. Авторы не\n"
                                            "отвечают за последствия ее\n"
                                            "использования. Данные ОКВЭД\n"
                                            "приведены для справки; силу имеет\n"
                                            "только официальный текст.");

// "Tahoma" is the look the window is drawn for; where it is missing, DejaVu Sans Condensed keeps
// close to its narrow letters, so the texts fit their places.
QFont noticeFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(11);
    return font;
}

QFont linkFont(bool underlined)
{
    QFont font = noticeFont();
    font.setBold(true);
    font.setUnderline(underlined);
    return font;
}

// Pictures are drawn from their vector source at the screen's pixel density, so they stay sharp
// on high-density screens too. Through Qt's image plugin for vector pictures, which is loaded only
// then: the program does not link vector drawing, and starts without it.
QImage renderSvg(const QString &path, QSize size, qreal pixelRatio)
{
    QImageReader reader(path, "svg");
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(size * pixelRatio);
    QImage image = reader.read();
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

QImage greyed(QImage image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(pixel[x]);
            pixel[x] = qRgba(grey, grey, grey, qAlpha(pixel[x]));
        }
    }
    return image;
}

QRect productIconRect(int index)
{
    const int margin = (kProductLabelSide - kProductIconSide) / 2;
    return {kProductLefts[index] + margin, kProductTop + margin, kProductIconSide,
            kProductIconSide};
}

QString productToolTip(int index)
{
    return QString::fromUtf8(kMakerProducts[index].description)
        + QStringLiteral("\nКликните, чтобы узнать подробную информацию.\n")
        + QString::fromLatin1(kMakerProducts[index].page);
}

// A picture's place; what it shows is drawn when the window is first shown.
QLabel *addPicture(QWidget *parent, const QString &name, const QRect &place)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setGeometry(place);
    return picture;
}

HoverLabel *addClickable(QWidget *parent, const QString &name, const QRect &place,
                         const QString &toolTip)
{
    auto *label = new HoverLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(toolTip);
    return label;
}

} // namespace

TfrmAbout *frmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // No caption bar shows it, but the window manager's lists and switchers do.
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(kClientSize);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kTextColour);
    setPalette(colours);
    setFont(noticeFont());
    setApplicationToolTipDuration(kToolTipMsec);
}

// Made at the first showing: a focusable label lays its text out at once, which loads the
// window's face, and the program may never show the window.
void TfrmAbout::createContents()
{
    createPictures();
    createNotices();
    createLinks();
    createProductStrip();
    createStartChoice();
}

void TfrmAbout::setVisible(bool visible)
{
    if (visible && !chkShowAtStart)
        createContents();
    QDialog::setVisible(visible);
}

void TfrmAbout::createPictures()
{
    // The background takes no clicks of its own: a press on it does nothing.
    Image1 = addPicture(this, QStringLiteral("Image1"), rect());
    imgClose = addPicture(this, QStringLiteral("imgClose"), kCloseRect);
    imgCloseA = addPicture(this, QStringLiteral("imgCloseA"), kCloseRect);
    imgCloseA->hide();

    lblClose = addClickable(this, QStringLiteral("lblClose"), kCloseRect,
                            QStringLiteral("Закрыть окно \"О программе\""));
    lblClose->setText(QStringLiteral("Закрыть"));
    lblClose->setIndent(kCloseTextIndent);
    lblClose->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(lblClose, &HoverLabel::mouseEntered, this, &TfrmAbout::lblCloseMouseEnter);
    connect(lblClose, &HoverLabel::mouseLeft, this, &TfrmAbout::lblCloseMouseLeave);
    connect(lblClose, &HoverLabel::clicked, this, &TfrmAbout::lblCloseClick);
}

void TfrmAbout::createNotices()
{
    Label2 = new QLabel(kAuthorsNotice.arg(QStringLiteral(OKVED_VERSION)), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(kAuthorsRect);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label3 = new QLabel(kLegalNotice, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(kLegalRect);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TfrmAbout::createLinks()
{
    lblSite = addClickable(this, QStringLiteral("lblSite"), kSiteRect,
                           QStringLiteral("Посетить сайт программы в Интернет"));
    lblSite->setText(QUrl(QString::fromLatin1(kMakerSiteUrl)).host());
    RxLabel1 = addClickable(this, QStringLiteral("RxLabel1"), kSupportRect,
                            QStringLiteral("Написать письмо разработчикам программы"));
    RxLabel1->setText(QString::fromLatin1(kMakerSupportAddress));

    for (HoverLabel *link : {lblSite, RxLabel1}) {
        link->setFont(linkFont(false));
        connect(link, &HoverLabel::mouseEntered, this, [this, link] { lblSiteMouseEnter(link); });
        connect(link, &HoverLabel::mouseLeft, this, [this, link] { lblSiteMouseLeave(link); });
    }
    connect(lblSite, &HoverLabel::clicked, this, &TfrmAbout::lblSiteClick);
    connect(RxLabel1, &HoverLabel::clicked, this, &TfrmAbout::RxLabel1Click);
}

void TfrmAbout::createProductStrip()
{
    for (int i = 0; i < kProductCount; ++i) {
        imgProducts[i] =
            addPicture(this, QStringLiteral("imgProduct%1").arg(i + 1), productIconRect(i));
        imgProducts[i]->hide();

        const QRect labelPlace(kProductLefts[i], kProductTop, kProductLabelSide, kProductLabelSide);
        lblProducts[i] = addClickable(this, QStringLiteral("lblProduct%1").arg(i + 1), labelPlace,
                                      productToolTip(i));
        connect(lblProducts[i], &HoverLabel::mouseEntered, this,
                [this, i] { productMouseEnter(i); });
        connect(lblProducts[i], &HoverLabel::mouseLeft, this, [this, i] { productMouseLeave(i); });
        connect(lblProducts[i], &HoverLabel::clicked, this, [this, i] { productClick(i); });
    }
}

void TfrmAbout::createStartChoice()
{
    chkShowAtStart = new QCheckBox(QStringLiteral("Показывать при запуске"), this);
    chkShowAtStart->setObjectName(QStringLiteral("chkShowAtStart"));
    chkShowAtStart->setGeometry(kShowAtStartRect);
    QFont font = noticeFont();
    font.setPixelSize(kShowAtStartPixelSize);
    chkShowAtStart->setFont(font);
    chkShowAtStart->setChecked(m_showAtStart);
    connect(chkShowAtStart, &QCheckBox::toggled, this, &TfrmAbout::showAtStartToggled);
}

void TfrmAbout::setShowAtStart(bool show)
{
    m_showAtStart = show;
    if (chkShowAtStart)
        chkShowAtStart->setChecked(show);
}

bool TfrmAbout::showsAtStart() const
{
    return chkShowAtStart ? chkShowAtStart->isChecked() : m_showAtStart;
}

// The pointer leaves with the window, whether it was closed by a click or by Esc: the next
// showing starts with no control lit.
void TfrmAbout::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    lblCloseMouseLeave();
    for (HoverLabel *link : {lblSite, RxLabel1})
        lblSiteMouseLeave(link);
    for (int i = 0; i < kProductCount; ++i)
        productMouseLeave(i);
}

// The pictures and the measuring of texts are most of what making the window costs, and the
// program may never show it.
void TfrmAbout::prepareFirstShowing()
{
    // The support address is longer than its place; a link must show its whole text, so the
    // place grows to the right when the text needs it.
    for (HoverLabel *link : {lblSite, RxLabel1})
        link->resize(std::max(link->width(), link->sizeHint().width()), link->height());

    const qreal ratio = devicePixelRatioF();
    QImage background = renderSvg(QStringLiteral(":/about/background.svg"), kClientSize, ratio);
    QPainter painter(&background);
    painter.setOpacity(kIdleProductOpacity);
    for (int i = 0; i < kProductCount; ++i) {
        const QRect place = productIconRect(i);
        const QImage icon = renderSvg(kMakerProducts[i].picture, place.size(), ratio);
        painter.drawImage(place, greyed(icon));
        imgProducts[i]->setPixmap(QPixmap::fromImage(icon));
    }
    painter.end();
    Image1->setPixmap(QPixmap::fromImage(background));
    imgClose->setPixmap(QPixmap::fromImage(
        renderSvg(QStringLiteral(":/about/close.svg"), kCloseRect.size(), ratio)));
    imgCloseA->setPixmap(QPixmap::fromImage(
        renderSvg(QStringLiteral(":/about/close-active.svg"), kCloseRect.size(), ratio)));
    m_preparedForShowing = true;
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    if (!m_preparedForShowing)
        prepareFirstShowing();
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Every opening starts at the close control, so that Enter closes the window; Tab goes on to
    // the links, the products and the box.
    lblClose->setFocus();
}

// Enter closes the window wherever the focus is, save on a link, which Enter opens.
void TfrmAbout::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event->key())) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAbout::lblCloseMouseEnter()
{
    imgCloseA->show();
    imgClose->hide();
}

void TfrmAbout::lblCloseMouseLeave()
{
    imgClose->show();
    imgCloseA->hide();
}

void TfrmAbout::lblCloseClick()
{
    accept();
}

void TfrmAbout::lblSiteMouseEnter(QLabel *link)
{
    link->setFont(linkFont(true));
}

void TfrmAbout::lblSiteMouseLeave(QLabel *link)
{
    link->setFont(linkFont(false));
}

void TfrmAbout::lblSiteClick()
{
    openAddress(QUrl(QString::fromLatin1(kMakerSiteUrl)), this);
}

void TfrmAbout::RxLabel1Click()
{
    QUrl message;
    message.setScheme(QStringLiteral("mailto"));
    message.setPath(QString::fromLatin1(kMakerSupportAddress));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Вопрос ОКОНХ"));
    message.setQuery(query);
    openAddress(message, this);
}

void TfrmAbout::productMouseEnter(int index)
{
    imgProducts[index]->show();
}

void TfrmAbout::productMouseLeave(int index)
{
    imgProducts[index]->hide();
}

void TfrmAbout::productClick(int index)
{
    openAddress(QUrl(QString::fromLatin1(kMakerProducts[index].page)), this);
}
