// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

// Gives the application its identity, its title (which also captions every message box), its
// icon and Qt's own Russian texts. Runs before anything reads settings.
void setUpApplication(QApplication &app);
