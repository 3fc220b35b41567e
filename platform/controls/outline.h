#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"

class QTreeWidget;
class QTreeWidgetItem;
class TOutline;

// A line of an outline: a text, an integer of the program's own and the nodes under it.
class TOutlineNode {
public:
    const std::string& Text() const { return text_; }
    int Data() const { return data_; }
    // The node above; nullptr for a top-level node.
    TOutlineNode* Parent() const { return parent_; }
    int Count() const { return int(children_.size()); }
    TOutlineNode* Items(int index) const { return children_.at(std::size_t(index)).get(); }
    bool HasItems() const { return !children_.empty(); }
    // Whether the nodes under it show.
    bool Expanded() const;
    void SetExpanded(bool expanded);
    // The texts from the top-level node down to this one, joined by the outline's ItemSeparator.
    std::string FullPath() const;

private:
    friend class TOutline;
    TOutlineNode(TOutline& outline, TOutlineNode* parent, std::string_view text, int data);

    TOutline& outline_;
    TOutlineNode* parent_;
    std::string text_;
    int data_;
    QTreeWidgetItem* item_;
    std::vector<std::unique_ptr<TOutlineNode>> children_;
};

// A tree of text lines. A node with nodes under it shows a box with a plus (collapsed) or a minus
// (expanded) before its text; a double click or the box opens and closes it. The selected node
// has a dotted focus rectangle around its text while the outline has the focus.
class TOutline : public TWinControl {
public:
    explicit TOutline(TComponent* owner);
    ~TOutline() override;

    // Adds a node after the last top-level one.
    TOutlineNode* Add(std::string_view text, int data = 0);
    // Adds a node after the last one under parent.
    TOutlineNode* AddChild(TOutlineNode& parent, std::string_view text, int data = 0);
    // Removes every node.
    void Clear();
    // The top-level nodes.
    int Count() const { return int(nodes_.size()); }
    TOutlineNode* Items(int index) const { return nodes_.at(std::size_t(index)).get(); }

    // The selected node; nullptr when none is.
    TOutlineNode* Selected() const;
    void SetSelected(TOutlineNode* node);

    // The height of every line in pixels.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    const std::string& ItemSeparator() const { return itemSeparator_; }
    void SetItemSeparator(std::string_view separator) { itemSeparator_ = separator; }

private:
    friend class TOutlineNode;
    QTreeWidget* Tree() const;

    std::vector<std::unique_ptr<TOutlineNode>> nodes_;
    int itemHeight_;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    std::string itemSeparator_ = "\\";
};
