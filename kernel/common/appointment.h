#pragma once

#include <optional>
#include <string>

#include "contract.h"
#include "date.h"
#include "time_of_day.h"

// One appointment of a user as the kernel libraries carry it between the database and the kernel.
class CAppointment : public CContract {
public:
    CAppointment() = default;
    // Copies date, time, texts and id; the tag is not copied.
    CAppointment(const CAppointment& other);
    CAppointment& operator=(const CAppointment&) = delete;

    // Stores date, time, text and subject (a null subject as the empty text). Raises CRequire
    // "Invalid date", "Invalid time" or "Invalid appointment" (null text) and then stores nothing.
    void Set(const CDate& date, const CTimeOfDay& time, const char* text, const char* subject);

    // The key of the row in the database; 0 for a record not yet stored.
    void SetAppID(int id) { appId_ = id; }
    int GetAppID() const { return appId_; }
    // The stored texts, valid while the record lives; null until Set.
    const char* GetText() const { return text_ ? text_->c_str() : nullptr; }
    const char* GetSubject() const { return subject_ ? subject_->c_str() : nullptr; }
    CDate GetDate() const { return date_; }
    CTimeOfDay GetTime() const { return time_; }
    // A mark of the logical layer (2: about to be inserted).
    void SetTag(int tag) { tag_ = tag; }
    int GetTag() const { return tag_; }

private:
    int tag_ = 0;
    CTimeOfDay time_;
    CDate date_;
    std::optional<std::string> text_;
    std::optional<std::string> subject_;
    int appId_ = 0;
};
