/*
 * Runs the program's single modal list picker for persons, countries, places, zone and summer-time
 * definitions and groups. Each Pick call goes through PrepareMode, which empties the list, lays
 * the controls out for the mode, marks the list pending and disables the buttons. ShowPending then
 * queues FillPending for the next idle pass and shows the dialog modally. FillPending fills the
 * list for mode_ and, through its guard, clears the pending flag and enables the buttons. OkClick
 * turns the selection into selectedText_ or the two names and closes with mrOk only on success.
 * The person dialog is reached through NameDlg for previews and reloads.
 */
#include "search_dlg.h"

#include <algorithm>

#include "application.h"
#include "ask_dlg.h"
#include "astro_controls.h"
#include "beep.h"
#include "buttons.h"
#include "cursor.h"
#include "form_building.h"
#include "joint_transaction.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "main_window.h"
#include "person_names.h"
#include "quick_help_window.h"
#include "text_collation.h"
#include "text_controls.h"
#include "text_sort_key.h"
#include "utf8_text.h"

namespace {
// Help contexts that each list fill puts on Button3, which hands its context to the quick help
// window.
constexpr int NameHelp = 400, PlaceHelp = 420, DefinitionHelp = 0, GroupHelp = 221;
// Longer names are cut in the list.
constexpr std::size_t ShownNameLength = 64;
// ZONEID and SUMMERID hold no more definitions than this.
constexpr std::size_t MaxDefinitions = 1001;

// The cast gives null when NameDlg is null or is not a TPersonPreview, and every caller checks the
// result.
TPersonPreview* PersonPreview() {
    return dynamic_cast<TPersonPreview*>(NameDlg);
}
} // namespace

// What a list item stands for: a person's two names or a definition's id.
struct TSearchDlg::TEntry : TObject {
    // Deriving from TObject lets a list item carry the entry's address, which SelectedEntry casts
    // back; definitions leave both names empty and use Id.
    TEntry(std::string first, std::string last, int id = 0)
        : FirstName(std::move(first)), LastName(std::move(last)), Id(id) {}
    std::string FirstName, LastName;
    int Id;
};

TSearchDlg::TSearchDlg(TComponent* owner, TLanguage& language, TDataCollection& tables)
    : TForm(owner), language_(language), tables_(tables) {
    DesignDialog(*this, "SearchDlg", Tok::SearchCaption, "Search Name", NameHelp, 490, 380);
    // Design positions are kept so that PrepareMode can move the controls up one row and back
    // again for each mode.
    viewTop_ = 10;
    editTop_ = 40;
    buttonTop_ = 72;
    listBottom_ = 340;
    Label3 = PlaceControl<TLabel>(this, this, "Label3", Tok::ViewLabel, {10, viewTop_ + 3, 80, viewTop_ + 19}, "&View:");
    ComboBox1 = PlaceControl<TComboBox>(this, this, "ComboBox1", 0, {80, viewTop_, 290, viewTop_ + 22});
    ComboBox1->SetStyle(csDropDownList);
    // Choosing a group in the View box rereads the names of that group, or of everyone for the
    // first item.
    ComboBox1->OnChange = [this](TObject*) {
        LoadNames();
        ShowNames();
    };
    Label1 = PlaceControl<TLabel>(this, this, "Label1", Tok::SearchFor, {10, editTop_ + 3, 80, editTop_ + 19}, "&Search for:");
    Edit1 = PlaceControl<TEdit>(this, this, "Edit1", 0, {80, editTop_, 290, editTop_ + 22});
    Label1->SetFocusControl(Edit1);
    Edit1->OnChange = [this](TObject*) { TypedText(); };
    // Up and Down move the list selection from the edit box, and previewing happens only when
    // Shift alone is held; zeroing the key keeps the edit box from handling it.
    Edit1->OnKeyDown = [this](TObject*, TKeyCode& key, TShiftState shift) {
        if (key != vk::Up && key != vk::Down)
            return;
        MoveSelection(key == vk::Up ? -1 : 1, shift == TShiftState{ssShift});
        key = 0;
    };
    ListBox1 = PlaceControl<TListBox>(this, this, "ListBox1", 0, {10, buttonTop_, 290, listBottom_});
    // The list keeps its items sorted, so ShowNames hands it lines that are already in that order.
    ListBox1->SetSorted(true);
    ListBox1->OnClick = [this](TObject*) { PreviewSelected(); };
    ListBox1->OnDblClick = [this](TObject*) { OkClick(); };
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 0, {10, listBottom_ + 4, 290, listBottom_ + 20});
    // OK has no modal result, so OkClick decides whether the dialog closes; Cancel closes through
    // mrCancel, subject to CloseQuery.
    Button1 = PlaceButton(*this, "Button1", 506, {300, buttonTop_, 480, buttonTop_ + 22}, "OK", mrNone);
    Button1->SetDefault(true);
    Button1->OnClick = [this](TObject*) { OkClick(); };
    Button2 = PlaceButton(*this, "Button2", 507, {300, buttonTop_ + 24, 480, buttonTop_ + 46}, "Cancel", mrCancel);
    Button2->SetCancel(true);
    Button3 = PlaceButton(*this, "Button3", 502, {300, buttonTop_ + 48, 480, buttonTop_ + 70}, "&Help", mrNone);
    Button3->OnClick = [this](TObject*) {
        if (QHelpWin)
            QHelpWin->ShowHelp(Button3->HelpContext());
    };
    ButtonDelete = PlaceButton(*this, "ButtonDelete", Tok::SearchDelete, {300, buttonTop_ + 96, 480, buttonTop_ + 118},
                               "&Delete", mrNone);
    ButtonDelete->OnClick = [this](TObject*) { DeleteClick(); };
    ButtonExchange = PlaceButton(*this, "ButtonExchange", Tok::SwapNames, {300, buttonTop_ + 124, 480, buttonTop_ + 170},
                                 "&Swap First and Last Name", mrNone);
    ButtonExchange->OnClick = [this](TObject*) { SwapClick(); };
    language_.TranslateForm(*this);
    // mode_ is still Idle here, so every stored person is loaded, whatever the View box shows.
    LoadNames();
    ShowNames();
}

