/*
 * Wraps one Qt widget per control to make the container controls: panels, group boxes, scroll
 * boxes, notebooks, page controls and tab sets. TScrollBox sizes its inner content widget to cover
 * the viewport, the least extents set through its TControlScrollBar objects, and each child's
 * bounds. TControlScrollBar works directly on the box's private members. TNotebook rebuilds its
 * pages whenever its Pages list changes. TTabSheet and TPageControl keep each other in step
 * through AddPage and RemovePage, so the control's pages_ order always matches its tab indices.
 * The programmatic_ flags keep changes made by code from firing the events meant for the user.
 */
#include "containers.h"

#include <algorithm>

#include <QGroupBox>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <qdrawutil.h>

#include "control_events.h"
#include "image_list.h"
#include "qt_bridge.h"
#include "qt_text.h"
#include "same_text.h"

namespace {

// Containers are passed by the keyboard focus, not stopped at.
void NoFocus(TWinControl& control) {
    control.SetTabStop(false);
    // Both the tab stop flag and the Qt focus policy are cleared, so neither tabbing nor clicking
    // gives the container focus.
    control.Widget()->setFocusPolicy(Qt::NoFocus);
}

// A group box drawn as the forms expect it: the frame's top line runs through the middle of the
// caption, which sits on it at 8 pixels from the left, on the group's colour.
class FramedGroupBox : public QGroupBox {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // Half the font height puts the frame's top line through the middle of the caption; a
        // 16-pixel font gives top 8.
        const int top = metrics.height() / 2;
        // Width and height are 2 short, so the highlight rectangle, drawn one pixel right of and
        // below the shadow, still ends inside the widget.
        const int w = width() - 2;
        const int h = height() - top - 2;
        // A shadow rectangle with a highlight one pixel inside it gives the etched line.
        painter.setPen(ToQColor(clBtnShadow));
        painter.drawRect(0, top, w, h);
        painter.setPen(ToQColor(clBtnHighlight));
        painter.drawRect(1, top + 1, w, h);
        // Without a title only the frame is drawn, with no gap in its top line.
        if (title().isEmpty())
            return;
        const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
        // Filling the caption's rectangle with the window colour blanks the frame line behind the
        // text.
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ToQColor(clGrayText));
        // TextShowMnemonic underlines the letter after an ampersand instead of showing the
        // ampersand.
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title());
    }
};

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new PaintedWidget) {
    NoFocus(*this);
    // The palette's window colour fills behind the bevels and caption before PaintPanel runs.
    Widget()->setAutoFillBackground(true);
    // The cast holds because the constructor made the widget as a PaintedWidget.
    static_cast<PaintedWidget*>(Widget())->onPaint = [this] { PaintPanel(); };
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
    bevelOuter_ = bevel;
    // Invalidate makes the new bevel show on the next paint.
    Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel bevel) {
    bevelInner_ = bevel;
    Invalidate();
}

void TPanel::PaintPanel() {
    QWidget* w = Widget();
    QPainter painter(w);
    QRect r = w->rect();
    // The outer bevel is drawn first, then the inner one. Each bevel that is not bvNone takes one
    // pixel off every side, so with both set on a 100x40 panel the caption is centred in 98x38
    // inside the inner bevel's edge.
    for (TPanelBevel bevel : {bevelOuter_, bevelInner_}) {
        if (bevel == bvNone)
            continue;
        // The bevel is sunken for bvLowered and raised otherwise.
        qDrawShadePanel(&painter, r, w->palette(), bevel == bvLowered, 1);
        r.adjust(1, 1, -1, -1);
    }
    painter.drawText(r, Qt::AlignCenter, QText(Text()));
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, new FramedGroupBox) {
    NoFocus(*this);
    Widget()->setAutoFillBackground(true);
}

QGroupBox* TGroupBox::Box() const {
    return static_cast<QGroupBox*>(Widget());
}

std::string TGroupBox::Text() const {
    // Without a widget the text is empty, and SetText does nothing.
    return Box() ? Box()->title().toStdString() : std::string();
}

void TGroupBox::SetText(std::string_view text) {
    if (Box())
        Box()->setTitle(QText(text));
}

// content_ becomes the scroll area's widget and is the ClientWidget, so child controls live inside
// the scrolled content.
TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner, new QScrollArea), content_(new PaintedWidget) {
    NoFocus(*this);
    Area()->setWidget(content_);
    // The area must not stretch the content to the viewport, because UpdateRange sets its size.
    Area()->setWidgetResizable(false);
    ListenTo(content_);
}

QScrollArea* TScrollBox::Area() const {
    return static_cast<QScrollArea*>(Widget());
}

QWidget* TScrollBox::ClientWidget() const {
    return content_;
}

TRect TScrollBox::ClientRect() const {
    if (!Area())
        return {};
    // The viewport is the visible part of the area, without its scroll bars and frame.
    const QSize size = Area()->viewport()->size();
    return {0, 0, size.width(), size.height()};
}

