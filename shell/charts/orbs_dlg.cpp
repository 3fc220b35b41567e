/*
 * Edits the orb sets kept in two tables: ORBIS holds each set's name and SystemOrbis flag, and
 * ORBISDEF holds one row per set and point, with one field per aspect. The grid lists the points
 * 1..14 down the side and the nine aspects across the top, with glyph headings in the font carried
 * by the hidden Button6. Execute stores the wanted name, and DoShow fills the list and grid from
 * it. A list click loads a set, and typing a name in Edit2 opens saving under that new name.
 * SaveClick checks every cell before writing; DeleteClick removes a set's point rows, then its
 * name, and moves to a neighbour.
 */
#include "orbs_dlg.h"

#include <array>
#include <charconv>

#include "astro_controls.h"
#include "buttons.h"
#include "canvas.h"
#include "cursor.h"
#include "form_building.h"
#include "graphic_controls.h"
#include "grids.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "quick_help_window.h"
#include "same_text.h"
#include "symbol_font.h"
#include "text_controls.h"

namespace {

// The aspect numbers (1-based steps of 15 degrees) of the columns 1 to 9 and their fields.
constexpr std::array<int, TOrbisDlg::AspectCount> AspectNumbers = {1, 3, 4, 5, 7, 9, 10, 11, 13};
// OrbFields[k] is the ORBISDEF field of grid column k + 1, parallel to AspectNumbers.
constexpr std::array<const char*, TOrbisDlg::AspectCount> OrbFields = {"D_0",   "D_30",  "D_45",  "D_60", "D_90",
                                                                       "D_120", "D_135", "D_150", "D_180"};
constexpr int ValueRightMargin = 8;
constexpr int HintGap = 3;

// Column 5 holds aspect number 7, so (7 - 1) × 15 = 90 degrees.
int AspectAngle(int col) {
    return (AspectNumbers[std::size_t(col - 1)] - 1) * 15;
}

// A whole number of degrees that the orb table can hold; -1 otherwise.
int OrbValue(const std::string& text) {
    int value = -1;
    // from_chars must use up the whole text: "", "12 ", "-3" and "181" all give -1, while "0" and
    // "180" pass.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() && value >= 0 &&
                   value <= TOrbisDlg::MaxOrb
               ? value
               : -1;
}

} // namespace

