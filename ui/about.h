// SPDX-License-Identifier: MIT
#pragma once

#include "ui/maker.h"

#include <QDialog>

#include <array>
#include <iterator>

class HoverLabel;
class QCheckBox;
class QLabel;

// The About window, also the start-up splash: a borderless picture with the authors' notice, the
// links to the maker's site and support address, and a strip advertising the maker's other
// products. Creating it sets how long the program's tooltips stay up.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    static constexpr int kProductCount = static_cast<int>(std::size(kMakerProducts));

    // The box "Показывать при запуске": whether the window comes up at every start.
    void setShowAtStart(bool show);
    bool showsAtStart() const;

    // The window's controls are made at its first showing.
    void setVisible(bool visible) override;

signals:
    // The user ticked or unticked the box.
    void showAtStartToggled(bool show);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createContents();
    void createPictures();
    void createNotices();
    void createLinks();
    void createProductStrip();
    void createStartChoice();
    void prepareFirstShowing();

    void lblCloseMouseEnter();
    void lblCloseMouseLeave();
    void lblCloseClick();
    // One pair for both links, as they must look alike.
    void lblSiteMouseEnter(QLabel *link);
    void lblSiteMouseLeave(QLabel *link);
    void lblSiteClick();
    void RxLabel1Click();
    void productMouseEnter(int index);
    void productMouseLeave(int index);
    void productClick(int index);

    QLabel *Image1 = nullptr;
    QLabel *imgClose = nullptr;
    QLabel *imgCloseA = nullptr;
    HoverLabel *lblClose = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    HoverLabel *lblSite = nullptr;
    HoverLabel *RxLabel1 = nullptr;
    std::array<QLabel *, kProductCount> imgProducts{};
    std::array<HoverLabel *, kProductCount> lblProducts{};
    QCheckBox *chkShowAtStart = nullptr;
    bool m_showAtStart = true;
    bool m_preparedForShowing = false;
};

extern TfrmAbout *frmAbout;
