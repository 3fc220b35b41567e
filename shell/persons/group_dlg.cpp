/*
 * Builds the group-selection form and moves persons from the names list on the left into a
 * collected list on the right. Each list item carries a TMember with the byte length of its first
 * name. The names list's members live in the deque available_, rebuilt by FillNames, while each
 * collected item's member is owned on its own in collected_, so refilling the names list never
 * leaves a collected item pointing at freed memory. GetSelectedFirstName and GetSelectedLastName
 * split an item's text at that stored length, so a first name with a blank still comes back whole.
 */
#include "group_dlg.h"

#include "buttons.h"
#include "form_building.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "main_window.h"
#include "person_names.h"
#include "quick_help_window.h"
#include "text_controls.h"

namespace {
// The modal results the header promises: 1 on OK, 2 on Cancel.
constexpr int ResultOk = 1, ResultCancel = 2;
} // namespace

// What a list item carries: the length of its first name, in bytes of its text, so that a
// first name with a blank in it comes back whole.
struct TGroupDlg::TMember : TObject {
    explicit TMember(std::size_t length) : FirstNameLength(length) {}
    std::size_t FirstNameLength;
};

TGroupDlg::TGroupDlg(TComponent* owner, TLanguage& language, TDataCollection& tables)
    : TForm(owner), language_(language), tables_(tables) {
    DesignDialog(*this, "GroupDlg", Tok::SelectNamesCaption, "Select Names", HelpNumber, 540, 380);
    PlaceControl<TLabel>(this, this, "Label1", Tok::GroupLabel, {10, 13, 80, 29}, "Group:");
    ComboBox1 = PlaceControl<TComboBox>(this, this, "ComboBox1", 0, {80, 10, 300, 32});
    ComboBox1->SetStyle(csDropDownList);
    PlaceControl<TLabel>(this, this, "Label2", Tok::NamesLabel, {10, 42, 200, 58}, "Names:");
    ListBox1 = PlaceControl<TListBox>(this, this, "ListBox1", 0, {10, 60, 210, 330});
    ListBox1->SetMultiSelect(true);
    PlaceControl<TLabel>(this, this, "Label3", Tok::SelectedNamesLabel, {320, 42, 530, 58}, "Selected names:");
    ListBox2 = PlaceControl<TListBox>(this, this, "ListBox2", 0, {320, 60, 530, 330});
    BitBtn1 = PlaceControl<TBitBtn>(this, this, "BitBtn1", Tok::AddButton, {220, 130, 310, 155}, "&Add >>");
    BitBtn2 = PlaceControl<TBitBtn>(this, this, "BitBtn2", Tok::RemoveButton, {220, 165, 310, 190}, "<< &Remove");
    Button1 = PlaceButton(*this, "Button1", Tok::Ok, {240, 342, 330, 367}, "OK", ResultOk);
    Button1->SetDefault(true);
    Button2 = PlaceButton(*this, "Button2", Tok::CancelButton, {340, 342, 430, 367}, "Cancel", ResultCancel);
    Button2->SetCancel(true);
    Button3 = PlaceButton(*this, "Button3", Tok::HelpButton, {440, 342, 530, 367}, "&Help", 0);

    ComboBox1->OnChange = [this](TObject*) { FillNames(); };
    BitBtn1->OnClick = [this](TObject*) { AddClick(); };
    BitBtn2->OnClick = [this](TObject*) { RemoveClick(); };
    ListBox2->OnClick = [this](TObject*) { EnableRemove(); };
    Button3->OnClick = [](TObject*) { ShowQuickHelp(HelpNumber); };

    language_.TranslateForm(*this);
    // Both arrows start off; FillNames turns Add on when there is a name, and Remove waits for
    // something collected.
    BitBtn1->SetEnabled(false);
    BitBtn2->SetEnabled(false);
    // Entry 0 is the all-names choice; the groups follow from index 1, and FillNames passes a
    // chosen entry's own text as the group's name.
    ComboBox1->Items().Add(language_.GetToken(Tok::AllNames));
    TKivTable& groups = tables_.GROUPS();
    TIndexScope order(groups, "");
    for (groups.First(); !groups.Eof(); groups.Next())
        ComboBox1->Items().Add(groups.FieldByName("GroupName").AsString());
    ComboBox1->SetItemIndex(0);
    FillNames();
}

TGroupDlg::~TGroupDlg() {
    // Clears the global pointer only when it refers to this form, so destroying another instance
    // leaves it alone.
    if (GroupDlg == this)
        GroupDlg = nullptr;
}

void TGroupDlg::DoShow() {
    // When the language's text for all names has changed since construction, entry 0 is rewritten
    // and selected again.
    if (const std::string all = language_.GetToken(Tok::AllNames); ComboBox1->Items()[0] != all) {
        ComboBox1->Items().SetStrings(0, all);
        ComboBox1->SetItemIndex(0);
    }
    // Persons are added and deleted while the dialog is kept for the run.
    FillNames();
    TForm::DoShow();
}

void TGroupDlg::AddMember(TListBox& list, std::vector<std::unique_ptr<TMember>>& owned, const std::string& text,
                          std::size_t firstNameLength) {
    // The vector owns the member before the list stores its raw pointer.
    owned.push_back(std::make_unique<TMember>(firstNameLength));
    list.Items().AddObject(text, owned.back().get());
}