TSearchDlg::~TSearchDlg() {
    *alive_ = false;
    if (SearchDlg == this)
        SearchDlg = nullptr;
    if (PlacePickers == this)
        PlacePickers = nullptr;
}

// Shared path of the pickers other than PickName, which sets its own caption and shows the name
// buttons.
TModalResult TSearchDlg::Pick(TMode mode, int captionToken) {
    mode_ = mode;
    PrepareMode(mode);
    SetCaption(language_.GetToken(captionToken));
    return ShowPending();
}

TModalResult TSearchDlg::ShowPending() {
    // The dialog opens at once; its list follows on the next idle pass, the main window's when
    // this is its dialog.
    QueueDialogIdleWork(SearchDlg == this, alive_, [this] { FillPending(); });
    // Each show starts empty; activation comes back after every box shown over the dialog and
    // keeps what was typed.
    Edit1->SetText("");
    return ShowModal();
}

TModalResult TSearchDlg::PickCountry() { return Pick(Countries, Tok::SelectCountry); }

TModalResult TSearchDlg::PickPlace(const std::string& country) {
    TKivTable& states = tables_.STATES();
    TIndexScope index(states, "");
    // The country name is looked up on the primary index, and "0000" stands in when it is missing;
    // stateId_ then limits ListPlaces and the lookup in OkClick.
    stateId_ = states.FindKey({country}) ? states.FieldByName("StateID").AsString() : "0000";
    return Pick(Places, Tok::SelectPlace);
}

TModalResult TSearchDlg::PickZone() { return Pick(Zones, Tok::SelectZone); }
TModalResult TSearchDlg::PickSummer() { return Pick(Summers, Tok::SelectSummerTime); }
TModalResult TSearchDlg::PickGroup() { return Pick(GroupsMode, Tok::SelectGroup); }

TModalResult TSearchDlg::PickName(bool FirstNameFirst) {
    firstNameFirst_ = FirstNameFirst;
    mode_ = Names;
    PrepareMode(Names);
    SetCaption(language_.GetToken(Tok::NameCount));
    // PrepareMode has just hidden Delete and Swap, so only the name mode shows them again.
    ButtonDelete->Show();
    ButtonExchange->Show();
    ButtonDelete->SetEnabled(true);
    ButtonExchange->SetEnabled(true);
    return ShowPending();
}

