// SPDX-License-Identifier: MIT
#include "settings/historystore.h"

#include "core/table.h"
#include "settings/cp1251text.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <utility>

Q_LOGGING_CATEGORY(lcHistory, "okved.history")

namespace okved {

namespace {

constexpr char kFormSection[] = "frmMain";
// The code box's items live in a section of their own, named after the window, the box and the
// property: frmMain.txtKod_Items.
constexpr char kItemsSection[] = "frmMain.txtKod_Items";

// The file holds a history of tens of thousands of searches in a few hundred KiB; anything far
// larger is not ours, and reading it would only cost memory.
constexpr qint64 kMaxFileSize = 2 * 1024 * 1024;

// Decimal with an optional sign, as the file writes integers; anything else, including a number
// out of range, is `fallback`.
int toInt(std::string_view text, int fallback)
{
    text = trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? result : fallback;
}

// The file's bytes; empty when there is no file yet. nullopt, with `reason`, when something is in
// the way that cannot be read as the history file.
std::optional<std::string> readExisting(const QString &path, QString &reason)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::string();
    // A folder, a pipe or a device in the file's place: opening a pipe would block forever.
    if (!info.isFile()) {
        reason = QStringLiteral("Это не обычный файл.");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() > kMaxFileSize) {
        reason = QStringLiteral("Файл больше %1 байт.").arg(kMaxFileSize);
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::string pointPair(QPoint first, QPoint second)
{
    return toCp1251(QStringLiteral("%1,%2,%3,%4").arg(first.x()).arg(first.y()).arg(second.x()).arg(second.y()));
}

void writePlacement(IniFile &ini, const WindowPlacement &placement)
{
    const QRect &normal = placement.normal;
    ini.setValue(kFormSection, "FormVersion", "0");
    ini.setValue(kFormSection, "Flags", std::to_string(placement.flags));
    ini.setValue(kFormSection, "ShowCmd", std::to_string(placement.showCmd));
    ini.setValue(kFormSection, "PixelsPerInch", std::to_string(placement.pixelsPerInch));
    ini.setValue(kFormSection, "MinMaxPos", pointPair(placement.minimisedPos, placement.maximisedPos));
    // Left, top, right, bottom with the right and bottom edges outside the window, as the file has
    // always had them.
    ini.setValue(kFormSection, "NormPos",
                 pointPair(normal.topLeft(), {normal.x() + normal.width(), normal.y() + normal.height()}));
    ini.setValue(kFormSection, "Visible", placement.visible ? "1" : "0");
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

std::optional<QStringList> HistoryStore::load() const
{
    QString reason;
    const std::optional<std::string> bytes = readExisting(m_path, reason);
    if (!bytes) {
        qCWarning(lcHistory) << "History not read from" << m_path << reason;
        return std::nullopt;
    }
    const IniFile ini(*bytes);
    if (toInt(ini.value(kFormSection, "FormVersion").value_or("0"), 0) < 0)
        return std::nullopt;
    const int count = toInt(ini.value(kItemsSection, "Count").value_or("0"), 0);
    if (count <= 0)
        return std::nullopt;
    // A hostile count must not make millions of empty entries: the file cannot hold more entries
    // than it has lines, and entries it does not hold read as empty.
    const auto entries = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), ini.lineCount()));
    QStringList history;
    history.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        const std::string item = ini.value(kItemsSection, "Item" + std::to_string(i)).value_or(std::string());
        history.append(fromCp1251(item));
    }
    return history;
}

std::optional<HistoryError> HistoryStore::save(const QStringList &history, const WindowPlacement &placement) const
{
    const auto failure = [this](const QString &reason) {
        return HistoryError{QStringLiteral("Unable to write to %1").arg(m_path), reason};
    };
    QString reason;
    const std::optional<std::string> bytes = readExisting(m_path, reason);
    if (!bytes)
        return failure(reason);

    IniFile ini(*bytes);
    writePlacement(ini, placement);
    ini.eraseSection(kItemsSection);
    if (!history.isEmpty()) {
        ini.setValue(kItemsSection, "Count", std::to_string(history.size()));
        for (qsizetype i = 0; i < history.size(); ++i)
            ini.setValue(kItemsSection, "Item" + std::to_string(i), toCp1251(history[i]));
    }

    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("Не удалось создать папку %1.").arg(folder));
    QSaveFile file(m_path);
    const std::string text = ini.text();
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.commit())
        return failure(file.errorString());
    return std::nullopt;
}

} // namespace okved
