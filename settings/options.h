// SPDX-License-Identifier: MIT
#pragma once

namespace okved {

class Edition;
class IniFile;

// The tree window's choices that outlive the run.
struct TreeWindowOptions {
    // The tree is shown by the standard's levels wherever its edition offers a choice of levels
    // (OK 029-2001); off, in the edition's first ones (the three levels of 2001).
    bool standardLevels = false;
    // The pane under the tree is shown.
    bool details = true;
    // The pane's height as the user left it, in pixels; 0 for its first share of the room.
    int paneHeight = 0;

    friend bool operator==(const TreeWindowOptions &, const TreeWindowOptions &) = default;
};

// The user's choices that the history file keeps beside the history, in a section of its own
// ([Options]). The Windows profile functions pass over a section a reader does not know, so the
// file stays readable by every version of the program.
struct Options {
    // The About window comes up at every start, as it always has, until the user unticks it.
    bool showAbout = true;
    // The id of the edition the code box reads (2001, 2014), as the file spells it; chosenEdition()
    // is the edition it names.
    int edition = 2001;
    // The memo lists each typed code with its counterparts under the decoded text.
    bool perCodeListing = false;
    TreeWindowOptions tree;
};

inline constexpr char kOptionsSection[] = "Options";
// Higher than any screen: a larger number in the file is no height the user left.
inline constexpr int kMaxPaneHeight = 16384;

// The options `ini` holds; a missing key, or one that is not a number, keeps its default, and so
// does a pane height below 0 or above kMaxPaneHeight.
Options readOptions(const IniFile &ini);

// Writes every option into its key, leaving the rest of the file as it is.
void writeOptions(IniFile &ini, const Options &options);

// The edition `options` name; the default one where they name no edition this program carries
// (a file from a later version may).
const Edition &chosenEdition(const Options &options);

} // namespace okved