void TSearchDlg::PrepareMode(TMode mode) {
    mode_ = mode;
    listPending_ = true;
    // The list is cleared before entries_, so that no item is left pointing at an entry that is
    // gone.
    ListBox1->Items().Clear();
    entries_.clear();
    Label2->SetCaption(language_.GetToken(Tok::PleaseWait));
    Label1->SetCaption(language_.GetToken(mode == GroupsMode ? Tok::GroupLabel : Tok::SearchFor));
    const bool names = mode == Names;
    Label3->SetVisible(names);
    ComboBox1->SetVisible(names);
    // Without the View box everything moves up one row.
    const int editTop = names ? editTop_ : viewTop_;
    const int listTop = names ? buttonTop_ : editTop_;
    Label1->SetTop(editTop + 3);
    Edit1->SetTop(editTop);
    ListBox1->SetBounds(ListBox1->Left(), listTop, ListBox1->Width(), listBottom_ - listTop);
    Button1->SetTop(listTop);
    Button2->SetTop(listTop + 24);
    Button3->SetTop(listTop + 48);
    ButtonDelete->SetTop(listTop + 96);
    ButtonExchange->SetTop(listTop + 124);
    // OK, Cancel and Help stay disabled until FillPending's guard enables them.
    EnableButtons(false);
    ButtonDelete->Hide();
    ButtonExchange->Hide();
}

void TSearchDlg::EnableButtons(bool enabled) {
    for (TButton* button : {Button1, Button2, Button3})
        button->SetEnabled(enabled);
}

void TSearchDlg::Activate() {
    // Focus goes to the search box on every activation, including after a box shown over the
    // dialog closes.
    Edit1->SetFocus();
    TForm::Activate();
}

bool TSearchDlg::CloseQuery() {
    // While the list is pending, neither Cancel nor closing the window can end the dialog.
    return !listPending_ && TForm::CloseQuery();
}

void TSearchDlg::FillPending() {
    // The list stays pending while it fills, so that the dialog cannot close meanwhile; the
    // running flag keeps a fill that processes events from starting again.
    if (!listPending_ || filling_)
        return;
    filling_ = true;
    // The guard's destructor also runs when a fill throws, so the dialog never stays pending with
    // its buttons disabled.
    struct TFinish {
        TSearchDlg& dialog;
        ~TFinish() {
            dialog.filling_ = false;
            dialog.listPending_ = false;
            dialog.EnableButtons(true);
        }
    } finish{*this};
    switch (mode_) {
    // Idle lists every person, because LoadNames ignores the View box in this mode.
    case Idle:
        FillNames();
        break;
    case Countries:
        ListCountries();
        break;
    case Places:
        ListPlaces();
        break;
    case Zones:
        ListDefinitions("ZONEID", "ZoneID", "ZoneName", Tok::ZoneCount);
        break;
    case Summers:
        ListDefinitions("SUMMERID", "SummerID", "SummerName", Tok::SummerTimeCount);
        break;
    case GroupsMode:
        ListGroupsInto(false);
        break;
    case Names:
        // The View box gets "all names" followed by the groups, and index 0 is chosen before the
        // names are read, so every person is listed.
        ListGroupsInto(true);
        ComboBox1->SetItemIndex(0);
        FillNames();
        break;
    }
}

void TSearchDlg::SetCount(int count, const std::string& token) {
    // The token follows the number with no space, so it must carry its own leading space; for 12
    // and " names" the label reads "12 names".
    Label2->SetCaption(std::to_string(count) + token);
}

void TSearchDlg::ListCountries() {
    THourglass hourglass;
    ListBox1->Items().Clear();
    TKivTable& states = tables_.STATES();
    TIndexScope index(states, "");
    // One item per country, in the order of the primary index; OK is enabled only when at least
    // one country is listed.
    for (states.First(); !states.Eof(); states.Next())
        ListBox1->Items().Add(states.FieldByName("StateName").AsString());
    SetCount(ListBox1->Items().Count(), language_.GetToken(Tok::CountryCount));
    Button1->SetEnabled(ListBox1->Items().Count() > 0);
    Button3->SetHelpContext(PlaceHelp);
}

