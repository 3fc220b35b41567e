/*
 * Ties the program's list controls to Qt widgets. TListBox keeps its lines in a TStringList and
 * shows them through ListBoxLines, a model that hears of each change through Items' OnChange and
 * announces it to the view. ListBoxItemPainter measures and paints the lines in the owner-draw
 * style. TComboBox refills its QComboBox from Items on every change, and TRadioGroup creates,
 * labels and places one QRadioButton per item. The list and combo boxes set programmatic_ around
 * their own widget changes, so the signals these raise are not taken for the user's choice.
 */
#include "list_controls.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "paint_guard.h"
#include "qt_text.h"
#include "text_collation.h"

namespace {

// Converts every line to a QString for QComboBox::addItems.
QStringList QLines(const TStringList& list) {
    QStringList lines;
    for (const std::string& line : list.Lines())
        lines << QString::fromStdString(line);
    return lines;
}

// Makes the row current (none for -1) as the program's choice: the list then does not choose its
// first row by itself when it gets the focus.
void ChooseRow(QListView* list, int row) {
    list->setCurrentIndex(row >= 0 ? list->model()->index(row, 0) : QModelIndex());
}

} // namespace

// The lines of a list box as its view asks for them: the texts from Items, and a check state
// per line for a check list. It counts the lines the view has taken in, so that a change of
// Items is announced to the view before the view sees it.
class ListBoxLines : public QAbstractListModel {
public:
    explicit ListBoxLines(TListBox& list) : QAbstractListModel(list.Widget()), list_(list) {}

    // Answers rows_, not Items' count: the view may only see a row after Added, Deleted or Reset
    // has announced it, so rows_ trails Items during a change.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row();
        // Also checks Items: while a deletion is being announced, Items is already one line
        // shorter than rows_.
        if (!index.isValid() || row >= rows_ || row >= list_.items_.Count())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QText(list_.items_[row]);
        if (role == Qt::CheckStateRole && checkable_)
            return checked_[std::size_t(row)] ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags flags = QAbstractListModel::flags(index);
        // ItemIsUserCheckable makes the view draw a box and send the user's ticks back through
        // setData.
        return checkable_ ? flags | Qt::ItemIsUserCheckable : flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole || !checkable_ || !index.isValid() || index.row() >= rows_)
            return false;
        // Qt passes the check state as an int; anything other than Qt::Checked counts as
        // unchecked.
        SetChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }

    void SetCheckable(bool checkable) {
        checkable_ = checkable;
        // Switching checkability clears every tick, so each line starts unchecked.
        checked_.assign(std::size_t(rows_), false);
    }
    bool Checked(int row) const { return checkable_ && row >= 0 && row < rows_ && checked_[std::size_t(row)]; }
    void SetChecked(int row, bool checked) {
        if (!checkable_ || row < 0 || row >= rows_)
            return;
        checked_[std::size_t(row)] = checked;
        const QModelIndex at = index(row);
        // Only the check-state role is named, so the view repaints just that box.
        emit dataChanged(at, at, {Qt::CheckStateRole});
    }

    // A line added unchecked, a line gone, a text changed, or every line anew and unchecked.
    void Added(int row) {
        beginInsertRows({}, row, row);
        ++rows_;
        // checked_ changes inside the begin/end pair, so it always holds one flag per row the view
        // knows.
        checked_.insert(checked_.begin() + row, false);
        endInsertRows();
    }
    void Deleted(int row) {
        beginRemoveRows({}, row, row);
        --rows_;
        checked_.erase(checked_.begin() + row);
        endRemoveRows();
    }
    void Changed(int row) {
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
    void Reset() {
        beginResetModel();
        // Takes Items' count afresh; every earlier tick is lost.
        rows_ = list_.items_.Count();
        checked_.assign(std::size_t(rows_), false);
        endResetModel();
    }

private:
    // The list box whose items_ this model reads; the model is a child of its widget.
    TListBox& list_;
    int rows_ = 0;
    bool checkable_ = false;
    // One flag per counted row; Added, Deleted and Reset keep its size equal to rows_.
    std::vector<bool> checked_;
};

