// SPDX-License-Identifier: MIT
#include "ui/mnemonic.h"

#include "core/keylayout.h"
#include "settings/cp1251text.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <string>

// Retypes the Latin letter in the Russian layout and compares it with the letter after '&'. The
// window-wide search applies this test to labels, then buttons, and stops at the first match, so a
// label wins over a button sharing its letter.
bool isLatinTwinOfMnemonic(const QKeyEvent &key, const QString &text)
{
    if (!(key.modifiers() & Qt::AltModifier) || key.key() < Qt::Key_A || key.key() > Qt::Key_Z)
        return false;
    // Without an '&' indexOf gives -1, so this is 0 and rejected below, as is an '&' ending the
    // text.
    const qsizetype mnemonic = text.indexOf(u'&') + 1;
    if (mnemonic <= 0 || mnemonic >= text.size())
        return false;
    // Alt+H gives "h", retyped as "р", which matches "&Редакция:" once its "Р" is lowered.
    const std::string latin(1, static_cast<char>('a' + (key.key() - Qt::Key_A)));
    return okved::fromCp1251(okved::retypedInRussianLayout(latin)) == text.at(mnemonic).toLower();
}

bool followLatinMnemonic(QWidget *window, const QKeyEvent &key)
{
    if (!(key.modifiers() & Qt::AltModifier))
        return false;
    const auto reachable = [](const QWidget *control) {
        return control && control->isVisible() && control->isEnabled();
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        QWidget *buddy = label->buddy();
        if (reachable(label) && reachable(buddy) && isLatinTwinOfMnemonic(key, label->text())) {
            buddy->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (reachable(button) && isLatinTwinOfMnemonic(key, button->text())) {
            // A button outside the Tab order is clicked without taking the focus.
            if (button->focusPolicy() & Qt::TabFocus)
                button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
            return true;
        }
    }
    return false;
}
