/*
 * Lists every stored person as a child of one root node in an outline, plus a "Groups" node, in a
 * child window of the main window. FillOutline keeps in each person node the character count of
 * its first name, which the two drag getters use to cut the node's text back into first and last
 * name. A double-click on a person node starts a drag and a right click opens the colour menu. The
 * placement goes to the main window's settings on every resize and on close.
 */
#include "names_window.h"

#include "common_dialogs.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "layout_controls.h"
#include "main_window.h"
#include "menus.h"
#include "outline.h"
#include "person_names.h"
#include "utf8_text.h"

TWinNames::TWinNames(TForm_KIV_Main& main) : TForm(&main), main_(main) {
    SetName("WinNames");
    SetTag(CaptionToken);
    SetCaption("Name List");
    SetFormStyle(fsMDIChild);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    BackgroundColor = new TMenuItem(this);
    BackgroundColor->SetName("BackgroundColor");
    BackgroundColor->SetCaption("Background Color...");
    BackgroundColor->OnClick = [this](TObject* sender) { BackgroundColorClick(sender); };
    PopupMenu1->Items()->Add(BackgroundColor);

    Outline = new TOutline(this);
    Outline->SetName("Outline");
    Outline->SetParent(this);
    Outline->SetAlign(alClient);
    Outline->SetItemHeight(13);
    Outline->SetBorderStyle(TBorderStyle::bsNone);
    Outline->SetItemSeparator("\\");
    Outline->OnDblClick = [this](TObject* sender) { OutlineDblClick(sender); };
    Outline->OnDragOver = [this](TObject* sender, TObject* source, int, int, TDragState, bool& accept) {
        OutlineDragOver(sender, source, accept);
    };
    Outline->OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState shift, int x, int y) {
        OutlineMouseDown(sender, shift, x, y);
    };

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnResize = [this](TObject*) { StorePlacement(); };
    // caFree frees the form on close, so the destructor runs and drops the main window's
    // reference.
    OnClose = [this](TObject*, TCloseAction& action) {
        StorePlacement();
        action = caFree;
    };
}

TWinNames::~TWinNames() {
    // Cleared only while the main window still refers to this form.
    if (main_.FNamesWin.Form() == this)
        main_.FNamesWin.Set(nullptr);
}

void TWinNames::FormCreate(TObject*) {
    main_.KIV_Language->TranslateForm(*this);
    TWindowPlacementRec& placement = main_.Settings().Windows.NameList;
    placement = RestoreFormPlacement(*this, placement);
    FillOutline();
}

void TWinNames::StorePlacement() {
    TWindowPlacementRec& placement = main_.Settings().Windows.NameList;
    placement = SaveFormPlacement(this, placement);
}

void TWinNames::FillOutline() {
    Outline->Clear();
    const TOutlineUpdate update(*Outline);
    TOutlineNode* root = Outline->Add(main_.KIV_Language->GetToken(RootToken));
    // Without the table collection only the root and "Groups" show.
    if (DataCollection) {
        std::string line;
        ReadPersonNames(*DataCollection, std::nullopt, [&](std::string_view first, std::string_view last) {
            line.assign(first).append(" ").append(last);
            // The node's data is the first name's length in characters, not bytes: "Anna Berg"
            // stores 4, and a first name holding a blank still splits where it ended.
            Outline->AddChild(*root, line, int(CountCharacters(first)));
        });
    }
    Outline->Add("Groups");
}

const TOutlineNode* TWinNames::SelectedPerson() const {
    const TOutlineNode* node = Outline->Selected();
    // Only the root has nodes under it, and they are the persons.
    return node && node->Parent() ? node : nullptr;
}

std::string TWinNames::GetDraggedFirstName() const {
    const TOutlineNode* node = SelectedPerson();
    return node ? CutToCharacters(node->Text(), std::size_t(node->Data())) : std::string();
}

std::string TWinNames::GetDraggedLastName() const {
    const TOutlineNode* node = SelectedPerson();
    if (!node)
        return {};
    // After the first name and the blank.
    return node->Text().substr(CutToCharacters(node->Text(), std::size_t(node->Data()) + 1).size());
}

// The root and "Groups" carry no name: a drop of them would load a person that does not exist.
void TWinNames::OutlineDblClick(TObject*) {
    if (SelectedPerson())
        Outline->BeginDrag(true);
}

void TWinNames::OutlineDragOver(TObject*, TObject* Source, bool& Accept) {
    // Any outline is accepted as the source, this one included.
    Accept = dynamic_cast<TOutline*>(Source) != nullptr;
}

void TWinNames::OutlineMouseDown(TObject*, TShiftState Shift, int X, int Y) {
    // Only the right button with no other key held: the whole shift state must equal it.
    if (Shift == TShiftState{ssRight}) {

        const TPoint at = Outline->ClientToScreen({X, Y});
        PopupMenu1->Popup(at.X, at.Y);
    }
}

void TWinNames::BackgroundColorClick(TObject*) {
    // The main window's shared dialog starts at the outline's colour; a cancelled dialog leaves
    // the colour as it was.
    TColorDialog& dialog = *main_.ColorDialog;
    dialog.SetColor(Outline->Color());
    if (dialog.Execute())
        Outline->SetColor(dialog.Color());
}

void InstallNamesWindow() {
    SetChildWindowFactory(cwNames, [](TComponent* owner) -> TForm* {
        auto* main = dynamic_cast<TForm_KIV_Main*>(owner);
        // An owner that is not the main window gives no window.
        return main ? TForm::NewForm<TWinNames>(*main) : nullptr;
    });
}
