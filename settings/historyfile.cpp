// SPDX-License-Identifier: MIT
#include "settings/historyfile.h"

#include "settings/inifile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace okved {

namespace {

// Longer than any line a save writes, so that a file of ours comes back whole; a longer line in a
// hand-made or hostile file costs no more than this.
constexpr std::size_t kMaxKeptLine = 64 * 1024;
constexpr qint64 kReadPiece = 64 * 1024;

// The N of a folded "item<N>" key; nullopt for any other key. `exact` when N is written as a save
// writes it (no sign, no leading zeros), which is the only form a load looks up.
std::optional<int> itemIndex(std::string_view key, bool &exact)
{
    if (!key.starts_with("item") || key.size() == 4)
        return std::nullopt;
    const std::string_view digits = key.substr(4);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    exact = error == std::errc() && (digits.size() == 1 || digits.front() != '0');
    return index;
}

class Scanner {
public:
    explicit Scanner(int maxEntries) : m_maxEntries(maxEntries)
    {
        for (const char *key : kFormKeys)
            m_formKeys.insert(iniFolded(key));
    }

    void line(std::string_view text, bool cut)
    {
        const IniLine meaning = classifyIniLine(text);
        switch (meaning.kind) {
        case IniLine::Kind::Nothing: m_ours = m_ours && iniTrimmed(text).empty(); return;
        case IniLine::Kind::Section: enterSection(meaning.name); return;
        case IniLine::Kind::Key: key(meaning.name, text, cut); return;
        }
    }

    bool ours() const { return m_ours; }
    std::string &essentials() { return m_essentials; }

private:
    enum class Section { Other, Form, Items };

    void enterSection(const std::string &name)
    {
        m_section = name == m_formName ? Section::Form
            : name == m_itemsName      ? Section::Items
                                       : Section::Other;
        m_ours = m_ours && m_section != Section::Other;
        // The reader goes by the first section of a name only.
        m_reading = m_section != Section::Other && m_seenSections.insert(name).second;
        if (m_reading) {
            m_seenKeys.clear();
            m_essentials += '[';
            m_essentials += m_section == Section::Form ? kFormSection : kItemsSection;
            m_essentials += "]\n";
        }
    }

    void key(const std::string &name, std::string_view text, bool cut)
    {
        bool exact = false;
        const std::optional<int> index = itemIndex(name, exact);
        bool wanted = false;
        if (m_section == Section::Form) {
            m_ours = m_ours && m_formKeys.contains(name);
            wanted = name == m_formVersionName;
        } else if (m_section == Section::Items) {
            m_ours = m_ours && (name == "count" || index);
            wanted = name == "count" || (index && exact && *index < m_maxEntries);
        } else {
            m_ours = false; // a key before the first section, or in a section of someone else's
        }
        // The reader goes by the first key of a name only.
        if (wanted && m_reading && m_seenKeys.insert(name).second) {
            m_essentials.append(text);
            if (cut)
                m_essentials += kEllipsis;
            m_essentials += '\n';
        }
    }

    const int m_maxEntries;
    const std::string m_formName = iniFolded(kFormSection);
    const std::string m_itemsName = iniFolded(kItemsSection);
    const std::string m_formVersionName = iniFolded(kFormVersionKey);
    std::unordered_set<std::string> m_formKeys;
    std::unordered_set<std::string> m_seenSections;
    std::unordered_set<std::string> m_seenKeys;
    Section m_section = Section::Other;
    bool m_reading = false;
    bool m_ours = true;
    std::string m_essentials;
};

} // namespace

HistoryScan scanHistoryFile(const QString &path, int maxEntries, qint64 wholeLimit)
{
    HistoryScan scan;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return scan;
    // A folder, a pipe or a device in the file's place: opening a pipe would block forever.
    if (!info.isFile()) {
        scan.failure = QStringLiteral("Это не обычный файл.");
        return scan;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        scan.failure = file.errorString();
        return scan;
    }
    Scanner scanner(maxEntries);
    IniLineSplitter splitter(
        [&scanner](std::string_view line, bool cut) { scanner.line(line, cut); }, kMaxKeptLine);
    QByteArray piece;
    while (!file.atEnd()) {
        piece = file.read(kReadPiece);
        if (file.error() != QFileDevice::NoError) {
            scan.failure = file.errorString();
            break;
        }
        if (piece.isEmpty())
            break;
        scan.size += piece.size();
        if (scan.size <= wholeLimit)
            scan.whole.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        splitter.feed(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
        if (scan.size > wholeLimit && !scanner.ours())
            break;
    }
    splitter.finish();
    if (scan.size > wholeLimit)
        scan.whole.clear();
    scan.ours = scanner.ours();
    scan.essentials = std::move(scanner.essentials());
    return scan;
}

} // namespace okved
