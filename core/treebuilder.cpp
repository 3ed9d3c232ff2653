// SPDX-License-Identifier: MIT
#include "core/treebuilder.h"

#include "core/encoding.h"
#include "core/sharedlibrary.h"
#include "core/table.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <numeric>
#include <span>
#include <stdexcept>
#include <unordered_map>

namespace okved {
namespace {

// ICU's collation comes from its library opened at the first tree sorted by name, not linked:
// loading ICU at start took a good part of every okved run, and few of them sort by name. ICU
// exports its functions under the names its headers give them, the version appended
// (ucol_open_72); the macro below spells a function's name that way.
#define OKVED_ICU_NAME(function) OKVED_ICU_SPELLED(function)
#define OKVED_ICU_SPELLED(name) #name

struct IcuCollation {
    decltype(ucol_open) *open;
    decltype(ucol_close) *close;
    decltype(ucol_strcoll) *compare;
};

const IcuCollation &icuCollation()
{
    static const IcuCollation functions = [] {
        static const SharedLibrary library(OKVED_ICU_I18N_LIBRARY);
        return IcuCollation{library.function<decltype(ucol_open)>(OKVED_ICU_NAME(ucol_open)),
                            library.function<decltype(ucol_close)>(OKVED_ICU_NAME(ucol_close)),
                            library.function<decltype(ucol_strcoll)>(OKVED_ICU_NAME(ucol_strcoll))};
    }();
    return functions;
}

struct CollatorCloser {
    void operator()(UCollator *collator) const { icuCollation().close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// Opened once: loading the tailoring costs more than sorting a level. Comparing through a shared
// collator is safe; nothing changes its settings after it is opened.
const UCollator *russianCollator()
{
    static const Collator collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        Collator opened(icuCollation().open("ru", &status));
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
    const auto compare = icuCollation().compare;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const UCollationResult result =
            compare(collator, keys[a].data(), static_cast<int32_t>(keys[a].size()), keys[b].data(),
                    static_cast<int32_t>(keys[b].size()));
        return result == UCOL_LESS || (result == UCOL_EQUAL && a < b);
    });
    std::vector<TreeNode> sorted;
    sorted.reserve(nodes.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(nodes[index]));
    nodes = std::move(sorted);
}

// No line, or no slot.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Where a line's node goes is a slot: a line's index (under that line's node), a root slot (the
// top level of a section, or of the tree), or kNone (the line has no node).

// Under the three-piece levels: the latest code of the level above in table order.
std::vector<std::size_t> parentsByPieces(const ClassifierTable &lines, std::size_t root)
{
    std::vector<std::size_t> parents(lines.count(), kNone);
    std::size_t level1 = kNone;
    std::size_t level2 = kNone;
    for (std::size_t line = 0; line < lines.count(); ++line) {
        const std::string_view code = lines.record(line).code;
        switch (std::count(code.begin(), code.end(), '.')) {
        case 0:
            parents[line] = root;
            level1 = line;
            break;
        case 1:
            parents[line] = level1 == kNone ? root : level1;
            level2 = line;
            break;
        case 2: parents[line] = level2 == kNone ? root : level2; break;
        default: break;
        }
    }
    return parents;
}

// Under the standard's levels: the nearest shortened form of the code that the table holds, found
// anywhere in the table, so that the tree does not depend on the table being in code order.
std::vector<std::size_t> parentsByStandard(const ClassifierTable &lines, std::size_t root)
{
    std::unordered_map<std::string_view, std::size_t> lineOfCode;
    lineOfCode.reserve(lines.count());
    for (std::size_t line = 0; line < lines.count(); ++line)
        lineOfCode.emplace(lines.record(line).code, line);

    std::vector<std::size_t> parents(lines.count(), root);
    for (std::size_t line = 0; line < lines.count(); ++line) {
        std::string_view code = lines.record(line).code;
        while (!code.empty()) {
            code.remove_suffix(1);
            if (code.ends_with('.'))
                code.remove_suffix(1);
            const auto found = lineOfCode.find(code);
            if (found != lineOfCode.end()) {
                parents[line] = found->second;
                break;
            }
        }
    }
    return parents;
}

// The lines whose nodes go into each slot, in table order, as one array cut into runs.
class SlotContents {
public:
    SlotContents(const std::vector<std::size_t> &slotOfLine, std::size_t slotCount)
        : m_runStart(slotCount + 1, 0), m_lines(slotOfLine.size())
    {
        for (const std::size_t slot : slotOfLine)
            if (slot != kNone)
                ++m_runStart[slot + 1];
        for (std::size_t slot = 0; slot < slotCount; ++slot)
            m_runStart[slot + 1] += m_runStart[slot];
        std::vector<std::size_t> next(m_runStart.begin(), m_runStart.end() - 1);
        for (std::size_t line = 0; line < slotOfLine.size(); ++line)
            if (slotOfLine[line] != kNone)
                m_lines[next[slotOfLine[line]]++] = line;
    }