void TSearchDlg::ListPlaces() {
    THourglass hourglass;
    ListBox1->Items().Clear();
    TKivTable& places = tables_.PLACES();
    TIndexScope index(places, "");
    // Starting at the key (stateId_, empty name) positions the cursor at the country's first
    // place, and the loop ends at the first record of another country.
    for (places.FindNearest({stateId_, std::string()});
         !places.Eof() && places.FieldByName("StateID").AsString() == stateId_; places.Next())
        ListBox1->Items().Add(places.FieldByName("PlaceName").AsString());
    SetCount(ListBox1->Items().Count(), language_.GetToken(Tok::PlaceCount));
    Button1->SetEnabled(ListBox1->Items().Count() > 0);
    Button3->SetHelpContext(PlaceHelp);
}

void TSearchDlg::ListDefinitions(const char* table, const char* idField, const char* nameField, int countToken) {
    THourglass hourglass;
    ListBox1->Items().Clear();
    entries_.clear();
    // Any table name other than "ZONEID" selects SUMMERID.
    TKivTable& ids = std::string_view(table) == "ZONEID" ? tables_.ZONEID() : tables_.SUMMERID();
    // At most MaxDefinitions items are listed; each carries an entry holding only the definition's
    // id, which stays with its text when the sorted list reorders it.
    for (ids.First(); !ids.Eof() && entries_.size() < MaxDefinitions; ids.Next()) {
        entries_.emplace_back(std::string(), std::string(), ids.FieldByName(idField).AsInteger());
        ListBox1->Items().AddObject(ids.FieldByName(nameField).AsString(), &entries_.back());
    }
    SetCount(ListBox1->Items().Count(), language_.GetToken(countToken));
    Button3->SetHelpContext(DefinitionHelp);
}

void TSearchDlg::ListGroupsInto(bool viewBox) {
    THourglass hourglass;
    // In the View box the first item is "all names", so item n names the group at index n and
    // index 0 means no group.
    TStringList& items = viewBox ? ComboBox1->Items() : ListBox1->Items();
    items.Clear();
    if (viewBox)
        items.Add(language_.GetToken(Tok::AllNames));
    TKivTable& groups = tables_.GROUPS();
    TIndexScope index(groups, "GroupName");
    for (groups.First(); !groups.Eof(); groups.Next())
        items.Add(groups.FieldByName("GroupName").AsString());
    // Only the group list counts its items and sets up the buttons; the View box needs neither.
    if (viewBox)
        return;
    Label2->SetCaption(std::to_string(items.Count()) + " " + language_.GetToken(Tok::Groups));
    Button1->SetEnabled(items.Count() > 0);
    ButtonDelete->SetEnabled(items.Count() > 0);
    ButtonDelete->Show();
    Button3->SetHelpContext(GroupHelp);
}

void TSearchDlg::FillNames() {
    // Remembers the person the person dialog shows, so that DeletePerson can reload that person
    // after a deletion.
    TPersonPreview* person = PersonPreview();
    restoreFirstName_ = person ? person->GetFirstName() : std::string();
    restoreLastName_ = person ? person->GetLastName() : std::string();
    LoadNames();
    ShowNames();
    ButtonDelete->SetEnabled(!entries_.empty());
    ButtonExchange->SetEnabled(true);
    Button3->SetHelpContext(NameHelp);
}

void TSearchDlg::LoadNames() {
    entries_.clear();
    const int group = ComboBox1->ItemIndex();
    // A group is passed only outside Idle and when an item past "all names" is chosen; index 0 or
    // -1 reads everyone. For example, with the items "all names" and "Family", index 1 reads the
    // members of Family.
    ReadPersonNames(tables_, mode_ != Idle && group > 0 ? std::optional(ComboBox1->Items()[group]) : std::nullopt,
                    [this](std::string_view first, std::string_view last) {
                        entries_.emplace_back(std::string(first), std::string(last));
                    });
    SetCount(int(entries_.size()), language_.GetToken(Tok::NameCount));
    Button1->SetEnabled(!entries_.empty());
    ButtonDelete->SetEnabled(!entries_.empty());
}

