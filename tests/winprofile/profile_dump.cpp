// SPDX-License-Identifier: MIT
#include "profile_dump.h"

#include "settings/inifile.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

// A name or value as profile.exe writes it: 'x', then its bytes in hexadecimal.
std::optional<QByteArray> unhex(const QByteArray &field)
{
    if (!field.startsWith('x'))
        return std::nullopt;
    const QByteArray digits = field.mid(1);
    QByteArray bytes = QByteArray::fromHex(digits);
    // fromHex skips characters that are not hexadecimal and accepts an odd number of digits, so
    // encoding the result again is what catches both: "x123" decodes to 01 23, which gives "0123"
    // and is refused. A lone "x" passes as an empty value.
    if (bytes.toHex() != digits.toLower())
        return std::nullopt;
    return bytes;
}

std::optional<int> number(const QByteArray &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString fromUtf16(const QByteArray &utf16)
{
    // The size must be even, which parseLine checks first. The units are taken in the host's byte
    // order, so the host must be little-endian like the dump.
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
}

bool parseLine(const QByteArray &line, ProfileDump &dump)
{
    const QList<QByteArray> fields = line.split(' ');
    const QByteArray &kind = fields.front();
    if (kind == "acp" && fields.size() == 2) {
        // An unreadable code page becomes 0 and the line is still accepted, unlike a bad count
        // below.
        dump.codePage = number(fields[1]).value_or(0);
        return true;
    }
    if (kind == "count" && fields.size() == 2) {
        dump.count = number(fields[1]).value_or(-1);
        return dump.count >= 0;
    }
    if (kind == "item" && fields.size() == 4) {
        const auto bytes = unhex(fields[2]);
        const auto utf16 = unhex(fields[3]);
        // Items must come in order from 0 without gaps: after two items only number 2 fits. An
        // unreadable number is an empty optional, which equals no size.
        if (number(fields[1]) != dump.items.size() || !bytes || !utf16 || utf16->size() % 2)
            return false;
        dump.items.append({*bytes, fromUtf16(*utf16)});
        return true;
    }
    if (kind == "key" && fields.size() == 5) {
        const auto section = unhex(fields[1]);
        const auto name = unhex(fields[2]);
        const auto value = unhex(fields[3]);
        const auto integer = number(fields[4]);
        if (!section || !name || !value || !integer)
            return false;
        dump.keys.append({*section, *name, *value, *integer});
        return true;
    }
    return false;
}

} // namespace

bool ProfileDump::Key::isIn(std::string_view otherSection) const
{
    return okved::iniFolded(section.toStdString()) == okved::iniFolded(otherSection);
}

bool ProfileDump::Key::isCalled(std::string_view otherSection, std::string_view otherName) const
{
    return isIn(otherSection)
        && okved::iniFolded(name.toStdString()) == okved::iniFolded(otherName);
}

const ProfileDump::Key *ProfileDump::find(std::string_view section, std::string_view name) const
{
    // The first match in file order wins when names differ only in what iniFolded evens out.
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const Key &key) { return key.isCalled(section, name); });
    // The pointer leads into `keys`, so it holds only while this dump lives and the list is not
    // changed.
    return found == keys.end() ? nullptr : &*found;
}

std::optional<ProfileDump> ProfileDump::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    ProfileDump dump;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The newline that ends the last line leaves an empty piece after it, hence the skip.
        if (!line.isEmpty() && !parseLine(line, dump)) {
            std::fprintf(stderr, "%s: not a line of a dump: %s\n", qPrintable(path),
                         line.constData());
            return std::nullopt;
        }
    }
    // Checked after the loop, once all items are in; this catches a dump cut off among its items.
    if (dump.items.size() != dump.count) {
        std::fprintf(stderr, "%s: %lld items for a count of %d\n", qPrintable(path),
                     static_cast<long long>(dump.items.size()), dump.count);
        return std::nullopt;
    }
    return dump;
}
