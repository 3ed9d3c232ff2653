// SPDX-License-Identifier: MIT
#pragma once

class QKeyEvent;
class QString;
class QWidget;

// Alt and a control's underlined letter reach it in the Russian layout only: the letters are
// Cyrillic. With the Latin layout on, the same keys come as Alt and a Latin letter that no
// shortcut claims; these read them as the mnemonic they stand for.

// Whether `key` is Alt and the Latin key that types, in the Russian layout, the underlined letter
// of `text` (a control's text, '&' before that letter).
bool isLatinTwinOfMnemonic(const QKeyEvent &key, const QString &text);

// Does for `key`, Alt and a Latin letter, what its Russian twin does in `window`: the control
// named by the label whose mnemonic it is takes the focus, or the button whose mnemonic it is is
// pressed. Controls hidden or disabled are passed over. Returns whether any was reached.
bool followLatinMnemonic(QWidget *window, const QKeyEvent &key);
