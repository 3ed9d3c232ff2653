// SPDX-License-Identifier: MIT
#include "ui/treecaption.h"

#include "ui/treefilter.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

// Paints and measures tree captions whose matched words are bold. The spans come from the model
// under kEmphasisRole; without them paint and sizeHint both give the base delegate's result. With
// them, paint lets the style draw the row without text and puts a QTextLayout over it, while
// sizeHint widens the plain size by what bold adds. Both take the text and font from
// initStyleOption, so the two must keep agreeing on it.
CaptionSpans emphasisOf(const QModelIndex &index)
{
    // A variant that holds no CaptionSpans yields an empty list, which both callers read as no
    // emphasis.
    return index.data(TreeSearchFilter::kEmphasisRole).value<CaptionSpans>();
}

// The caption as one unwrapped line, its emphasised runs bold.
void layOut(QTextLayout &layout, const CaptionSpans &spans)
{
    QList<QTextLayout::FormatRange> formats;
    for (const okved::CaptionSpan &span : spans) {
        // A span of offset 6 and length 5 makes characters 6 to 10 bold.
        QTextLayout::FormatRange range{
            static_cast<int>(span.offset), static_cast<int>(span.length), {}};
        range.format.setFontWeight(QFont::Bold);
        formats.append(range);
    }
    layout.setFormats(formats);
    QTextOption unwrapped;
    unwrapped.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(unwrapped);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

QPalette::ColorGroup colourGroupOf(const QStyleOptionViewItem &item)
{
    // Disabled is tested first, so a disabled item in an active window still gets the disabled
    // colours.
    if (!item.state.testFlag(QStyle::State_Enabled))
        return QPalette::Disabled;
    return item.state.testFlag(QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

} // namespace

void TreeCaptionDelegate::initStyleOption(QStyleOptionViewItem *option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Done after the base call has filled the option. Only the Text role changes, so a selected
    // row keeps its highlighted text colour under the mouse.
    if (option->state.testFlag(QStyle::State_MouseOver)) {
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
}

// The style draws the row (selection, focus, branch) without its text; the text follows in the
// place the style gives it, with the emphasised runs bold.
void TreeCaptionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const CaptionSpans spans = emphasisOf(index);
    if (spans.empty()) {
        // The base paint calls the virtual initStyleOption itself, so plain captions get the hover
        // look too.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The same margin the style leaves on either side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Asked for while item.text is still set: a style may work out the text's place from the text
    // itself.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                               .adjusted(margin, 0, -margin, 0);
    const QString caption = item.text;
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QTextLayout layout(caption, item.font, painter->device());
    layOut(layout, spans);
    const QTextLine line = layout.lineAt(0);
    const QPalette::ColorRole role =
        item.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // The pen and the clip set below must not leak into whatever is painted next.
    painter->save();
    painter->setPen(item.palette.color(colourGroupOf(item), role));
    painter->setClipRect(textRect);
    layout.draw(painter,
                QPointF(textRect.left(), textRect.top() + (textRect.height() - line.height()) / 2));
    painter->restore();
}

// Bold is wider: the row asks for the room its emphasised words take, measured word by word.
QSize TreeCaptionDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The cache is keyed by caption alone, so sizes measured in another font have to go first.
    if (option.font != m_measuredFont) {
        m_plainSizes.clear();
        m_measuredFont = option.font;
    }
    const QString caption = index.data().toString();
    auto known = m_plainSizes.constFind(caption);
    if (known == m_plainSizes.constEnd())
        known = m_plainSizes.insert(caption, QStyledItemDelegate::sizeHint(option, index));
    // A copy, so that the widening below never reaches the cached plain size.
    QSize size = *known;
    const CaptionSpans spans = emphasisOf(index);
    if (spans.empty())
        return size;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QFont boldFont = item.font;
    boldFont.setWeight(QFont::Bold);
    const QFontMetrics plain(item.font);
    const QFontMetrics bold(boldFont);
    for (const okved::CaptionSpan &span : spans) {
        const QString word =
            item.text.mid(static_cast<qsizetype>(span.offset), static_cast<qsizetype>(span.length));
        // Words gaining 4 and 3 pixels widen the row by 7; a word narrower in bold takes nothing
        // away.
        size.rwidth() += qMax(0, bold.horizontalAdvance(word) - plain.horizontalAdvance(word));
    }
    return size;
}
