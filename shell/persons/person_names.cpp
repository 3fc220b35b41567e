#include "person_names.h"

#include "kiv_data.h"

void ReadPersonNames(TDataCollection& tables, const std::optional<std::string>& group, const TPersonNameReader& name) {
    if (!group) {
        TKivTable& names = tables.NAME();
        TIndexScope primary(names, "");
        names.ReadFields({"FirstName", "LastName"}, {}, [&](const TTable::TFieldTexts& person) {
            name(person[0], person[1]);
            return true;
        });
        return;
    }
    TKivTable& members = tables.NAMEGRPS();
    TIndexScope byGroup(members, "Group");
    // The group's memberships follow one another from the first; the group's name is compared
    // exactly, as it is stored.
    members.ReadFields({"GroupName", "FirstName", "LastName"}, {*group}, [&](const TTable::TFieldTexts& member) {
        if (member[0] != *group)
            return false;
        name(member[1], member[2]);
        return true;
    });
}