void TSearchDlg::ShowNames() {
    std::vector<std::string> lines;
    std::vector<TObject*> objects;
    lines.reserve(entries_.size());
    objects.reserve(entries_.size());
    for (TEntry& entry : entries_) {
        // Each name is cut to ShownNameLength before the two are joined, so one long name cannot
        // push the other out of view.
        const std::string first = CutToCharacters(entry.FirstName, ShownNameLength);
        const std::string last = CutToCharacters(entry.LastName, ShownNameLength);
        lines.push_back(firstNameFirst_ ? first + " " + last : last + " " + first);
        objects.push_back(&entry);
    }
    // Lines out of the list's order (last names first, or a group's) are put in it here by keys
    // made once each, in the order the list's own sort gives, which then finds them in order.
    const auto before = [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; };
    // Lines are often already in order, such as first names first in the names' order, and then
    // the key sort is skipped.
    if (!std::is_sorted(lines.begin(), lines.end(), before)) {
        std::vector<std::pair<std::u32string, std::size_t>> keys;
        keys.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            keys.emplace_back(TextSortKey(lines[i]), i);
        // Equal keys keep the entries' order, as the list's stable sort keeps it.
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> sortedLines;
        std::vector<TObject*> sortedObjects;
        sortedLines.reserve(lines.size());
        sortedObjects.reserve(lines.size());
        for (const auto& [key, i] : keys) {
            sortedLines.push_back(std::move(lines[i]));
            sortedObjects.push_back(objects[i]);
        }
        lines.swap(sortedLines);
        objects.swap(sortedObjects);
    }
    // One filling of the list control, however many the names.
    ListBox1->Items().SetLines(std::move(lines), std::move(objects));
    // The first line is selected so that OK and the arrow keys have a starting point; an empty
    // list selects nothing.
    ListBox1->SetItemIndex(ListBox1->Items().Count() > 0 ? 0 : -1);
}

void TSearchDlg::TypedText() {
    // An empty result keeps the current selection.
    const std::string found = ListBoxPrefixSearch(*ListBox1, Edit1->Text());
    if (!found.empty())
        ListBox1->SetItemIndex(ListBox1->Items().IndexOf(found));
}

void TSearchDlg::MoveSelection(int step, bool preview) {
    const int index = ListBox1->ItemIndex();
    const int next = index + step;
    // With no selection, or a step past either end, the dialog beeps; for example, index 0 with
    // step -1 gives -1.
    if (index < 0 || next < 0 || next >= ListBox1->Items().Count()) {
        Beep();
        return;
    }
    ListBox1->SetItemIndex(next);
    if (preview)
        PreviewSelected();
}

const TSearchDlg::TEntry* TSearchDlg::SelectedEntry() const {
    const int index = ListBox1->ItemIndex();
    // Also null when the selected item carries no TEntry, as countries, places and groups do not.
    if (index < 0 || index >= ListBox1->Items().Count())
        return nullptr;
    return dynamic_cast<const TEntry*>(ListBox1->Items().Objects(index));
}

void TSearchDlg::PreviewSelected() {
    // Only the name modes have a person to preview.
    if (mode_ != Idle && mode_ != Names)
        return;
    const TEntry* entry = SelectedEntry();
    if (TPersonPreview* person = PersonPreview(); entry && person)
        person->PreviewPerson(entry->FirstName, entry->LastName);
}

void TSearchDlg::SwapClick() {
    firstNameFirst_ = !firstNameFirst_;
    // The lines are rebuilt from entries_ without rereading the tables.
    ShowNames();
}

void TSearchDlg::OkClick() {
    const int index = ListBox1->ItemIndex();
    // With no selection the item is empty, which every mode other than groups and names treats as
    // failure.
    const std::string item = index >= 0 ? ListBox1->Items()[index] : std::string();
    bool success = false;
    switch (mode_) {
    case Countries: {
        TKivTable& states = tables_.STATES();
        TIndexScope primary(states, "");
        selectedText_ = item;
        // A found country also sets stateId_ to that country's id.
        if (!item.empty() && states.FindKey({item})) {
            stateId_ = states.FieldByName("StateID").AsString();
            success = true;
        }
        break;
    }
    case Places: {
        TKivTable& places = tables_.PLACES();
        TIndexScope primary(places, "");
        selectedText_ = item;
        success = !item.empty() && places.FindKey({stateId_, item});
        break;
    }
    case Zones:
    case Summers:
        selectedText_ = item;
        success = !item.empty();
        break;
    case GroupsMode:
        // Typed text wins over the selection: an existing group is returned as stored, and an
        // unknown one is added to GROUPS and returned.
        if (const std::string typed = Edit1->Text(); !typed.empty()) {
            TKivTable& groups = tables_.GROUPS();
            TIndexScope index(groups, "GroupName");
            if (groups.FindKey({typed}))
                selectedText_ = groups.FieldByName("GroupName").AsString();
            else {
                selectedText_ = typed;
                groups.AppendRecord({typed});
            }
            success = true;
        } else {
            selectedText_ = item;
            success = !item.empty();
        }
        break;
    case Idle:
    case Names:
        if (const TEntry* entry = SelectedEntry()) {
            selectedFirstName_ = entry->FirstName;
            selectedLastName_ = entry->LastName;
            success = true;
        } else {
            selectedFirstName_.clear();
            selectedLastName_.clear();
        }
        // Without a selection the text is a lone space and the names are empty.
        selectedText_ = selectedFirstName_ + " " + selectedLastName_;
        break;
    }
    if (!success) {
        // The list stays, so that the user can choose again.
        Beep();
        return;
    }
    // On success the list and the entries are dropped, list first, so the next Pick starts empty.
    ListBox1->Items().Clear();
    entries_.clear();
    SetModalResult(mrOk);
}

