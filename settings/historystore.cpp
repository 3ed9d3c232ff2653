// SPDX-License-Identifier: MIT
#include "settings/historystore.h"

#include "core/table.h"
#include "core/utils.h"
#include "settings/cp1251text.h"
#include "settings/historyfile.h"
#include "settings/inifile.h"
#include "settings/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

Q_LOGGING_CATEGORY(lcHistory, "okved.history")

namespace okved {

namespace {

// Decimal with an optional sign, as the file writes integers, trimmed the program's way; anything
// else, including a number out of range, is `fallback`.
int toInt(std::string_view text, int fallback)
{
    text = trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? result
                                                                                     : fallback;
}

QString tooLargeReason()
{
    return QStringLiteral("Файл больше %1 байт и хранит не только историю.")
        .arg(HistoryStore::kMaxFileSize);
}

// The stored copy of an entry: one that does not fit is cut, and ends in an ellipsis so that the
// user sees it when it comes back. The cut never falls inside a code: the code it would split is
// left out whole, since its first characters are another code (15.5 of 15.51.13) that choosing the
// entry would decode. Only a run of code characters longer than the stored entry, no code of any
// edition, is cut inside. Windows-1251 has one character per byte, so no cut falls inside a
// character.
std::string storedEntry(const QString &entry)
{
    std::string bytes = toCp1251(entry);
    if (bytes.size() > static_cast<std::size_t>(HistoryStore::kMaxEntryBytes)) {
        std::size_t cut = HistoryStore::kMaxEntryBytes - 1;
        std::size_t codeStart = cut;
        if (isCodeChar(bytes[cut]))
            while (codeStart > 0 && isCodeChar(bytes[codeStart - 1]))
                --codeStart;
        if (codeStart > 0)
            cut = codeStart;
        bytes.resize(cut);
        bytes += kEllipsis;
    }
    return bytes;
}

void writeItems(IniFile &ini, const QStringList &history, qsizetype count)
{
    ini.eraseSection(kItemsSection);
    if (count == 0)
        return;
    ini.setValue(kItemsSection, "Count", std::to_string(count));
    for (qsizetype i = 0; i < count; ++i)
        ini.setValue(kItemsSection, "Item" + std::to_string(i), storedEntry(history[i]));
}

std::string pointPair(QPoint first, QPoint second)
{
    return toCp1251(QStringLiteral("%1,%2,%3,%4")
                        .arg(first.x())
                        .arg(first.y())
                        .arg(second.x())
                        .arg(second.y()));
}

void writePlacement(IniFile &ini, const WindowPlacement &placement)
{
    const QRect &normal = placement.normal;
    // In the order of kFormKeys: FormVersion, Flags, ShowCmd, PixelsPerInch, MinMaxPos, NormPos
    // (left, top, right, bottom with the right and bottom edges outside the window, as the file has
    // always had them), Visible.
    const std::array<std::string, kFormKeys.size()> values = {
        "0",
        std::to_string(placement.flags),
        std::to_string(placement.showCmd),
        std::to_string(placement.pixelsPerInch),
        pointPair(placement.minimisedPos, placement.maximisedPos),
        pointPair(normal.topLeft(), {normal.x() + normal.width(), normal.y() + normal.height()}),
        placement.visible ? "1" : "0",
    };
    for (std::size_t i = 0; i < kFormKeys.size(); ++i)
        ini.setValue(kFormSection, kFormKeys[i], values[i]);
}

} // namespace

// The desktop's rule for the configuration folder: $XDG_CONFIG_HOME when it is an absolute path,
// else ~/.config. A relative one would move the history with the working folder.
QString HistoryStore::defaultPath()
{
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/vlOKVED");
}

HistoryStore::HistoryStore(QString path) : m_path(std::move(path))
{
}

HistoryLoad HistoryStore::load() const
{
    const HistoryScan scan = scanHistoryFile(m_path, kMaxEntries, kMaxFileSize);
    HistoryLoad result;
    QString reason = scan.failure;
    if (reason.isEmpty() && !scan.ours && scan.size > kMaxFileSize)
        reason = tooLargeReason();
    if (!reason.isEmpty()) {
        qCWarning(lcHistory) << "History not read from" << m_path << reason;
        result.error = HistoryError{QStringLiteral("Unable to read %1").arg(m_path), reason};
    }
    // The whole text is at hand for any file a save would keep; a larger one keeps the defaults.
    result.options = readOptions(IniFile(scan.whole));
    const IniFile ini(scan.essentials);
    if (toInt(ini.value(kFormSection, kFormVersionKey).value_or("0"), 0) < 0)
        return result;
    const int count =
        std::min(toInt(ini.value(kItemsSection, "Count").value_or("0"), 0), kMaxEntries);
    if (count <= 0)
        return result;
    QStringList history;
    history.reserve(count);
    for (int i = 0; i < count; ++i)
        history.append(fromCp1251(
            ini.value(kItemsSection, "Item" + std::to_string(i)).value_or(std::string())));
    result.history = std::move(history);
    return result;
}

std::optional<HistoryError> HistoryStore::save(const QStringList &history,
                                               const WindowPlacement &placement,
                                               const std::optional<Options> &options) const
{
    const auto failure = [this](const QString &reason) {
        return HistoryError{QStringLiteral("Unable to write to %1").arg(m_path), reason};
    };
    const HistoryScan scan = scanHistoryFile(m_path, kMaxEntries, kMaxFileSize);
    if (!scan.failure.isEmpty())
        return failure(scan.failure);
    if (!scan.ours && scan.size > kMaxFileSize)
        return failure(tooLargeReason());

    // A file of nothing but the history loses nothing by being written anew, whatever its line
    // ends and blank lines made of its size.
    IniFile ini(scan.ours ? std::string_view() : std::string_view(scan.whole));
    writePlacement(ini, placement);
    if (options)
        writeOptions(ini, *options);
    // What the rest of the file keeps can still leave too little room; then the oldest entries go.
    qsizetype count = std::min<qsizetype>(history.size(), kMaxEntries);
    writeItems(ini, history, count);
    std::string text = ini.text();
    while (static_cast<qint64>(text.size()) > kMaxFileSize && count > 0) {
        writeItems(ini, history, --count);
        text = ini.text();
    }
    if (static_cast<qint64>(text.size()) > kMaxFileSize)
        return failure(tooLargeReason());

    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("Не удалось создать папку %1.").arg(folder));
    if (std::optional<QString> reason = replaceFileWith(m_path, text))
        return failure(*reason);
    return std::nullopt;
}

} // namespace okved