void TScrollBox::Resize() {
    TWinControl::Resize();
    // Every resize of the box and every move or resize of a child recomputes the scrolled extent.
    UpdateRange();
}

void TScrollBox::ControlBoundsChanged(TControl* control) {
    TWinControl::ControlBoundsChanged(control);
    UpdateRange();
}

void TScrollBox::UpdateRange() {
    if (!Area())
        return;
    // The extent is the largest of the viewport, the least size and each child's right and bottom
    // edge. For a 200x100 viewport, leastHeight_ 300 and a child ending at (250, 80), it is
    // 250x300, so both bars scroll.
    QSize extent = Area()->viewport()->size().expandedTo(QSize(leastWidth_, leastHeight_));
    for (int i = 0; i < ControlCount(); ++i) {
        const TRect r = Controls(i)->BoundsRect();
        extent = extent.expandedTo(QSize(r.Right, r.Bottom));
    }
    content_->resize(extent);
}

int TControlScrollBar::Position() const {
    const QScrollArea* area = box_.Area();
    return kind_ == sbHorizontal ? area->horizontalScrollBar()->value() : area->verticalScrollBar()->value();
}

void TControlScrollBar::SetPosition(int position) {
    QScrollArea* area = box_.Area();
    (kind_ == sbHorizontal ? area->horizontalScrollBar() : area->verticalScrollBar())->setValue(position);
}

int TControlScrollBar::Range() const {
    // The range is the content size, which UpdateRange never lets fall below the viewport.
    return kind_ == sbHorizontal ? box_.content_->width() : box_.content_->height();
}

void TControlScrollBar::SetRange(int range) {
    (kind_ == sbHorizontal ? box_.leastWidth_ : box_.leastHeight_) = std::max(range, 0);
    box_.UpdateRange();
}

TPage::TPage(TComponent* owner) : TWinControl(owner, new PaintedWidget) {
    NoFocus(*this);
    // A page shows its own colour, such as a white sheet on a grey form.
    Widget()->setAutoFillBackground(true);
}

TNotebook::TNotebook(TComponent* owner) : TWinControl(owner, new QStackedWidget) {
    NoFocus(*this);
    // Any edit of the Pages list resyncs the page objects.
    pageNames_.OnChange = [this](TObject*) { UpdatePages(); };
}

QStackedWidget* TNotebook::Stack() const {
    return static_cast<QStackedWidget*>(Widget());
}

void TNotebook::UpdatePages() {
    // Pages are removed from the end. When 3 names shrink to 1, the last two pages are deleted,
    // and the first keeps its children.
    while (int(pages_.size()) > pageNames_.Count()) {
        delete pages_.back();
        pages_.pop_back();
    }
    while (int(pages_.size()) < pageNames_.Count()) {
        auto* page = new TPage(this);
        page->SetParent(this);
        Stack()->addWidget(page->Widget());
        pages_.push_back(page);
    }
    // Names are reassigned by position, so renaming a line renames the page in that slot without
    // moving its contents.
    for (int i = 0; i < PageCount(); ++i)
        pages_[std::size_t(i)]->SetName(pageNames_[i]);
}

int TNotebook::PageIndex() const {
    return Stack() ? Stack()->currentIndex() : -1;
}

void TNotebook::SetPageIndex(int index) {
    // An invalid index or the current one is ignored, so OnPageChanged fires only on a real
    // change, whether made by code or through ActivePage.
    if (!Stack() || index < 0 || index >= PageCount() || index == PageIndex())
        return;
    Stack()->setCurrentIndex(index);
    if (OnPageChanged)
        OnPageChanged(this);
}

std::string TNotebook::ActivePage() const {
    const int index = PageIndex();
    // The result is empty when no page is shown.
    return index >= 0 && index < pageNames_.Count() ? pageNames_[index] : std::string();
}

void TNotebook::SetActivePage(std::string_view name) {
    // The loop does not stop at a match. If two names match without regard to case, the last one
    // ends up shown.
    for (int i = 0; i < pageNames_.Count(); ++i)
        if (SameText(pageNames_[i], name))
            SetPageIndex(i);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new PaintedWidget) {
    NoFocus(*this);
}

