#include "date_picker.h"

#include <cmath>
#include <functional>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>

namespace {

// The Julian day number of 30 December 1899, day 0 of TDateTime.
constexpr qint64 DayZero = 2415019;

QDate ToQDate(TDateTime value) {
    return QDate::fromJulianDay(qint64(DateOf(value)) + DayZero);
}

TDateTime FromQDate(const QDate& date) {
    return TDateTime(date.toJulianDay() - DayZero);
}

// Tells when a window hides: the drop-down calendar has no signal of its own for that.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* window, std::function<void()> onHide) : QObject(window), onHide_(std::move(onHide)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == parent())
            onHide_();
        return false;
    }

private:
    std::function<void()> onHide_;
};

// A click into the date's text selects the section under it, so that the digits typed next
// replace that section from the first one: with a bare cursor inside a full section they are
// refused.
class SectionOnClick : public QObject {
public:
    SectionOnClick(QDateEdit* edit, QLineEdit* text) : QObject(edit), edit_(edit) { text->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            edit_->setSelectedSection(edit_->currentSection());
        return false;
    }

private:
    QDateEdit* edit_;
};

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner, new QDateEdit) {
    QDateEdit* edit = Edit();
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
    reported_ = FromQDate(edit->date());
    SetDateFormat(dfShort);
    QObject::connect(edit, &QDateEdit::dateChanged, [this] {
        if (EventsAllowed() && !programmatic_ && OnChange)
            OnChange(this);
    });
    QObject::connect(edit, &QDateEdit::editingFinished, [this] { Committed(); });
    new HideWatcher(edit->calendarWidget()->window(), [this] { CloseUp(); });
    if (auto* text = edit->findChild<QLineEdit*>())
        new SectionOnClick(edit, text);
}

QDateEdit* TDateTimePicker::Edit() const {
    return static_cast<QDateEdit*>(Widget());
}

TDateTime TDateTimePicker::Date() const {
    return CombineDateTime(FromQDate(Edit()->date()), time_);
}

void TDateTimePicker::SetDate(TDateTime date) {
    const TDateTime day = DateOf(date);
    if (minDate_ != 0 && day < DateOf(minDate_))
        throw EDateTimeError("The date lies before the earliest date allowed");
    if (maxDate_ != 0 && day > DateOf(maxDate_))
        throw EDateTimeError("The date lies after the latest date allowed");
    programmatic_ = true;
    Edit()->setDate(ToQDate(date));
    programmatic_ = false;
    time_ = TimeOf(date);
    reported_ = day;
}

void TDateTimePicker::SetMinDate(TDateTime date) {
    minDate_ = date;
    ApplyLimits();
}

void TDateTimePicker::SetMaxDate(TDateTime date) {
    maxDate_ = date;
    ApplyLimits();
}

void TDateTimePicker::ApplyLimits() {
    QDateEdit* edit = Edit();
    programmatic_ = true;
    edit->clearMinimumDate();
    edit->clearMaximumDate();
    if (minDate_ != 0)
        edit->setMinimumDate(ToQDate(minDate_));
    if (maxDate_ != 0)
        edit->setMaximumDate(ToQDate(maxDate_));
    programmatic_ = false;
}

void TDateTimePicker::SetDateFormat(TDTDateFormat format) {
    dateFormat_ = format;
    Edit()->setDisplayFormat(format == dfShort ? "dd/MM/yyyy" : "d MMMM yyyy");
}

void TDateTimePicker::CloseUp() {
    if (!EventsAllowed())
        return;
    reported_ = FromQDate(Edit()->date());
    if (OnCloseUp)
        OnCloseUp(this);
}

void TDateTimePicker::Committed() {
    if (EventsAllowed() && FromQDate(Edit()->date()) != reported_)
        CloseUp();
}
