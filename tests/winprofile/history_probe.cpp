// SPDX-License-Identifier: MIT
// The program's side of the history file's check under Wine (check.sh beside this file tells the
// whole of it): the store writes and reads history files, and this judges what the Windows
// profile functions made of them, as profile.exe wrote it down.
//
//   history_probe save FILE                the history below and the options, saved by the store
//   history_probe entries FILE             the entries as stored, one a line in hexadecimal
//   history_probe check-read DUMP          Windows read from the saved file what the store meant
//   history_probe check-load FILE DUMP     the store loads a file written by Windows as Windows
//                                          reads it, then saves over it as the program does
//   history_probe check-kept BEFORE AFTER  that save kept the Windows program's own section and
//                                          the history
#include "profile_dump.h"

#include "settings/cp1251text.h"
#include "settings/historyfile.h"
#include "settings/historystore.h"
#include "settings/inifile.h"
#include "settings/options.h"

#include <QFile>
#include <QStringList>

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

namespace {

using okved::HistoryStore;

// Collects what differs, each on stderr as it is found.
class Differences {
public:
    __attribute__((format(printf, 2, 3))) void add(const char *format, ...)
    {
        std::va_list args;
        va_start(args, format);
        std::vfprintf(stderr, format, args);
        va_end(args);
        std::fputc('\n', stderr);
        ++m_count;
    }
    int exitCode() const { return m_count == 0 ? 0 : 1; }

private:
    int m_count = 0;
};

struct Entry {
    QString typed;
    QString stored;
};

// Texts the file's layout could take for something else, the longest entries a Windows program
// reads whole, and plain codes after them until there are more than the store keeps.
QList<Entry> history()
{
    static const char16_t *const kTricky[] = {
        u"\"15.11\"",
        u"'15.11'",
        u"\"15.11",
        u"' 01.1 '",
        u"\"\"",
        u"'15.11\"",
        u" 15.11, 15.12 ",
        u"\t15.11",
        u"   ",
        u"",
        u"15.11; 15.12 = мясо",
        u"; 15.11",
        u"[frmMain.txtKod_Items]",
        u"Count=1",
        (u"\x1a"
         "15.11\x01"),
        u"15.11\u00a0",
        u"Производство мяса, ЃЌЏђќ ё №",
    };
    const auto same = [](const QString &text) { return Entry{text, text}; };
    QList<Entry> entries;
    for (const char16_t *text : kTricky)
        entries.append(same(QString::fromUtf16(text)));
    QString codes;
    while (codes.size() < 3000)
        codes += QStringLiteral("мясо 15.11, ");
    entries.append(same(codes.left(HistoryStore::kMaxEntryBytes)));
    // The cut would fall inside the 15.11 that starts at its last byte but one: the code goes.
    entries.append({codes, codes.left(HistoryStore::kMaxEntryBytes - 2) + QChar(0x2026)});
    for (int code = 0; entries.size() < HistoryStore::kMaxEntries + 20; ++code)
        entries.append(same(QStringLiteral("%1.%2").arg(10 + code / 10).arg(code % 10 + 1)));
    return entries;
}

QStringList typedHistory()
{
    QStringList typed;
    for (const Entry &entry : history())
        typed.append(entry.typed);
    return typed;
}

// The newest entries, as the store means to keep them.
QStringList storedHistory()
{
    QStringList stored;
    for (const Entry &entry : history().first(HistoryStore::kMaxEntries))
        stored.append(entry.stored);
    return stored;
}

const okved::WindowPlacement kPlacement{.normal = QRect(40, 30, 620, 480), .visible = true};

// Every option away from its default, so that a reader that finds none cannot pass for one that
// read them.
okved::Options savedOptions()
{
    okved::Options options;
    options.showAbout = !options.showAbout;
    options.edition = 2014;
    options.perCodeListing = !options.perCodeListing;
    return options;
}

std::string optionsText(const okved::Options &options)
{
    okved::IniFile ini;
    okved::writeOptions(ini, options);
    return ini.text();
}

// The keys, folded, that writing the options puts in their section.
std::set<std::string> optionKeys()
{
    std::set<std::string> keys;
    const std::string text = optionsText(savedOptions());
    okved::IniLineSplitter splitter([&](std::string_view line, bool) {
        const okved::IniLine meaning = okved::classifyIniLine(line);
        if (meaning.kind == okved::IniLine::Kind::Key)
            keys.insert(meaning.name);
    });
    splitter.feed(text);
    splitter.finish();
    return keys;
}

bool isOurs(const ProfileDump::Key &key)
{
    return key.isIn(okved::kFormSection) || key.isIn(okved::kItemsSection)
        || key.isIn(okved::kOptionsSection);
}

// Whether `text` is all a decimal number, and that number is `number`.
bool isNumber(std::string_view text, int number)
{
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return !text.empty() && error == std::errc() && end == text.data() + text.size()
        && parsed == number;
}

// The items Windows read, against `meant`: its bytes in the ANSI code page and the characters
// Windows takes them for.
void compareItems(const ProfileDump &dump, const QStringList &meant, Differences &differences)
{
    if (dump.count != meant.size())
        differences.add("Windows read Count=%d where %lld entries were meant", dump.count,
                        static_cast<long long>(meant.size()));
    for (qsizetype i = 0; i < std::min(dump.items.size(), meant.size()); ++i) {
        const ProfileDump::Item &item = dump.items[i];
        const QByteArray bytes = QByteArray::fromStdString(okved::toCp1251(meant[i]));
        const auto index = static_cast<long long>(i);
        if (item.bytes != bytes)
            differences.add("Item%lld: Windows read x%s for x%s", index,
                            item.bytes.toHex().constData(), bytes.toHex().constData());
        else if (item.text != meant[i])
            differences.add("Item%lld: Windows read the characters %s for %s", index,
                            qPrintable(item.text), qPrintable(meant[i]));
    }
}

// Every option Windows found, as a number GetPrivateProfileInt reads the same, and together the
// options that were saved.
void compareOptions(const ProfileDump &dump, Differences &differences)
{
    okved::IniFile asRead;
    std::set<std::string> found;
    for (const ProfileDump::Key &key : dump.keys) {
        if (!key.isIn(okved::kOptionsSection))
            continue;
        const std::string value = key.value.toStdString();
        if (!isNumber(value, key.number))
            differences.add("[%s] %s=x%s is not the number %d that GetPrivateProfileInt reads",
                            okved::kOptionsSection, key.name.constData(),
                            key.value.toHex().constData(), key.number);
        found.insert(okved::iniFolded(key.name.toStdString()));
        asRead.setValue(okved::kOptionsSection, key.name.toStdString(), value);
    }
    if (found != optionKeys())
        differences.add("Windows found %zu keys in [%s], the store writes %zu", found.size(),
                        okved::kOptionsSection, optionKeys().size());
    const std::string readBack = optionsText(okved::readOptions(asRead));
    if (readBack != optionsText(savedOptions()))
        differences.add("the options as Windows read them are not those saved:\n%s",
                        readBack.c_str());
}

int save(const QString &path)
{
    if (const auto error = HistoryStore(path).save(typedHistory(), kPlacement, savedOptions())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(error->message), qPrintable(error->reason));
        return 1;
    }
    return 0;
}

