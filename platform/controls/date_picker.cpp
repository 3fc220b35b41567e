#include "date_picker.h"

#include <cmath>
#include <functional>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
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

// The day last typed into the day section, kept while the month or year is typed: the date box
// clamps a day to the month it shows at the moment, and a month typed next may have that day.
class TDateTimePicker::TypedDay : public QObject {
public:
    explicit TypedDay(QDateEdit* edit) : QObject(edit), edit_(edit) {
        // The keys come to the box, whose text is its focus proxy's.
        edit->installEventFilter(this);
        edit->calendarWidget()->window()->installEventFilter(this);
    }

    // The day the date should have in its month: the typed one where the month has it.
    int DayFor(const QDate& date) const { return wanted_ > 0 && wanted_ <= date.daysInMonth() ? wanted_ : date.day(); }
    // Another way of choosing the day (the drop-down, the program) ends what was typed.
    void Forget() {
        wanted_ = 0;
        digits_ = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_->calendarWidget()->window()) {
            if (event->type() == QEvent::Show)
                Forget();
        } else if (event->type() == QEvent::Wheel) {
            Forget();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool digit = key->text().size() == 1 && key->text()[0].isDigit();
            if (edit_->currentSection() != QDateTimeEdit::DaySection) {
                digits_ = 0;
            } else if (digit) {
                const int typed = key->text()[0].digitValue();
                // A second digit completes the day that the first began, where the two make a day.
                const int day = digits_ == 1 && wanted_ * 10 + typed <= 31 ? wanted_ * 10 + typed : typed;
                digits_ = digits_ == 1 ? 2 : 1;
                wanted_ = day;
            } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
                       key->key() == Qt::Key_PageDown) {
                Forget();
            }
        }
        return false;
    }

private:
    QDateEdit* edit_;
    int wanted_ = 0;
    int digits_ = 0;
};

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner, new QDateEdit) {
    QDateEdit* edit = Edit();
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
    SetDateFormat(dfShort);
    QObject::connect(edit, &QDateEdit::dateChanged, [this](const QDate& date) { Changed(date); });
    new HideWatcher(edit->calendarWidget()->window(), [this] { CloseUp(); });
    if (auto* text = edit->findChild<QLineEdit*>())
        new SectionOnClick(edit, text);
    typedDay_ = new TypedDay(edit);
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
    typedDay_->Forget();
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

void TDateTimePicker::Changed(const QDate& date) {
    if (programmatic_)
        return;
    if (const int day = typedDay_->DayFor(date); day != date.day()) {
        programmatic_ = true;
        Edit()->setDate(QDate(date.year(), date.month(), day));
        programmatic_ = false;
    }
    if (EventsAllowed() && OnChange)
        OnChange(this);
}

void TDateTimePicker::CloseUp() {
    if (EventsAllowed() && OnCloseUp)
        OnCloseUp(this);
}
