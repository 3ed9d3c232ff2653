// SPDX-License-Identifier: MIT
// Writes arbitrary bytes as a history file and scans it as a load does: it must never crash; the
// size is the file's; the whole file comes back when it is within the limit; and what the scan
// keeps as the lines a load reads gives a load the same answers as the whole file (for values of
// a length it keeps whole).
#include "settings/historyfile.h"
#include "settings/inifile.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr int kMaxEntries = 4;
constexpr const char *kKeys[] = {"Count", "Item0", "Item1", "Item2", "Item3"};

} // namespace

// The first byte chooses the limit on a file read whole; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    const qint64 wholeLimit = data[0] * 16;
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_history.XXXXXX";
        const int fd = mkstemp(name);
        require(fd >= 0);
        close(fd);
        return std::string(name);
    }();
    std::FILE *file = std::fopen(path.c_str(), "wb");
    require(file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::fclose(file);

    const okved::HistoryScan scan =
        okved::scanHistoryFile(QString::fromStdString(path), kMaxEntries, wholeLimit);
    require(scan.failure.isEmpty());
    if (scan.ours || static_cast<qint64>(bytes.size()) <= wholeLimit)
        require(scan.size == static_cast<qint64>(bytes.size()));
    if (scan.size <= wholeLimit)
        require(scan.whole == bytes);
    else
        require(scan.whole.empty());
    if (!scan.ours)
        return 0;
    // What a load reads from the kept lines is what it would read from the whole file.
    const okved::IniFile whole(bytes);
    const okved::IniFile kept(scan.essentials);
    for (const char *key : kKeys) {
        const auto full = whole.value(okved::kItemsSection, key);
        if (full && full->size() < 1024)
            require(kept.value(okved::kItemsSection, key) == full);
    }
    const auto version = whole.value(okved::kFormSection, okved::kFormVersionKey);
    if (version && version->size() < 1024)
        require(kept.value(okved::kFormSection, okved::kFormVersionKey) == version);
    return 0;
}
