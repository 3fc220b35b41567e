#include "outline.h"

#include <algorithm>

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "qt_text.h"

namespace {

constexpr int Indentation = 14;
constexpr int BoxSize = 9;

TOutlineNode* NodeOf(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<TOutlineNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Draws a plus or minus box before a node with nodes under it, and nothing before the others.
class OutlineTree : public QTreeWidget {
protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
        if (!model()->hasChildren(index))
            return;
        const QRect column(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
        QRect box(0, 0, BoxSize, BoxSize);
        box.moveCenter(column.center());
        painter->save();
        painter->setPen(palette().color(QPalette::Text));
        painter->fillRect(box, palette().brush(QPalette::Base));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        const QPoint c = box.center();
        painter->drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
        if (!isExpanded(index))
            painter->drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
        painter->restore();
    }
};

} // namespace

// Gives every line the outline's item height and draws the focus rectangle around the text only.
class OutlineItemPainter : public QStyledItemDelegate {
public:
    explicit OutlineItemPainter(TOutline& outline) : QStyledItemDelegate(outline.Widget()), outline_(outline) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), outline_.ItemHeight()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        QStyleOptionViewItem text = option;
        initStyleOption(&text, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : nullptr;
        if (!style)
            return;
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &text, widget);
        r.setWidth(std::min(r.width(), text.fontMetrics.horizontalAdvance(text.text) + 4));
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    TOutline& outline_;
};

TOutlineNode::TOutlineNode(TOutline& outline, TOutlineNode* parent, std::string_view text, int data)
    : outline_(outline), parent_(parent), text_(text), data_(data), item_(new QTreeWidgetItem) {
    item_->setText(0, QText(text_));
    item_->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    if (parent)
        parent->item_->addChild(item_);
    else
        outline.Tree()->addTopLevelItem(item_);
}

bool TOutlineNode::Expanded() const {
    return item_->isExpanded();
}

void TOutlineNode::SetExpanded(bool expanded) {
    item_->setExpanded(expanded);
}

std::string TOutlineNode::FullPath() const {
    return parent_ ? parent_->FullPath() + outline_.ItemSeparator() + text_ : text_;
}

TOutline::TOutline(TComponent* owner) : TWinControl(owner, new OutlineTree) {
    QTreeWidget* tree = Tree();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setIndentation(Indentation);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setItemDelegate(new OutlineItemPainter(*this));
    itemHeight_ = tree->fontMetrics().height() + 2;
    ListenTo(tree->viewport());
    SetColor(clWindow);
}

// The tree widget owns the items; the nodes only point at them.
TOutline::~TOutline() = default;

QTreeWidget* TOutline::Tree() const {
    return static_cast<QTreeWidget*>(Widget());
}

TOutlineNode* TOutline::Add(std::string_view text, int data) {
    nodes_.push_back(std::unique_ptr<TOutlineNode>(new TOutlineNode(*this, nullptr, text, data)));
    return nodes_.back().get();
}

TOutlineNode* TOutline::AddChild(TOutlineNode& parent, std::string_view text, int data) {
    parent.children_.push_back(std::unique_ptr<TOutlineNode>(new TOutlineNode(*this, &parent, text, data)));
    return parent.children_.back().get();
}

void TOutline::Clear() {
    if (Tree())
        Tree()->clear();
    nodes_.clear();
}

TOutlineNode* TOutline::Selected() const {
    return Tree() ? NodeOf(Tree()->currentItem()) : nullptr;
}

void TOutline::SetSelected(TOutlineNode* node) {
    if (Tree())
        Tree()->setCurrentItem(node ? node->item_ : nullptr);
}

void TOutline::SetItemHeight(int height) {
    itemHeight_ = std::max(1, height);
    if (Tree())
        Tree()->doItemsLayout();
}

void TOutline::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    if (Tree())
        Tree()->setFrameShape(style == TBorderStyle::bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}
