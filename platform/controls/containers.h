#pragma once

#include <vector>

#include "controls.h"
#include "string_list.h"

class QGroupBox;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class TImageList;

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// A plain container with a bevelled edge and a centred caption.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel bevel);

private:
    void PaintPanel();

    TPanelBevel bevelOuter_ = bvRaised;
    TPanelBevel bevelInner_ = bvNone;
};

// A framed container with a caption in its frame.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    std::string Text() const override;
    void SetText(std::string_view text) override;

protected:
    QGroupBox* Box() const;
};

class TScrollBox;
enum TScrollBarKind { sbHorizontal, sbVertical };

// One scroll bar of a scroll box. Range is the extent that scrolls (at least the controls' extent
// and the visible area); Position is the offset shown, 0 up to Range less the visible length.
class TControlScrollBar {
public:
    TControlScrollBar(TScrollBox& box, TScrollBarKind kind) : box_(box), kind_(kind) {}

    int Position() const;
    // Clamped to the positions the range allows.
    void SetPosition(int position);
    int Range() const;
    // The least extent that scrolls; 0 leaves it to the controls.
    void SetRange(int range);

private:
    TScrollBox& box_;
    TScrollBarKind kind_;
};

// A container that scrolls when its controls reach beyond it.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* owner);
    QWidget* ClientWidget() const override;
    TRect ClientRect() const override;
    void Resize() override;
    void ControlBoundsChanged(TControl* control) override;

    TControlScrollBar& HorzScrollBar() { return horzScrollBar_; }
    TControlScrollBar& VertScrollBar() { return vertScrollBar_; }

private:
    friend class TControlScrollBar;
    QScrollArea* Area() const;
    void UpdateRange();

    QWidget* content_;
    int leastWidth_ = 0;
    int leastHeight_ = 0;
    TControlScrollBar horzScrollBar_{*this, sbHorizontal};
    TControlScrollBar vertScrollBar_{*this, sbVertical};
};

// A page of a notebook or a page control.
class TPage : public TWinControl {
public:
    explicit TPage(TComponent* owner);
};

// Pages on top of one another, one shown at a time, named by the lines of Pages.
class TNotebook : public TWinControl {
public:
    explicit TNotebook(TComponent* owner);

    TStringList& Pages() { return pageNames_; }
    int PageCount() const { return int(pages_.size()); }
    TPage* Page(int index) const { return pages_.at(std::size_t(index)); }
    int PageIndex() const;
    void SetPageIndex(int index);
    std::string ActivePage() const;
    // Shows the page of that name (without regard to case); an unknown name changes nothing.
    void SetActivePage(std::string_view name);

    TNotifyEvent OnPageChanged;

private:
    QStackedWidget* Stack() const;
    void UpdatePages();

    TStringList pageNames_;
    std::vector<TPage*> pages_;
};

class TPageControl;

// A page with a tab of a page control; its Caption is the tab's text.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    void SetText(std::string_view text) override;
    TPageControl* PageControl() const { return pageControl_; }
    // Adds the sheet as the last page of the control.
    void SetPageControl(TPageControl* control);
    int PageIndex() const;
    // The picture of the page control's Images that the tab shows; -1 (the default) for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

private:
    friend class TPageControl;
    void ShowImage();

    TPageControl* pageControl_ = nullptr;
    int imageIndex_ = -1;
};

// Pages with tabs. OnChange follows the user's choice of a tab.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(std::size_t(index)); }
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The pictures of the tabs, chosen by each sheet's ImageIndex; nullptr for none.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    TNotifyEvent OnChange;

private:
    friend class TTabSheet;
    QTabWidget* Tabs() const;
    void AddPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);

    std::vector<TTabSheet*> pages_;
    TImageList* images_ = nullptr;
    bool programmatic_ = false;
};

using TTabChangeEvent = std::function<void(TObject* Sender, int NewTab, bool& AllowChange)>;

// A row of tabs without pages, named by the lines of Tabs. OnChange may refuse a change of
// TabIndex (by the user or the program); OnClick follows the user's choice.
class TTabSet : public TWinControl {
public:
    explicit TTabSet(TComponent* owner);

    TStringList& Tabs() { return tabs_; }
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int index);

    TTabChangeEvent OnChange;

private:
    QTabBar* Bar() const;
    void Select(int index, bool byUser);

    TStringList tabs_;
    int tabIndex_ = -1;
    bool programmatic_ = false;
};