int writeEntries(const QString &path)
{
    QByteArray lines;
    for (const QString &entry : storedHistory())
        lines += QByteArray::fromStdString(okved::toCp1251(entry)).toHex() + '\n';
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size() ? 0 : 1;
}

int checkRead(const QString &dumpPath)
{
    const std::optional<ProfileDump> dump = ProfileDump::read(dumpPath);
    if (!dump)
        return 1;
    Differences differences;
    if (dump->codePage != 1251)
        differences.add("Windows read in code page %u, not 1251", dump->codePage);
    compareItems(*dump, storedHistory(), differences);
    const ProfileDump::Key *version = dump->find(okved::kFormSection, okved::kFormVersionKey);
    if (!version || version->number != 0)
        differences.add("Windows read no %s of 0", okved::kFormVersionKey);
    compareOptions(*dump, differences);
    return differences.exitCode();
}

int checkLoad(const QString &path, const QString &dumpPath)
{
    const std::optional<ProfileDump> dump = ProfileDump::read(dumpPath);
    if (!dump)
        return 1;
    Differences differences;
    if (dump->count != HistoryStore::kMaxEntries)
        differences.add("Windows wrote %d entries of %d", dump->count, HistoryStore::kMaxEntries);
    const HistoryStore store(path);
    const okved::HistoryLoad loaded = store.load();
    const QStringList history = loaded.history.value_or(QStringList());
    compareItems(*dump, history, differences);
    const auto report = [&](const std::optional<okved::HistoryError> &error) {
        if (error)
            differences.add("%s: %s", qPrintable(error->message), qPrintable(error->reason));
    };
    report(loaded.error);
    // The program saves at its close whatever it loaded, with the options it found.
    report(store.save(history, kPlacement, loaded.options));
    return differences.exitCode();
}

int checkKept(const QString &beforePath, const QString &afterPath)
{
    const std::optional<ProfileDump> before = ProfileDump::read(beforePath);
    const std::optional<ProfileDump> after = ProfileDump::read(afterPath);
    if (!before || !after)
        return 1;
    Differences differences;
    QStringList history;
    for (const ProfileDump::Item &item : before->items)
        history.append(item.text);
    compareItems(*after, history, differences);
    int foreign = 0;
    for (const ProfileDump::Key &key : before->keys) {
        if (isOurs(key))
            continue;
        ++foreign;
        const ProfileDump::Key *kept =
            after->find(key.section.toStdString(), key.name.toStdString());
        if (!kept || kept->value != key.value)
            differences.add("[x%s] x%s=x%s was not kept", key.section.toHex().constData(),
                            key.name.toHex().constData(), key.value.toHex().constData());
    }
    if (foreign == 0)
        differences.add("the file Windows wrote has no section of its own");
    return differences.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list.append(QString::fromLocal8Bit(argv[i]));
        return list;
    }();
    const QString command = args.value(0);
    if (command == u"save" && args.size() == 2)
        return save(args[1]);
    if (command == u"entries" && args.size() == 2)
        return writeEntries(args[1]);
    if (command == u"check-read" && args.size() == 2)
        return checkRead(args[1]);
    if (command == u"check-load" && args.size() == 3)
        return checkLoad(args[1], args[2]);
    if (command == u"check-kept" && args.size() == 3)
        return checkKept(args[1], args[2]);
    std::fputs("usage: history_probe save FILE | entries FILE | check-read DUMP\n"
               "       | check-load FILE DUMP | check-kept BEFORE AFTER\n",
               stderr);
    return 2;
}
