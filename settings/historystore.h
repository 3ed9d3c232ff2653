// SPDX-License-Identifier: MIT
#pragma once

#include "settings/options.h"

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
    QRect normal;         // the frame of the restored window
    bool visible = false; // the save runs while the window is being destroyed
};

// A load or save that did not happen: the message the user reads, and the system's reason.
struct HistoryError {
    QString message;
    QString reason;
};

// What a load found. Both parts can be set: a read that fails part way gives the entries read
// before the failure along with it.
struct HistoryLoad {
    // The stored history, or nullopt when the list is to stay as it is.
    std::optional<QStringList> history;
    // Why the file could not be read; never set for a missing file.
    std::optional<HistoryError> error;
    // The user's choices kept beside the history; the defaults when the file holds none.
    Options options;
};

// The search history in the settings file "vlOKVED" (Windows-1251, INI kind): the code box's list,
// newest first, in [frmMain.txtKod_Items], bookkeeping about the main window in [frmMain], and the
// user's options in [Options].
class HistoryStore {
public:
    // The file in the user's configuration folder: $XDG_CONFIG_HOME if absolute, else ~/.config.
    static QString defaultPath();

    // What a save writes, so that the file always stays far below kMaxFileSize: at most kMaxEntries
    // entries (the newest), each stored in at most kMaxEntryBytes of Windows-1251. A hundred
    // searches is more than anyone scrolls back through; 2047 bytes (some 340 codes) fit the
    // 2048-byte buffer, terminating NUL included, that Windows programs commonly read a profile
    // value into, so the Windows program gets an entry as stored. The items come to about 210 KB
    // at most, a tenth of kMaxFileSize.
    static constexpr int kMaxEntries = 100;
    static constexpr int kMaxEntryBytes = 2047;
    // A file larger than this is read only when it holds nothing but a history (an older version of
    // the program wrote such files); anything else that large is not ours.
    static constexpr qint64 kMaxFileSize = 2 * 1024 * 1024;

    explicit HistoryStore(QString path = defaultPath());
    const QString &path() const { return m_path; }

    // The first kMaxEntries stored entries, nothing when the list is to stay as it is (no history,
    // a stored form version below 0), and an error when a file is there but cannot be read (not a
    // file, unreadable, too large and not a history). A garbled file gives what can be made of it.
    // Memory and time stay small whatever the file holds.
    HistoryLoad load() const;

    // Rewrites the file with `history` in place of the stored one. A file of nothing but the
    // history is written anew; in any other, every other section and key is kept. An entry longer
    // than kMaxEntryBytes is stored cut where a code ends, ending in an ellipsis; entries past
    // kMaxEntries, the oldest, are not stored; so are more of the oldest when the kept lines leave
    // too little room under kMaxFileSize. The file is replaced whole or not at all. An existing
    // file that cannot be read, or whose kept lines leave no room even for the newest entry, is
    // left alone rather than overwritten with what little is known of it. With `options`, they are
    // written too; without, the file keeps the options it has.
    std::optional<HistoryError> save(const QStringList &history, const WindowPlacement &placement,
                                     const std::optional<Options> &options = std::nullopt) const;

private:
    QString m_path;
};

} // namespace okved
