// SPDX-License-Identifier: MIT
#pragma once

#include "core/section.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace okved {

class ClassifierTable;

enum class TreeOrder { ByCode, ByName };

// How codes hang under one another.
enum class TreeLevels {
    // At most three levels by the number of dot-separated pieces, each code under the latest
    // code of the level above it in table order (see BuildTree below).
    ThreePieces,
    // The standard's own levels: a code's parent is the nearest code of the table left when
    // characters (and then a trailing dot) are dropped from its end, so 01.11.11 is under 01.11.1,
    // that under 01.11, 01.1 and 01. A code with no such code goes to its section, or to the top.
    Standard,
};

// Windows-1251 bytes of "ОКВЭД", the name of the 2001 edition's codes; the source stays ASCII so
// that its encoding cannot matter.
inline constexpr std::string_view kOkvedCodeLabel = "\xCE\xCA\xC2\xDD\xC4";

// What differs between the trees of editions, as data an edition can hold. The default is the
// 2001 edition's tree.
struct TreeShape {
    TreeLevels levels = TreeLevels::ThreePieces;
    // Names the code in a by-name caption, "name (label:code)"; Windows-1251.
    std::string_view codeLabel = kOkvedCodeLabel;
    // When given, these are the roots, in this order by code, each holding its subsections (each
    // holding the top-level codes of its lines) and then the top-level codes of the rest of its
    // lines; a line in no section has its top-level node at the top.
    std::span<const Section> sections = {};
};

// One node of the classifier tree. Texts are Windows-1251, as in the table.
struct TreeNode {
    std::string caption; // "code name" by code, "name (label:code)" by name
    std::string code;    // a section's node: its letter
    std::vector<TreeNode> children;
    std::size_t nameOffset = 0; // where the name (a section's title) starts in the caption
};

// A node's caption and where its name starts in it.
struct TreeCaption {
    std::string text;
    std::size_t nameOffset = 0;
};
// The one place that lays captions out: "code name" by code, "name (label:code)" by name, with no
// space after the colon. Windows-1251 in and out; code and name are used as given.
TreeCaption CaptionOf(std::string_view code, std::string_view name, TreeOrder order,
                      std::string_view codeLabel = kOkvedCodeLabel);

// The classifier as a forest of at most three levels, in time linear in the table. A code's level
// is its number of dot-separated pieces: a class (XX) starts a top-level node; subclasses and
// groups (XX.X, XX.XX) become children of the latest class; subgroups and kinds (XX.XX.X,
// XX.XX.XX) children of the latest level-2 node. A node with no parent yet goes to the top level;
// a code of four or more pieces adds nothing.
//
// ByCode keeps the table's order. ByName sorts every level by caption under Russian collation
// (case-sensitive, independent of the user's locale settings).
std::vector<TreeNode> BuildTree(const ClassifierTable &lines, TreeOrder order);

// BuildTree in a shape of its own; BuildTree(lines, order) is this with TreeShape{}. It has a name
// of its own so that BuildTree stays one function, to be passed around as one.
//
// Under the standard's levels every line gets a node, whatever its number of pieces. With
// sections, the forest is the sections in their order, then the top-level nodes of the lines in no
// section; a section's node, and a subsection's, has the letter as its code and its title as its
// name. ByName sorts
// the sections by caption too, as every other level; ByCode keeps the table's order.
// Section lines past the end of the table are ignored. Never fails but for ICU lacking the Russian
// collation (std::runtime_error, by name only).
std::vector<TreeNode> BuildShapedTree(const ClassifierTable &lines, TreeOrder order,
                                      const TreeShape &shape);

} // namespace okved