// Measures and paints the lines of an owner-drawn list through its handlers. Qt may still ask
// for a line that the list's items have already lost, while it takes the change in: such a line
// has no size and no picture.
class ListBoxItemPainter : public QStyledItemDelegate {
public:
    explicit ListBoxItemPainter(TListBox& list) : QStyledItemDelegate(list.Widget()), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (list_.style_ != lbOwnerDrawVariable)
            return QStyledItemDelegate::sizeHint(option, index);
        if (!Listed(index))
            return {option.rect.width(), 0};
        // The height starts as the font's line height; OnMeasureItem may change it through its
        // reference, and a negative answer becomes 0.
        int height = list_.ItemHeight();
        if (list_.OnMeasureItem && list_.EventsAllowed())
            guard_.Run([&] { list_.OnMeasureItem(&list_, index.row(), height); });
        return {option.rect.width(), std::max(0, height)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (list_.style_ != lbOwnerDrawVariable) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        if (!Listed(index))
            return;
        const TOwnerDrawState state{(option.state & QStyle::State_Selected) != 0,
                                    (option.state & QStyle::State_HasFocus) != 0};
        const QRect r = option.rect;
        // QRect's right() is the last pixel, TRect's Right is one past it: a 100-pixel-wide line
        // at x 0 gives Right 100.
        const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        guard_.Run([&] {
            TCanvas& canvas = list_.canvas_;
            TCanvasPaintScope scope(canvas, *painter);
            canvas.Font = list_.Font();
            // Brush and font are set for the selection before the handler runs, as TDrawItemEvent
            // promises.
            canvas.Brush.Color = state.Selected ? clHighlight : list_.Color();
            if (state.Selected)
                canvas.Font.Color = clHighlightText;
            if (list_.OnDrawItem && list_.EventsAllowed()) {
                list_.OnDrawItem(&list_, index.row(), rect, state);
                return;
            }
            // Without OnDrawItem the line is filled and its text written 2 pixels in from the
            // left.
            canvas.FillRect(rect);
            canvas.TextOut(rect.Left + 2, rect.Top, list_.items_[index.row()]);
        });
    }

private:
    bool Listed(const QModelIndex& index) const { return index.row() >= 0 && index.row() < list_.items_.Count(); }

    TListBox& list_;
    mutable PaintGuard guard_;
};

TListBox::TListBox(TComponent* owner) : TWinControl(owner, new QListView) {
    SetColor(clWindow);
    ListenTo(List()->viewport());
    lines_ = new ListBoxLines(*this);
    List()->setModel(lines_);
    List()->setItemDelegate(new ListBoxItemPainter(*this));
    // Every standard line is one line of the list's font: Qt then measures the first line only,
    // not each of a hundred thousand whenever the list is laid out.
    List()->setUniformItemSizes(true);
    // Every change of Items reaches the view only through ShowItems.
    items_.OnChange = [this](TObject*) { ShowItems(); };
    // With single selection a move of the current row is the choice; with MultiSelect a change of
    // the selection is. Both pass through UserChangedChoice, which drops changes the program made.
    QObject::connect(List()->selectionModel(), &QItemSelectionModel::currentRowChanged, [this] {
        if (!multiSelect_)
            UserChangedChoice();
    });
    QObject::connect(List()->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
        if (multiSelect_)
            UserChangedChoice();
    });
}

QListView* TListBox::List() const {
    return static_cast<QListView*>(Widget());
}

void TListBox::ShowItems() {
    if (!List())
        return;
    // Inserting, removing or resetting rows can move the current row and selection; the flag keeps
    // those signals from raising Click.
    programmatic_ = true;
    // A line added, deleted or changed alone: the other lines keep their choice.
    const int at = items_.LastChangeIndex();
    switch (items_.LastChange()) {
    case TStringListChange::Added:
        lines_->Added(at);
        break;
    case TStringListChange::Deleted:
        lines_->Deleted(at);
        break;
    case TStringListChange::Changed:
        lines_->Changed(at);
        break;
    // Only a line's object changed; nothing the view shows.
    case TStringListChange::ObjectChanged:
        break;
    case TStringListChange::Reset: {
        // The focused row is read before the reset loses it, then kept while still inside Items:
        // row 5 survives a reset to 8 lines and is cleared by one to 3.
        const int index = ItemIndex();
        lines_->Reset();
        ChooseRow(List(), index < items_.Count() ? index : -1);
        break;
    }
    }
    programmatic_ = false;
}

void TListBox::UserChangedChoice() {
    // Only the user's changes, and only when EventsAllowed, reach Click.
    if (!programmatic_ && EventsAllowed())
        Click();
}