TOrbisDlg::TOrbisDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, const TKivSetup& settings)
    : TForm(owner), language_(language), tables_(tables), settings_(settings) {
    DesignDialog(*this, "OrbisDlg", Tok::OrbsCaption, "Orbs", HelpNumber, 470, 270);
    StringGrid1 = PlaceControl<TStringGrid>(this, this, "StringGrid1", 0, {10, 10, 330, 250});
    StringGrid1->SetColCount(AspectCount + 1);
    StringGrid1->SetRowCount(PointCount + 1);
    StringGrid1->SetDefaultColWidth(32);
    StringGrid1->SetDefaultRowHeight(16);
    StringGrid1->SetEditing(true);
    // Three characters hold the largest orb, 180.
    StringGrid1->SetMaxCellLength(3);
    ListBox1 = PlaceControl<TListBox>(this, this, "ListBox1", 0, {340, 10, 460, 110});
    PlaceControl<TLabel>(this, this, "Label1", Tok::NewOrbSetLabel, {340, 116, 460, 132}, "New orb set:");
    Edit2 = PlaceControl<TEdit>(this, this, "Edit2", 0, {340, 134, 460, 156});
    Edit2->SetMaxLength(10);
    Button1 = PlaceButton(*this, "Button1", Tok::SaveButton, {340, 162, 398, 186}, "&Save", mrNone);
    Button2 = PlaceButton(*this, "Button2", Tok::OrbsDelete, {402, 162, 460, 186}, "&Delete", mrNone);
    Button3 = PlaceButton(*this, "Button3", 506, {340, 194, 398, 218}, "O&K", mrOk);
    Button3->SetDefault(true);
    Button4 = PlaceButton(*this, "Button4", 507, {402, 194, 460, 218}, "&Cancel", mrCancel);
    Button4->SetCancel(true);
    Button5 = PlaceButton(*this, "Button5", 502, {340, 226, 398, 250}, "&Help", mrNone);
    // Only carries the symbol font of the header cells.
    Button6 = PlaceButton(*this, "Button6", 0, {402, 226, 460, 250}, "", mrNone);
    Button6->SetVisible(false);
    // A copy of the button's font with the symbol font's name; DrawGridCell uses it for the header
    // cells.
    TFont symbols = Button6->Font();
    symbols.Name = std::string(SymbolFontName);
    Button6->SetFont(symbols);

    Button1->OnClick = [this](TObject*) { SaveClick(); };
    Button2->OnClick = [this](TObject*) { DeleteClick(); };
    Button5->OnClick = [](TObject*) {
        // Help shows only while the quick help window exists.
        if (QHelpWin)
            QHelpWin->ShowHelp(HelpNumber);
    };
    ListBox1->OnClick = [this](TObject*) { SelectItem(); };
    Edit2->OnChange = [this](TObject*) { NewNameChanged(); };
    StringGrid1->OnDrawCell = [this](TObject*, int col, int row, const TRect& rect, TGridDrawState state) {
        DrawGridCell(col, row, rect, state);
    };
    StringGrid1->OnCellHint = [this](TObject*, int col, int row, TPoint& at) { return CellHint(col, row, at); };

    language_.TranslateForm(*this);
    // Aspect glyphs are looked up by number - 1, point glyphs by the 1-based point.
    for (int col = 1; col <= AspectCount; ++col)
        StringGrid1->SetCells(col, 0, GlyphText(TLanguageTexts::GetAspectGlyph(AspectNumbers[std::size_t(col - 1)] - 1)));
    for (int row = 1; row <= PointCount; ++row)
        StringGrid1->SetCells(0, row, GlyphText(TLanguageTexts::GetPointGlyph(row)));
    // Save and Delete stay off until a set is selected or a new name is typed.
    Button1->SetEnabled(false);
    Button2->SetEnabled(false);
}

TModalResult TOrbisDlg::Execute(const std::string& setName) {
    currentName_ = setName;
    return ShowModal();
}

std::string TOrbisDlg::GetSelectedName() const {
    const int index = ListBox1->ItemIndex();
    return index < 0 ? std::string() : ListBox1->Items()[index];
}

void TOrbisDlg::DoShow() {
    // Selects currentName_ when the list has it; otherwise the grid shows zeros.
    FillList(currentName_);
    if (ListBox1->ItemIndex() < 0)
        ClearGrid();
    else
        ShowOrbSet(currentName_);
    TForm::DoShow();
}

void TOrbisDlg::EnableForItem(int index) {
    // A selected set is editable when it is not the program's own, or in any case in database
    // mode; systemFlags_ lines up with the list positions only after FillList.
    const bool editable = index >= 0 && (!systemFlags_[std::size_t(index)] || settings_.Database);
    Button1->SetEnabled(editable);
    Button2->SetEnabled(editable);
    StringGrid1->SetEditing(editable);
}

void TOrbisDlg::FillList(const std::string& name) {
    TStringList& items = ListBox1->Items();
    items.Clear();
    systemFlags_.clear();
    TKivTable& sets = tables_.ORBIS();
    TIndexScope primary(sets, "");
    // Rebuilds the names and flags from the table's records, in the order of the scope's index.
    for (sets.First(); !sets.Eof(); sets.Next()) {
        items.Add(sets.FieldByName("OrbisName").AsString());
        systemFlags_.push_back(sets.FieldByName("SystemOrbis").AsBoolean());
    }
    // When the name is missing nothing is selected, and the buttons keep their last state.
    ListBox1->SetItemIndex(-1);
    for (int i = 0; i < items.Count(); ++i)
        if (items[i] == name) {
            ListBox1->SetItemIndex(i);
            EnableForItem(i);
            return;
        }
}