    std::span<const std::size_t> of(std::size_t slot) const
    {
        const std::size_t start = m_runStart[slot];
        return std::span(m_lines).subspan(start, m_runStart[slot + 1] - start);
    }

private:
    std::vector<std::size_t> m_runStart;
    std::vector<std::size_t> m_lines;
};

class ForestMaker {
public:
    ForestMaker(const ClassifierTable &lines, TreeOrder order, std::string_view codeLabel,
                const SlotContents &slots)
        : m_lines(lines), m_order(order), m_codeLabel(codeLabel), m_slots(slots)
    {
    }

    TreeNode node(std::string_view code, std::string_view name, std::size_t slot) const
    {
        TreeCaption caption = CaptionOf(code, name, m_order, m_codeLabel);
        TreeNode made{std::move(caption.text), std::string(code), {}, caption.nameOffset};
        appendNodes(made.children, slot);
        return made;
    }

    // The recursion is shallow: a child's code is longer than its parent's (a code has at most
    // nine characters), or has one dot more.
    void appendNodes(std::vector<TreeNode> &nodes, std::size_t slot) const
    {
        const std::span<const std::size_t> contents = m_slots.of(slot);
        nodes.reserve(nodes.size() + contents.size());
        for (const std::size_t line : contents) {
            const Record &record = m_lines.record(line);
            nodes.push_back(node(record.code, record.name, line));
        }
    }

private:
    const ClassifierTable &m_lines;
    TreeOrder m_order;
    std::string_view m_codeLabel;
    const SlotContents &m_slots;
};

} // namespace

TreeCaption CaptionOf(std::string_view code, std::string_view name, TreeOrder order,
                      std::string_view codeLabel)
{
    TreeCaption caption;
    if (order == TreeOrder::ByCode) {
        caption.text.reserve(code.size() + 1 + name.size());
        caption.text.append(code).append(" ");
        caption.nameOffset = caption.text.size();
        caption.text.append(name);
    } else {
        caption.text.reserve(name.size() + codeLabel.size() + code.size() + 4);
        caption.text.append(name).append(" (").append(codeLabel).append(":").append(code);
        caption.text.append(")");
    }
    return caption;
}

std::vector<TreeNode> BuildTree(const ClassifierTable &lines, TreeOrder order)
{
    return BuildShapedTree(lines, order, TreeShape{});
}

std::vector<TreeNode> BuildShapedTree(const ClassifierTable &lines, TreeOrder order,
                                      const TreeShape &shape)
{
    // Slots: one per line for its children, then one per grouping (each section, then its
    // subsections, in order) for its top-level codes, then the tree's own top level.
    std::vector<const Section *> groupings;
    for (const Section &section : shape.sections) {
        groupings.push_back(&section);
        for (const Section &sub : section.subsections)
            groupings.push_back(&sub);
    }
    const std::size_t groupingsStart = lines.count();
    const std::size_t top = groupingsStart + groupings.size();
    std::vector<std::size_t> slotOfLine = shape.levels == TreeLevels::Standard
        ? parentsByStandard(lines, top)
        : parentsByPieces(lines, top);
    // A subsection follows its section, so its lines, a part of the section's, are taken over
    // from it.
    for (std::size_t grouping = 0; grouping < groupings.size(); ++grouping) {
        const Section &each = *groupings[grouping];
        const std::size_t slot = groupingsStart + grouping;
        for (std::size_t line = each.firstLine; line < std::min(each.endLine, lines.count());
             ++line)
            if (slotOfLine[line] != kNone && slotOfLine[line] >= groupingsStart)
                slotOfLine[line] = slot;
    }
    const SlotContents slots(slotOfLine, top + 1);
    const ForestMaker maker(lines, order, shape.codeLabel, slots);

    std::vector<TreeNode> forest;
    forest.reserve(shape.sections.size());
    for (std::size_t grouping = 0; grouping < groupings.size();) {
        const Section &section = *groupings[grouping];
        TreeNode node = maker.node(section.letter, section.title, groupingsStart + grouping);
        ++grouping;
        std::vector<TreeNode> subs;
        for (const Section &sub : section.subsections)
            subs.push_back(maker.node(sub.letter, sub.title, groupingsStart + grouping++));
        node.children.insert(node.children.begin(), std::make_move_iterator(subs.begin()),
                             std::make_move_iterator(subs.end()));
        forest.push_back(std::move(node));
    }
    maker.appendNodes(forest, top);

    if (order == TreeOrder::ByName)
        sortByCaption(forest, russianCollator());
    return forest;
}

} // namespace okved
