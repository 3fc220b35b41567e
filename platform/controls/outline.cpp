/*
 * Shows TOutline's nodes in a tree view without copying them. The model answers the view from the
 * nodes themselves: each index carries a node pointer, and a node's row_ and parent_ let the model
 * rebuild its index. Nodes live in a deque, so pointers stay valid as nodes are added. Adding a
 * node announces one inserted row. While an update is open, BeginUpdate and EndUpdate instead wrap
 * every change in one model reset. Clear also resets the model, so the view drops its indexes
 * before the nodes are freed.
 */
#include "outline.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "qt_text.h"

namespace {

// Pixels per level of nesting, and the side of the plus/minus box.
constexpr int Indentation = 14;
constexpr int BoxSize = 9;

// Draws a plus or minus box before a node with nodes under it, and nothing before the others.
class OutlineTree : public QTreeView {
protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
        if (!model()->hasChildren(index))
            return;
        // The branch rect spans every indentation column to the left of the text; the box is
        // centred in the rightmost one, beside the node.
        const QRect column(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
        QRect box(0, 0, BoxSize, BoxSize);
        box.moveCenter(column.center());
        painter->save();
        painter->setPen(palette().color(QPalette::Text));
        painter->fillRect(box, palette().brush(QPalette::Base));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        const QPoint c = box.center();
        // The horizontal stroke is always drawn; a collapsed node also gets the vertical stroke,
        // turning the minus into a plus.
        painter->drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
        if (!isExpanded(index))
            painter->drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
        painter->restore();
    }
};

} // namespace

// The outline's nodes as its view asks for them; an index points at its node.
class OutlineNodes : public QAbstractItemModel {
public:
    explicit OutlineNodes(TOutline& outline) : QAbstractItemModel(outline.Widget()), outline_(outline) {}

