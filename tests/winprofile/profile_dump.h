// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// What the Windows profile functions read from a history file, as profile.exe writes it down.
struct ProfileDump {
    struct Item {
        QByteArray bytes; // as GetPrivateProfileStringA gives it, in the ANSI code page
        QString text;     // as GetPrivateProfileStringW gives it
    };
    struct Key {
        QByteArray section;
        QByteArray name;
        QByteArray value;
        int number = 0; // GetPrivateProfileIntA of it

        // Names matched as the profile functions match them.
        bool isIn(std::string_view otherSection) const;
        bool isCalled(std::string_view otherSection, std::string_view otherName) const;
    };

    unsigned codePage = 0;
    int count = 0;
    QList<Item> items;
    QList<Key> keys; // every key of every section, in file order

    // The key in `section` called `name`.
    const Key *find(std::string_view section, std::string_view name) const;

    // Nothing, with the reason on stderr, when the file is missing or not a dump.
    static std::optional<ProfileDump> read(const QString &path);
};