TTabSheet::~TTabSheet() {
    // Leaving the page control here keeps its pages_ and tabs free of this sheet.
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TTabSheet::SetText(std::string_view text) {
    TWinControl::SetText(text);
    // The tab's index is the sheet's PageIndex, because pages_ and the tabs share their order.
    if (pageControl_ && PageIndex() >= 0)
        pageControl_->Tabs()->setTabText(PageIndex(), QText(text));
}

void TTabSheet::SetPageControl(TPageControl* control) {
    // Setting the same control again is ignored, so the sheet is not moved to the end.
    if (control == pageControl_)
        return;
    if (pageControl_)
        pageControl_->RemovePage(this);
    pageControl_ = control;
    if (control)
        control->AddPage(this);
}

void TTabSheet::SetImageIndex(int index) {
    imageIndex_ = index;
    ShowImage();
}

void TTabSheet::ShowImage() {
    const int page = PageIndex();
    // PageIndex is -1 without a page control, so this check comes before pageControl_ is used.
    if (page < 0 || !pageControl_->Tabs())
        return;
    const TImageList* images = pageControl_->images_;
    pageControl_->Tabs()->setTabIcon(page, images ? images->Icon(imageIndex_) : QIcon());
}

int TTabSheet::PageIndex() const {
    if (!pageControl_)
        return -1;
    const auto& pages = pageControl_->pages_;
    // This is a linear search through the control's pages.
    const auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : int(it - pages.begin());
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, new QTabWidget) {
    // currentChanged also fires for tabs changed by code; the programmatic_ flag leaves those out
    // of OnChange.
    QObject::connect(Tabs(), &QTabWidget::currentChanged, [this] {
        if (!programmatic_ && EventsAllowed() && OnChange)
            OnChange(this);
    });
}

TPageControl::~TPageControl() {
    BeginDestruction();
    // Sheets that outlive the control see a null pageControl_, so their destructors do not call
    // back into it.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
}

QTabWidget* TPageControl::Tabs() const {
    return static_cast<QTabWidget*>(Widget());
}

void TPageControl::AddPage(TTabSheet* page) {
    // Adding a tab can make it current, and the flag keeps that from reaching OnChange.
    programmatic_ = true;
    page->SetParent(this);
    Tabs()->addTab(page->Widget(), QText(page->Text()));
    // The sheet is pushed after addTab and before ShowImage, so its PageIndex matches its new tab.
    pages_.push_back(page);
    page->ShowImage();
    programmatic_ = false;
}

void TPageControl::SetImages(TImageList* images) {
    images_ = images;
    if (images && Tabs())
        Tabs()->setIconSize(QSize(images->Width(), images->Height()));
    // Every tab gets its picture again from the new list.
    for (TTabSheet* page : pages_)
        page->ShowImage();
}

void TPageControl::RemovePage(TTabSheet* page) {
    const int index = page->PageIndex();
    if (index < 0)
        return;
    // Removing the current tab makes Qt pick another, and the flag keeps that quiet.
    programmatic_ = true;
    if (Tabs())
        Tabs()->removeTab(index);
    // The sheet is erased at the same index as the tab, which keeps the two lists aligned.
    pages_.erase(pages_.begin() + index);
    programmatic_ = false;
}

TTabSheet* TPageControl::ActivePage() const {
    const int index = ActivePageIndex();
    return index >= 0 ? pages_[std::size_t(index)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ == this)
        SetActivePageIndex(page->PageIndex());
}

int TPageControl::ActivePageIndex() const {
    const int index = Tabs() ? Tabs()->currentIndex() : -1;
    // Qt's index counts only if it lies within pages_; otherwise the result is -1.
    return index >= 0 && index < PageCount() ? index : -1;
}

void TPageControl::SetActivePageIndex(int index) {
    if (!Tabs() || index < 0 || index >= PageCount())
        return;
    // Changes made here never fire OnChange.
    programmatic_ = true;
    Tabs()->setCurrentIndex(index);
    programmatic_ = false;
}

TTabSet::TTabSet(TComponent* owner) : TWinControl(owner, new QTabBar) {
    tabs_.OnChange = [this](TObject*) {
        programmatic_ = true;
        // Tabs are removed from the last one down, then the bar is refilled from the list.
        while (Bar()->count() > 0)
            Bar()->removeTab(Bar()->count() - 1);
        for (const std::string& tab : tabs_.Lines())
            Bar()->addTab(QString::fromStdString(tab));
        // The index is clamped to the last tab. A TabIndex of 4 becomes 2 when the list shrinks to
        // 3 lines, and an empty list gives -1. OnChange is not asked.
        tabIndex_ = std::min(tabIndex_, tabs_.Count() - 1);
        Bar()->setCurrentIndex(tabIndex_);
        programmatic_ = false;
    };
    QObject::connect(Bar(), &QTabBar::currentChanged, [this](int index) {
        // A user's choice goes through Select, so OnChange can refuse it.
        if (!programmatic_ && EventsAllowed())
            Select(index, true);
    });
}

QTabBar* TTabSet::Bar() const {
    return static_cast<QTabBar*>(Widget());
}

void TTabSet::SetTabIndex(int index) {
    // -1 is allowed and selects no tab.
    if (index < -1 || index >= tabs_.Count())
        return;
    Select(index, false);
}

void TTabSet::Select(int index, bool byUser) {
    if (index == tabIndex_)
        return;
    bool allow = true;
    if (OnChange)
        OnChange(this, index, allow);
    if (allow)
        tabIndex_ = index;
    programmatic_ = true;
    // The bar is set to tabIndex_ whether or not the change was allowed. If the user clicks tab 2
    // while on tab 0 and OnChange refuses, the bar goes back to 0.
    Bar()->setCurrentIndex(tabIndex_);
    programmatic_ = false;
    // Click follows only a change made by the user and allowed by OnChange.
    if (allow && byUser)
        Click();
}
