// SPDX-License-Identifier: MIT
#include "core/treebuilder.h"

#include "core/encoding.h"
#include "core/table.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace okved {
namespace {

// Windows-1251 bytes of "ОКВЭД:"; the source stays ASCII so that its encoding cannot matter.
constexpr std::string_view kByNameMark = " (\xCE\xCA\xC2\xDD\xC4:";

std::string captionFor(std::string_view code, std::string_view name, TreeOrder order)
{
    std::string caption;
    if (order == TreeOrder::ByCode) {
        caption.reserve(code.size() + 1 + name.size());
        caption.append(code).append(" ").append(name);
    } else {
        caption.reserve(name.size() + kByNameMark.size() + code.size() + 1);
        caption.append(name).append(kByNameMark).append(code).append(")");
    }
    return caption;
}

struct CollatorCloser {
    void operator()(UCollator *collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// Opened once: loading the tailoring costs more than sorting a level. Comparing through a shared
// collator is safe; nothing changes its settings after it is opened.
const UCollator *russianCollator()
{
    static const Collator collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        Collator opened(ucol_open("ru", &status));
        if (U_FAILURE(status))
            throw std::runtime_error("ICU has no Russian collation");
        return opened;
    }();
    return collator.get();
}

void sortByCaption(std::vector<TreeNode> &nodes, const UCollator *collator)
{
    for (TreeNode &node : nodes)
        sortByCaption(node.children, collator);
    if (nodes.size() < 2)
        return;

    // Each caption is converted once; the comparisons then run on UTF-16 text.
    std::vector<std::u16string> keys;
    keys.reserve(nodes.size());
    for (const TreeNode &node : nodes)
        keys.push_back(cp1251ToUtf16(node.caption));
    std::vector<std::size_t> order(nodes.size());
    std::iota(order.begin(), order.end(), 0);
    // Captions that collate alike keep the table's order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const UCollationResult result =
            ucol_strcoll(collator, keys[a].data(), static_cast<int32_t>(keys[a].size()),
                         keys[b].data(), static_cast<int32_t>(keys[b].size()));
        return result == UCOL_LESS || (result == UCOL_EQUAL && a < b);
    });
    std::vector<TreeNode> sorted;
    sorted.reserve(nodes.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(nodes[index]));
    nodes = std::move(sorted);
}

} // namespace

std::vector<TreeNode> BuildTree(const ClassifierTable &lines, TreeOrder order)
{
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<TreeNode> top;
    // Positions, not pointers: appending to a level may move the nodes already there.
    std::size_t level1 = kNone;
    std::size_t level2Parent = kNone;
    std::size_t level2 = kNone;

    const auto level2Node = [&]() -> TreeNode & {
        return level2Parent == kNone ? top[level2] : top[level2Parent].children[level2];
    };

    for (const std::string_view line : lines.lines()) {
        const std::string_view code = codeOf(line);
        TreeNode node{captionFor(code, nameOf(line), order), std::string(code), {}};
        switch (std::count(code.begin(), code.end(), '.')) {
        case 0:
            top.push_back(std::move(node));
            level1 = top.size() - 1;
            break;
        case 1: {
            std::vector<TreeNode> &siblings = level1 == kNone ? top : top[level1].children;
            siblings.push_back(std::move(node));
            level2Parent = level1;
            level2 = siblings.size() - 1;
            break;
        }
        case 2:
            (level2 == kNone ? top : level2Node().children).push_back(std::move(node));
            break;
        default:
            break;
        }
    }

    if (order == TreeOrder::ByName)
        sortByCaption(top, russianCollator());
    return top;
}

} // namespace okved