int TListBox::ItemIndex() const {
    return List() ? List()->currentIndex().row() : -1;
}

void TListBox::SetItemIndex(int index) {
    if (!List())
        return;
    programmatic_ = true;
    // An index outside the lines clears the current row.
    ChooseRow(List(), index >= 0 && index < items_.Count() ? index : -1);
    programmatic_ = false;
}

void TListBox::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    if (List())
        List()->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const {
    // Compared with the rows the view knows, not with Items, which may already be ahead of the
    // view.
    return List() && index >= 0 && index < lines_->rowCount() &&
           List()->selectionModel()->isSelected(lines_->index(index));
}

void TListBox::SetSelected(int index, bool selected) {
    if (!List() || index < 0 || index >= lines_->rowCount())
        return;
    programmatic_ = true;
    const QModelIndex line = lines_->index(index);
    // With single selection the current row moves too, so ItemIndex follows the chosen line.
    if (!multiSelect_ && selected)
        List()->setCurrentIndex(line);
    List()->selectionModel()->select(line, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    programmatic_ = false;
}

int TListBox::SelCount() const {
    // The view has one column, so each chosen line counts once.
    return List() ? int(List()->selectionModel()->selectedRows().size()) : 0;
}

void TListBox::SetSorted(bool sorted) {
    // Sorting compares with CompareTextNoCase; unsorting passes a default TStringListOrder.
    items_.SetOrder(sorted ? TStringListOrder(CompareTextNoCase) : TStringListOrder());
}

void TListBox::SetStyle(TListBoxStyle style) {
    style_ = style;
    if (!List())
        return;
    // Qt keeps the measured sizes until the model changes.
    List()->setUniformItemSizes(style == lbStandard);
    List()->doItemsLayout();
}

int TListBox::ItemHeight() const {
    // Without a widget the default QFont's height is given.
    return QFontMetrics(List() ? List()->font() : QFont()).height();
}

TCheckListBox::TCheckListBox(TComponent* owner) : TListBox(owner) {
    // Made checkable before it has any lines, so every line added gets a box.
    Lines().SetCheckable(true);
}

bool TCheckListBox::Checked(int index) const {
    return List() && Lines().Checked(index);
}

void TCheckListBox::SetChecked(int index, bool checked) {
    if (List())
        Lines().SetChecked(index, checked);
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner, new QComboBox) {
    SetColor(clWindow);
    // Enter in the text box would add the text to the list: the items are the program's.
    Combo()->setInsertPolicy(QComboBox::NoInsert);
    SetStyle(csDropDown);
    // Rebuilds the whole combo on any change of Items. clear() would lose the chosen index and the
    // typed text, so both are saved first and put back: index 3 stays chosen while at least 4
    // items remain.
    items_.OnChange = [this](TObject*) {
        const QString text = Combo()->currentText();
        const int index = ItemIndex();
        programmatic_ = true;
        Combo()->clear();
        Combo()->addItems(QLines(items_));
        Combo()->setCurrentIndex(index < items_.Count() ? index : -1);
        if (style_ == csDropDown)
            Combo()->setEditText(text);
        programmatic_ = false;
    };
    // activated comes only from the user's choice, not from setCurrentIndex, so no programmatic_
    // check is needed here.
    QObject::connect(Combo(), &QComboBox::activated, [this] {
        if (!EventsAllowed())
            return;
        Click();
        if (OnChange)
            OnChange(this);
    });
}

QComboBox* TComboBox::Combo() const {
    return static_cast<QComboBox*>(Widget());
}

std::string TComboBox::Text() const {
    return Combo() ? Combo()->currentText().toStdString() : std::string();
}

void TComboBox::SetText(std::string_view text) {
    if (!Combo())
        return;
    programmatic_ = true;
    // A drop-down takes any text; a drop-down list chooses the matching item, and findText's -1
    // clears the choice when none matches.
    if (style_ == csDropDown)
        Combo()->setEditText(QText(text));
    else
        Combo()->setCurrentIndex(Combo()->findText(QText(text)));
    programmatic_ = false;
}

int TComboBox::ItemIndex() const {
    return Combo() ? Combo()->currentIndex() : -1;
}

void TComboBox::SetItemIndex(int index) {
    if (!Combo())
        return;
    programmatic_ = true;
    Combo()->setCurrentIndex(index >= 0 && index < items_.Count() ? index : -1);
    programmatic_ = false;
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    // Returns when the editability already fits, so the same line edit is never connected twice.
    if (!Combo() || Combo()->isEditable() == (style == csDropDown))
        return;
    Combo()->setEditable(style == csDropDown);
    if (QLineEdit* edit = Combo()->lineEdit()) {
        ListenTo(edit);
        // textEdited comes from typing only; programmatic_ is checked as well.
        QObject::connect(edit, &QLineEdit::textEdited, [this] {
            if (!programmatic_ && EventsAllowed() && OnChange)
                OnChange(this);
        });
    }
}

void TComboBox::SetDropDownCount(int count) {
    // At least one row stays visible.
    if (Combo())
        Combo()->setMaxVisibleItems(std::max(1, count));
}

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {
    // A shrunken list moves the checked index to its last item, or -1 when empty, before the
    // buttons are rebuilt.
    items_.OnChange = [this](TObject*) {
        if (itemIndex_ >= items_.Count())
            itemIndex_ = items_.Count() - 1;
        UpdateButtons();
    };
}

void TRadioGroup::SetItemIndex(int index) {
    // Clamped to the buttons that exist: with 3 buttons, 7 becomes 2 and -5 becomes -1.
    index = std::clamp(index, -1, int(buttons_.size()) - 1);
    if (index == itemIndex_)
        return;
    if (index < 0) {
        // Qt keeps one button of an exclusive group checked: lift the rule to clear it.
        auto* checked = buttons_[std::size_t(itemIndex_)];
        checked->setAutoExclusive(false);
        checked->setChecked(false);
        checked->setAutoExclusive(true);
        itemIndex_ = -1; // unchecking clicks nothing
        return;
    }
    // ButtonToggled then sets itemIndex_.
    buttons_[std::size_t(index)]->setChecked(true); // raises the click through ButtonToggled
}

void TRadioGroup::SetColumns(int columns) {
    columns = std::clamp(columns, 1, 16);
    if (columns == columns_)
        return;
    columns_ = columns;
    ArrangeButtons();
}

void TRadioGroup::UpdateButtons() {
    if (!Box())
        return;
    // The rebuild checks buttons to match itemIndex_; updating_ keeps those toggles from changing
    // it or clicking.
    updating_ = true;
    while (int(buttons_.size()) > items_.Count()) {
        // Buttons go and come only at the end, so the index each remaining button captured stays
        // right.
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (int(buttons_.size()) < items_.Count()) {
        auto* button = new QRadioButton(Box());
        const int index = int(buttons_.size());
        QObject::connect(button, &QRadioButton::toggled,
                         [this, index](bool on) { ButtonToggled(index, on); });
        buttons_.push_back(button);
    }
    for (int i = 0; i < items_.Count(); ++i) {
        buttons_[std::size_t(i)]->setText(QString::fromStdString(items_[i]));
        buttons_[std::size_t(i)]->setChecked(i == itemIndex_);
    }
    updating_ = false;
    ArrangeButtons();
}

void TRadioGroup::ButtonToggled(int index, bool checked) {
    // The button being unchecked is ignored; only the newly checked one counts.
    if (!checked || updating_ || index == itemIndex_)
        return;
    itemIndex_ = index;
    if (EventsAllowed())
        Click();
}

void TRadioGroup::ArrangeButtons() {
    if (buttons_.empty() || !Box())
        return;
    const int count = int(buttons_.size());
    const int textHeight = QFontMetrics(Box()->font()).height();
    // Rounded up: 5 buttons in 2 columns gives 3 per column.
    const int perColumn = (count + columns_ - 1) / columns_;
    // With Width 210, Height 100, 2 columns, 5 buttons and a 15-pixel font: buttonWidth 100,
    // freeHeight 80, buttonHeight 26, and the 2 spare pixels split to a top margin of 15 + 1 + 1 =
    // 17.
    const int buttonWidth = (Width() - 10) / columns_;
    const int freeHeight = Height() - textHeight - 5;
    const int buttonHeight = freeHeight / perColumn;
    const int topMargin = textHeight + 1 + (freeHeight % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        QRadioButton* b = buttons_[std::size_t(i)];
        // Buttons fill each column top to bottom, then the next, 8 pixels in from the left.
        b->setGeometry((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                       buttonWidth, buttonHeight);
        b->show();
    }
}

void TRadioGroup::Resize() {
    // The buttons are placed for the new size before the base class handles it.
    ArrangeButtons();
    TGroupBox::Resize();
}
