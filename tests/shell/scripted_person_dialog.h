#pragma once

#include <string>
#include <vector>

#include "component.h"
#include "hub_links.h"
#include "modal_result.h"

// The birth data that the scripted person dialog answers with.
struct ScriptedPerson {
    std::string first, last, place, country;
    double date, time, latitude, longitude, zone, summer;
};

struct PersonScript {
    TModalResult answer = mrOk;
    ScriptedPerson person;
    int executions = 0;
    std::vector<bool> clears;  // the Clear of every Execute
};

// The main window's person dialog, answering as its script says and counting how it was opened.
class ScriptedPersonDialog : public TComponent, public TPersonDialog {
public:
    ScriptedPersonDialog(TComponent* owner, PersonScript& script) : TComponent(owner), script_(script) {}
    TModalResult Execute(bool clear, bool) override {
        script_.clears.push_back(clear);
        return ++script_.executions, script_.answer;
    }
    TModalResult ExecuteOwnPerson(bool) override { return ++script_.executions, script_.answer; }
    std::string GetFirstName() override { return script_.person.first; }
    std::string GetLastName() override { return script_.person.last; }
    std::string GetPlace() override { return script_.person.place; }
    std::string GetCountry() override { return script_.person.country; }
    double GetBirthDate() override { return script_.person.date; }
    double GetBirthTime() override { return script_.person.time; }
    double GetLatitude() override { return script_.person.latitude; }
    double GetLongitude() override { return script_.person.longitude; }
    double GetZoneTime() override { return script_.person.zone; }
    double GetSummerTime() override { return script_.person.summer; }

private:
    PersonScript& script_;
};