void TGroupDlg::FillNames() {
    ListBox1->Items().Clear();
    // The list is cleared before the deque, so no item points at a destroyed member even for a
    // moment.
    available_.clear();
    // The list control is filled once, with every name.
    std::vector<std::string> lines;
    std::vector<TObject*> members;
    const int group = ComboBox1->ItemIndex();
    // Index 0 (all names) and -1 (nothing chosen) both read every person.
    if (group <= 0) {
        // Room for every name at once: lists grown step by step leave their old blocks resident.
        lines.reserve(std::size_t(tables_.NAME().RecordCount()));
        // The members vector gets the same room as the lines, one pointer per line.
        members.reserve(lines.capacity());
    }
    // A chosen group passes its name and reads only its members; otherwise no group is given.
    ReadPersonNames(tables_, group > 0 ? std::optional(ComboBox1->Items()[group]) : std::nullopt,
                    [&](std::string_view first, std::string_view last) {
                        std::string& line = lines.emplace_back();
                        line.reserve(first.size() + 1 + last.size());
                        line.append(first).append(" ").append(last);
                        // emplace_back on a deque leaves the earlier elements in place, so the
                        // pointers already taken stay valid.
                        members.push_back(&available_.emplace_back(first.size()));
                    });
    ListBox1->Items().SetLines(std::move(lines), std::move(members));
    const bool any = ListBox1->Items().Count() > 0;
    BitBtn1->SetEnabled(any);
    // The first name is selected so Add works at once.
    if (any)
        ListBox1->SetItemIndex(0);
}

// Duplicates are matched by text and first-name length both: 'Ann Lee Smith' as 'Ann Lee' plus
// 'Smith' differs from 'Ann' plus 'Lee Smith'.
bool TGroupDlg::Collected(const std::string& text, std::size_t firstNameLength) const {
    for (int i = 0; i < ListBox2->Items().Count(); ++i)
        if (ListBox2->Items()[i] == text && CollectedMember(i)->FirstNameLength == firstNameLength)
            return true;
    return false;
}

const TGroupDlg::TMember* TGroupDlg::CollectedMember(int i) const {
    return static_cast<const TMember*>(ListBox2->Items().Objects(i));
}

void TGroupDlg::AddClick() {
    const int count = ListBox1->Items().Count();
    for (int i = 0; i < count; ++i) {
        if (!ListBox1->Selected(i))
            continue;
        const std::string& text = ListBox1->Items()[i];
        // Every item of the names list carries a TMember put there by FillNames, which the cast
        // relies on.
        const std::size_t length = static_cast<const TMember*>(ListBox1->Items().Objects(i))->FirstNameLength;
        // A person already collected is skipped, so adding twice changes nothing.
        if (Collected(text, length))
            continue;
        AddMember(*ListBox2, collected_, text, length);
        // The latest addition becomes the current item of the collected list.
        ListBox2->SetItemIndex(ListBox2->Items().Count() - 1);
    }
    // One person at a time walks down the list.
    if (ListBox1->SelCount() == 1)
        for (int i = 0; i < count - 1; ++i)
            if (ListBox1->Selected(i)) {
                // With exactly one name selected and it not the last, the selection moves to the
                // next name and the method ends here, so repeated Add clicks walk down the list;
                // when the last name is selected the loop finds nothing and Remove is enabled
                // below.
                ListBox1->SetItemIndex(i + 1);
                return;
            }
    BitBtn2->SetEnabled(true);
}

void TGroupDlg::RemoveClick() {
    const int index = ListBox2->ItemIndex();
    if (index < 0)
        return;
    // The pointer is taken before Delete so the owned member can still be matched afterwards.
    const TObject* member = ListBox2->Items().Objects(index);
    ListBox2->Items().Delete(index);
    // The owner is released only after the list no longer refers to it.
    std::erase_if(collected_, [member](const std::unique_ptr<TMember>& owned) { return owned.get() == member; });
    const int count = ListBox2->Items().Count();
    // The selection stays at the same position or moves to the new last item; removing the only
    // item gives -1, and EnableRemove then turns Remove off.
    ListBox2->SetItemIndex(index < count ? index : count - 1);
    EnableRemove();
}

void TGroupDlg::EnableRemove() {
    BitBtn2->SetEnabled(ListBox2->ItemIndex() >= 0);
}

int TGroupDlg::GetSelectedCount() const {
    return ListBox2->Items().Count();
}

std::string TGroupDlg::GetSelectedFirstName(int i) const {
    if (i < 0 || i >= GetSelectedCount())
        return {};
    // The first name is the text before the stored length: 'Ann Lee Smith' with length 7 gives
    // 'Ann Lee'.
    return ListBox2->Items()[i].substr(0, CollectedMember(i)->FirstNameLength);
}

std::string TGroupDlg::GetSelectedLastName(int i) const {
    if (i < 0 || i >= GetSelectedCount())
        return {};
    // The +1 skips the blank between the names: 'Ann Lee Smith' with length 7 gives 'Smith'.
    return ListBox2->Items()[i].substr(CollectedMember(i)->FirstNameLength + 1);
}
