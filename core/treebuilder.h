// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace okved {

class ClassifierTable;

enum class TreeOrder { ByCode, ByName };

// One node of the classifier tree. Texts are Windows-1251, as in the table.
struct TreeNode {
    std::string caption; // "code name" by code, "name (ОКВЭД:code)" by name
    std::string code;
    std::vector<TreeNode> children;
};

// The classifier as a forest of at most three levels, in one pass over the table. A code's level
// is its number of dot-separated pieces: a class (XX) starts a top-level node; subclasses and
// groups (XX.X, XX.XX) become children of the latest class; subgroups and kinds (XX.XX.X,
// XX.XX.XX) children of the latest level-2 node. A node with no parent yet goes to the top level;
// a code of four or more pieces adds nothing.
//
// ByCode keeps the table's order. ByName sorts every level by caption under Russian collation
// (case-sensitive, independent of the user's locale settings).
std::vector<TreeNode> BuildTree(const ClassifierTable &lines, TreeOrder order);

} // namespace okved
