// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcHistory)

namespace okved {

// Where the main window is, as the history file records it (the file never puts it back).
struct WindowPlacement {
    int flags = 0;
    int showCmd = 1; // 1 shown normally, 2 minimised
    int pixelsPerInch = 96;
    QPoint minimisedPos{-1, -1};
    QPoint maximisedPos{-1, -1};
    QRect normal; // the frame of the restored window
    bool visible = false; // the save runs while the window is being destroyed
};

// A save that did not happen: the message the user reads, and the system's reason.
struct HistoryError {
    QString message;
    QString reason;
};

// The search history in the settings file "vlOKVED" (Windows-1251, INI kind): the code box's list,
// newest first, in [frmMain.txtKod_Items], and bookkeeping about the main window in [frmMain].
class HistoryStore {
public:
    // The file in the user's configuration folder: $XDG_CONFIG_HOME if absolute, else ~/.config.
    static QString defaultPath();

    explicit HistoryStore(QString path = defaultPath());
    const QString &path() const { return m_path; }

    // The stored history, or nullopt when the list is to stay as it is (no history, a stored
    // form version below 0). A file that is missing, unreadable or absurd reads as no history; a
    // garbled one gives what can be made of it. Never fails.
    std::optional<QStringList> load() const;

    // Rewrites the file with `history` in place of the stored one, keeping every other section and
    // key. The file is replaced whole or not at all. An existing file that cannot be read is left
    // alone rather than overwritten with what little is known of it.
    std::optional<HistoryError> save(const QStringList &history, const WindowPlacement &placement) const;

private:
    QString m_path;
};

} // namespace okved
