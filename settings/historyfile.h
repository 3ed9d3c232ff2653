// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>
#include <string>

namespace okved {

// The history file's layout, shared by the store that writes it and the scan that reads it.
inline constexpr char kFormSection[] = "frmMain";
// The code box's items live in a section of their own, named after the window, the box and the
// property: frmMain.txtKod_Items.
inline constexpr char kItemsSection[] = "frmMain.txtKod_Items";
// A load reads the history only when FormVersion is 0 or more.
inline constexpr char kFormVersionKey[] = "FormVersion";
// Every key a save writes to kFormSection, in the order it writes them.
inline constexpr std::array<const char *, 7> kFormKeys = {
    kFormVersionKey, "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos", "Visible"};

// Ends a stored text that had to be cut: "…" in Windows-1251, one byte, shown as one character.
inline constexpr char kEllipsis = '\x85';

// What one pass over the history file found, in memory bounded whatever the file holds.
struct HistoryScan {
    qint64 size = 0;
    // Nothing in it but what a save writes: our two sections, our keys and blank lines, with any
    // line ends. Such a file can be rewritten from scratch without losing anything.
    bool ours = true;
    // The lines a load reads (the first of each of our sections, its first FormVersion, Count and
    // Item0 to Item<maxEntries - 1>), as a file of their own. A line too long to keep is cut and
    // ends in an ellipsis (0x85).
    std::string essentials;
    // The whole file, when it is no larger than `wholeLimit`; empty otherwise.
    std::string whole;
    // Why the file could not be read to its end: something in its place that is not a regular
    // file, no permission, a read error. Empty when all went well. What was read before stays.
    QString failure;
};

// Reads the file at `path`; a missing file scans as empty and ours. A file larger than
// `wholeLimit` that is not ours is read only until that is certain.
HistoryScan scanHistoryFile(const QString &path, int maxEntries, qint64 wholeLimit);

} // namespace okved
