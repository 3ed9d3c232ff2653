// SPDX-License-Identifier: MIT
#pragma once

namespace okved {

class IniFile;

// The user's choices that the history file keeps beside the history, in a section of its own
// ([Options]). The Windows profile functions pass over a section a reader does not know, so the
// file stays readable by every version of the program.
struct Options {
    // The About window comes up at every start, as it always has, until the user unticks it.
    bool showAbout = true;
    // The id of the edition the code box reads (2001, 2014); an id of no edition the program
    // carries is the window's to refuse.
    int edition = 2001;
    // The memo lists each typed code with its counterparts under the decoded text.
    bool perCodeListing = false;
};

inline constexpr char kOptionsSection[] = "Options";

// The options `ini` holds; a missing key, or one that is not a number, keeps its default.
Options readOptions(const IniFile &ini);

// Writes every option into its key, leaving the rest of the file as it is.
void writeOptions(IniFile &ini, const Options &options);

} // namespace okved