    static TOutlineNode* NodeOf(const QModelIndex& index) {
        // The pointer is the node that index() stored with createIndex.
        return index.isValid() ? static_cast<TOutlineNode*>(index.internalPointer()) : nullptr;
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        const std::vector<TOutlineNode*>& nodes = NodesUnder(parent);
        // There is a single column, and a row outside the sibling list gives an invalid index.
        if (column != 0 || row < 0 || row >= int(nodes.size()))
            return {};
        return createIndex(row, 0, nodes[std::size_t(row)]);
    }
    QModelIndex parent(const QModelIndex& index) const override {
        const TOutlineNode* node = NodeOf(index);
        TOutlineNode* parent = node ? node->parent_ : nullptr;
        // Example: for a child of the top-level node at row 2, the parent index is row 2, column
        // 0, holding that parent.
        return parent ? createIndex(parent->row_, 0, parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // Only column 0 has nodes under it.
        return parent.column() > 0 ? 0 : int(NodesUnder(parent).size());
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        const TOutlineNode* node = NodeOf(index);
        return node && (role == Qt::DisplayRole || role == Qt::EditRole) ? QVariant(QText(node->text_)) : QVariant();
    }

    // Announces what changes the nodes: an added node, every node anew.
    void BeginAdd(TOutlineNode* parent, int row) {
        // While updating, no row is announced; the reset that EndUpdate closes covers every added
        // node.
        if (!outline_.updating_)
            beginInsertRows(parent ? createIndex(parent->row_, 0, parent) : QModelIndex(), row, row);
    }
    void EndAdd() {
        if (!outline_.updating_)
            endInsertRows();
    }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

private:
    const std::vector<TOutlineNode*>& NodesUnder(const QModelIndex& parent) const {
        const TOutlineNode* node = NodeOf(parent);
        // An invalid index stands for the root, whose nodes are the top-level ones.
        return node ? node->children_ : outline_.nodes_;
    }

    TOutline& outline_;
};

// Gives every line the outline's item height and draws the focus rectangle around the text only.
class OutlineItemPainter : public QStyledItemDelegate {
public:
    explicit OutlineItemPainter(TOutline& outline) : QStyledItemDelegate(outline.Widget()), outline_(outline) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The height is the same for every line, which matches the view's uniform row heights.
        return {QStyledItemDelegate::sizeHint(option, index).width(), outline_.ItemHeight()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        // The style paints the item without its own focus frame; a dotted rectangle around the
        // text alone is added afterwards.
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
        // Example: a text 40 pixels wide in a 200-pixel cell gets a 44-pixel rectangle.
        r.setWidth(std::min(r.width(), text.fontMetrics.horizontalAdvance(text.text) + 4));
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        // The dots take the text's colour, so they show on a selected line as well as on a plain
        // one.
        painter->setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    TOutline& outline_;
};

TOutlineNode::TOutlineNode(Key, TOutline& outline, TOutlineNode* parent, int row, std::string_view text, int data)
    : outline_(outline), parent_(parent), row_(row), text_(text), data_(data) {}

bool TOutlineNode::Expanded() const {
    // A node whose outline has no view counts as collapsed.
    return outline_.Tree() && outline_.Tree()->isExpanded(outline_.IndexOf(this));
}

void TOutlineNode::SetExpanded(bool expanded) {
    if (outline_.Tree())
        outline_.Tree()->setExpanded(outline_.IndexOf(this), expanded);
}

std::string TOutlineNode::FullPath() const {
    // Recurses up to the top-level node: nodes "A", "B" and "C" with separator "\" give "A\B\C".
    return parent_ ? parent_->FullPath() + outline_.ItemSeparator() + text_ : text_;
}

TOutline::TOutline(TComponent* owner) : TWinControl(owner, new OutlineTree) {
    QTreeView* tree = Tree();
    model_ = new OutlineNodes(*this);
    tree->setModel(model_);
    tree->setHeaderHidden(true);
    tree->setIndentation(Indentation);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setItemDelegate(new OutlineItemPainter(*this));
    itemHeight_ = tree->fontMetrics().height() + 2;
    ListenTo(tree->viewport());
    SetColor(clWindow);
}

// The view lets go of the nodes before they go.
TOutline::~TOutline() {
    // Clear resets the model before freeing the nodes, so the view keeps no pointer to a freed
    // node.
    Clear();
}

QTreeView* TOutline::Tree() const {
    return static_cast<QTreeView*>(Widget());
}

QModelIndex TOutline::IndexOf(const TOutlineNode* node) const {
    // Recursion up the parents, because the model builds an index only from its parent's index.
    return node ? model_->index(node->row_, 0, IndexOf(node->parent_)) : QModelIndex();
}

TOutlineNode* TOutline::NewNode(TOutlineNode* parent, std::string_view text, int data) {
    std::vector<TOutlineNode*>& siblings = parent ? parent->children_ : nodes_;
    // Nodes are only appended or cleared all together, so a node's row_ stays its position among
    // its siblings.
    const int row = int(siblings.size());
    // emplace_back on a deque never moves existing elements, so pointers in nodes_ and children_
    // stay valid.
    TOutlineNode& node = store_.emplace_back(TOutlineNode::Key(), *this, parent, row, text, data);
    // The row is announced before it enters the siblings and ended after, the order the view
    // needs.
    if (Tree())
        model_->BeginAdd(parent, row);
    siblings.push_back(&node);
    if (Tree())
        model_->EndAdd();
    return &node;
}

TOutlineNode* TOutline::Add(std::string_view text, int data) {
    return NewNode(nullptr, text, data);
}

TOutlineNode* TOutline::AddChild(TOutlineNode& parent, std::string_view text, int data) {
    return NewNode(&parent, text, data);
}

void TOutline::Clear() {
    if (Tree())
        model_->BeginReset();
    // The children_ lists live inside the nodes, so freeing store_ frees them too.
    nodes_.clear();
    store_.clear();
    if (Tree())
        model_->EndReset();
}

void TOutline::BeginUpdate() {
    // Only the outermost call starts the reset; nested calls only count.
    if (updating_++ == 0 && Tree())
        model_->BeginReset();
}

void TOutline::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (updating_ > 0 && --updating_ == 0 && Tree())
        model_->EndReset();
}

TOutlineNode* TOutline::Selected() const {
    return Tree() ? OutlineNodes::NodeOf(Tree()->currentIndex()) : nullptr;
}

void TOutline::SetSelected(TOutlineNode* node) {
    if (Tree())
        Tree()->setCurrentIndex(IndexOf(node));
}

void TOutline::SetItemHeight(int height) {
    // Heights below 1 become 1. The layout is redone so the view asks every line's size hint
    // again.
    itemHeight_ = std::max(1, height);
    if (Tree())
        Tree()->doItemsLayout();
}

void TOutline::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    if (Tree())
        Tree()->setFrameShape(style == TBorderStyle::bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}