void TOrbisDlg::SelectItem() {
    const int index = ListBox1->ItemIndex();
    if (index < 0)
        return;
    EnableForItem(index);
    ShowOrbSet(ListBox1->Items()[index]);
}

void TOrbisDlg::NewNameChanged() {
    // A typed name clears and locks the list, so GetSelectedName is empty and SaveClick takes the
    // typed name; emptying the edit frees the list again.
    if (!Edit2->Text().empty()) {
        StringGrid1->SetEditing(true);
        Button1->SetEnabled(true);
        ListBox1->SetItemIndex(-1);
        ListBox1->SetEnabled(false);
    } else {
        ListBox1->SetEnabled(true);
        Button1->SetEnabled(false);
    }
}

void TOrbisDlg::ShowOrbSet(const std::string& name) {
    THourglass hourglass;
    TKivTable& orbs = tables_.ORBISDEF();
    TIndexScope primary(orbs, "");
    // FindNearest places the cursor at the name or the first record after it, and the loop stops
    // at the first record of another name, compared without regard to case.
    orbs.FindNearest({name});
    // On an empty table the grid and currentName_ stay unchanged.
    if (orbs.IsEmpty())
        return;
    // Points the set has no row for keep no orbs.
    ClearGrid();
    for (; !orbs.Eof() && SameText(orbs.FieldByName("OrbisName").AsString(), name); orbs.Next()) {
        const int row = orbs.FieldByName("OrbisPlanetOrCusp").AsInteger();
        // Point numbers outside 1..14 have no grid row.
        if (row < 1 || row > PointCount)
            continue;
        for (int col = 1; col <= AspectCount; ++col)
            StringGrid1->SetCells(col, row, orbs.FieldByName(OrbFields[std::size_t(col - 1)]).AsString());
    }
    currentName_ = name;
}

void TOrbisDlg::ClearGrid() {
    for (int row = 1; row <= PointCount; ++row)
        for (int col = 1; col <= AspectCount; ++col)
            StringGrid1->SetCells(col, row, "0");
}

bool TOrbisDlg::IsSystemSet(const std::string& name) const {
    TKivTable& sets = tables_.ORBIS();
    TIndexScope primary(sets, "");
    // Only an exact key match counts; a new name is never a system set.
    return sets.FindKey({name}) && sets.FieldByName("SystemOrbis").AsBoolean();
}

std::string TOrbisDlg::FirstBadCell() const {
    for (int row = 1; row <= PointCount; ++row)
        for (int col = 1; col <= AspectCount; ++col)
            if (OrbValue(StringGrid1->Cells(col, row)) < 0) {
                const std::string point = language_.GetPointName(row);
                // Column 3 names the aspect "45°".
                const std::string aspect = std::to_string(AspectAngle(col)) + "\u00B0";
                // Without the language's format the point and angle are joined with a space.
                return language_.FormatToken(Tok::OrbCellInvalidFormat, {point, aspect}).value_or(point + " " + aspect);
            }
    return {};
}