void TSearchDlg::DeleteClick() {
    // The other modes offer nothing to delete.
    if (mode_ == Idle || mode_ == Names)
        DeletePerson();
    else if (mode_ == GroupsMode)
        DeleteGroup();
}

void TSearchDlg::DeletePerson() {
    const TEntry* entry = SelectedEntry();
    // Without the ask dialog there is no confirmation, so nothing is deleted.
    if (!entry || !AskDlg)
        return;
    // Copies: the entry goes with the list.
    const std::string first = entry->FirstName, last = entry->LastName;
    const std::string name = first + " " + last;
    // When the language has no format for the question, it is built from single words around the
    // quoted name.
    const std::string question = language_.FormatToken(Tok::DeletePersonFormat, {name})
                                     .value_or(language_.GetToken(Tok::DeleteWord) + " " +
                                               language_.GetToken(Tok::ForWord) + " '" + name + "'. " +
                                               language_.GetToken(Tok::AreYouSure));
    Beep();
    if (AskDlg->Ask(language_.GetToken(Tok::DeleteWord), question, false) != mrYes)
        return;
    TKivTable& names = tables_.NAME();
    // The person may already be gone, and then the tables are left as they are.
    if (!names.FindKey({first, last}))
        return;
    THourglass hourglass;
    TKivTable& members = tables_.NAMEGRPS();
    {
        // No membership outlives its person, which a new person of that name would inherit.
        TJointTransaction remove({&names, &members});
        names.Delete();
        TIndexScope primary(members, "");
        // The search is repeated after each Delete, which moves the cursor, and ends at the first
        // membership of another person.
        for (members.FindNearest({first, last});
             !members.Eof() && members.FieldByName("FirstName").AsString() == first &&
             members.FieldByName("LastName").AsString() == last;
             members.FindNearest({first, last}))
            members.Delete();
        remove.Commit();
    }
    // If the deleted person was the one the person dialog showed, LoadPerson finds no record under
    // the names and clears that dialog.
    LoadNames();
    ShowNames();
    if (TPersonPreview* person = PersonPreview())
        person->LoadPerson(restoreFirstName_, restoreLastName_);
}

void TSearchDlg::DeleteGroup() {
    // Without a selection nothing is deleted.
    const int index = ListBox1->ItemIndex();
    if (index < 0)
        return;
    const std::string group = ListBox1->Items()[index];
    THourglass hourglass;
    TKivTable& members = tables_.NAMEGRPS();
    TKivTable& groups = tables_.GROUPS();
    {
        // The group goes with all its memberships or not at all.
        TJointTransaction remove({&members, &groups});
        {
            TIndexScope byGroup(members, "Group");
            // Each pass finds the group's next remaining membership on the Group index until none
            // is left.
            while (members.FindKey({group}) && members.FieldByName("GroupName").AsString() == group)
                members.Delete();
        }
        TIndexScope byName(groups, "GroupName");
        if (groups.FindKey({group}))
            groups.Delete();
        remove.Commit();
    }
    ListBox1->Items().Clear();
    // The group list is filled anew, and the person dialog relists its groups, since a group it
    // showed may be gone.
    ListGroupsInto(false);
    if (TPersonPreview* person = PersonPreview())
        person->ReloadGroups();
}
