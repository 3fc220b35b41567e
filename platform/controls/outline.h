#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"

class QModelIndex;
class QTreeView;
class OutlineNodes;
class TOutline;

// A line of an outline: a text, an integer of the program's own and the nodes under it.
class TOutlineNode {
public:
    const std::string& Text() const { return text_; }
    int Data() const { return data_; }
    // The node above; nullptr for a top-level node.
    TOutlineNode* Parent() const { return parent_; }
    int Count() const { return int(children_.size()); }
    TOutlineNode* Items(int index) const { return children_.at(std::size_t(index)); }
    bool HasItems() const { return !children_.empty(); }
    // Whether the nodes under it show.
    bool Expanded() const;
    void SetExpanded(bool expanded);
    // The texts from the top-level node down to this one, joined by the outline's ItemSeparator.
    std::string FullPath() const;

    // Only the outline makes nodes.
    class Key {
        friend class TOutline;
        Key() = default;
    };
    TOutlineNode(Key, TOutline& outline, TOutlineNode* parent, int row, std::string_view text, int data);

private:
    friend class TOutline;
    friend class OutlineNodes;

    TOutline& outline_;
    TOutlineNode* parent_;
    int row_;  // among the parent's nodes
    std::string text_;
    int data_;
    std::vector<TOutlineNode*> children_;
};

// A tree of text lines. A node with nodes under it shows a box with a plus (collapsed) or a minus
// (expanded) before its text; a double click or the box opens and closes it. The selected node
// has a dotted focus rectangle around its text while the outline has the focus. The nodes stay
// in the outline: the view asks for the lines it shows, so that a large tree costs no object of
// the view per line.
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
    // Nodes added between the two reach the view at once at EndUpdate, which leaves every node
    // collapsed and none selected; calls nest.
    void BeginUpdate();
    void EndUpdate();
    // The top-level nodes.
    int Count() const { return int(nodes_.size()); }
    TOutlineNode* Items(int index) const { return nodes_.at(std::size_t(index)); }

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
    friend class OutlineNodes;
    QTreeView* Tree() const;
    QModelIndex IndexOf(const TOutlineNode* node) const;
    TOutlineNode* NewNode(TOutlineNode* parent, std::string_view text, int data);

    // Every node, in one store whose elements never move.
    std::deque<TOutlineNode> store_;
    std::vector<TOutlineNode*> nodes_;
    OutlineNodes* model_;  // owned by the view
    int updating_ = 0;
    int itemHeight_;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    std::string itemSeparator_ = "\\";
};

// The outline's nodes reach its view at the end of the object's life (BeginUpdate, EndUpdate).
class TOutlineUpdate {
public:
    explicit TOutlineUpdate(TOutline& outline) : outline_(outline) { outline_.BeginUpdate(); }
    ~TOutlineUpdate() { outline_.EndUpdate(); }
    TOutlineUpdate(const TOutlineUpdate&) = delete;
    TOutlineUpdate& operator=(const TOutlineUpdate&) = delete;

private:
    TOutline& outline_;
};