void TOrbisDlg::SaveClick() {
    // A selected set wins over a typed name.
    std::string name = GetSelectedName();
    if (name.empty())
        name = Edit2->Text();
    if (name.empty())
        return;
    // The program's own sets change only in database mode, also when typed as a new name.
    if (IsSystemSet(name) && !settings_.Database) {
        ShowInfo(language_.FormatToken(Tok::SystemOrbSetFormat, {name}).value_or(name));
        return;
    }
    // Every cell is checked before the first row is written: nothing half saved.
    if (const std::string bad = FirstBadCell(); !bad.empty()) {
        ShowInfo(bad);
        return;
    }
    TKivTable& sets = tables_.ORBIS();
    {
        TIndexScope primary(sets, "");
        if (sets.FindKey({name}))
            name = sets.FieldByName("OrbisName").AsString();
        else
            sets.InsertRecord({name, false});
    }
    Edit2->SetText("");
    TKivTable& orbs = tables_.ORBISDEF();
    TIndexScope primary(orbs, "");
    // All 14 rows are written, by editing existing ones or inserting new ones, so points that had
    // no row before get one with the grid's value.
    for (int row = 1; row <= PointCount; ++row) {
        if (orbs.FindKey({name, row}))
            orbs.Edit();
        else
            orbs.Insert();
        orbs.FieldByName("OrbisName").SetAsString(name);
        orbs.FieldByName("OrbisPlanetOrCusp").SetAsInteger(row);
        for (int col = 1; col <= AspectCount; ++col)
            orbs.FieldByName(OrbFields[std::size_t(col - 1)]).SetAsInteger(OrbValue(StringGrid1->Cells(col, row)));
        orbs.Post();
    }
    // Reloads the list on the saved name, which also selects it and sets the buttons.
    FillList(name);
}

void TOrbisDlg::DeleteClick() {
    const int index = ListBox1->ItemIndex();
    if (index < 0)
        return;
    const TStringList& items = ListBox1->Items();
    const std::string name = items[index];
    // The next selection is the item below, or the one above for the last item, or none when the
    // set was the only one.
    std::string next;
    if (index + 1 < items.Count())
        next = items[index + 1];
    else if (index > 0)
        next = items[index - 1];
    TKivTable& orbs = tables_.ORBISDEF();
    {
        TIndexScope primary(orbs, "");
        // The point rows go first, then the name in ORBIS.
        for (int row = 1; row <= PointCount; ++row)
            if (orbs.FindKey({name, row}))
                orbs.Delete();
    }
    TKivTable& sets = tables_.ORBIS();
    {
        TIndexScope primary(sets, "");
        if (sets.FindKey({name}))
            sets.Delete();
    }
    FillList(next);
    // With nothing left to select, the grid falls back to zeros and Save and Delete turn off.
    if (ListBox1->ItemIndex() < 0) {
        ClearGrid();
        Button1->SetEnabled(false);
        Button2->SetEnabled(false);
    } else {
        ShowOrbSet(next);
    }
}

void TOrbisDlg::DrawGridCell(int col, int row, const TRect& rect, unsigned state) {
    TCanvas& canvas = StringGrid1->Canvas();
    const bool fixed = (state & gdFixed) != 0, selected = (state & gdSelected) != 0;
    // Header cells use the symbol font on the button face with centred text; values are
    // right-aligned 8 pixels from the edge, in highlight colours when selected.
    canvas.Font = fixed ? Button6->Font() : StringGrid1->Font();
    canvas.Brush = {fixed ? clBtnFace : selected ? clHighlight : StringGrid1->Color(), bsSolid};
    if (selected)
        canvas.Font.Color = clHighlightText;
    canvas.FillRect(rect);
    TRect text = rect;
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (fixed) {
        flags |= DT_CENTER;
    } else {
        text.Right -= ValueRightMargin;
        flags |= DT_RIGHT;
    }
    canvas.DrawText(StringGrid1->Cells(col, row), text, flags);
}

std::string TOrbisDlg::CellHint(int col, int row, TPoint& at) const {
    // Only header cells, where exactly one of row and column is 0, have hints; the corner and the
    // values have none.
    if ((row == 0) == (col == 0))
        return {};
    const TRect cell = StringGrid1->CellRect(col, row);
    // The hint is placed 3 pixels below the cell's left bottom corner.
    at = {cell.Left, cell.Bottom + HintGap};
    if (row == 0)
        return std::to_string(AspectAngle(col)) + "\u00B0";
    return language_.GetPointName(row);
}
