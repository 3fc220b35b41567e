/*
 * Helper routines that dialog code shares: range checks and key filtering for numeric boxes,
 * reordering of date fields to the locale's date format, bulk clearing of control texts, the
 * hourglass cursor, information boxes and a case-insensitive prefix search in list boxes. Each
 * routine stands alone and keeps no state between calls.
 */
#include "astro_controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "application.h"
#include "astro_utils.h"
#include "beep.h"
#include "buttons.h"
#include "list_controls.h"
#include "message_box.h"
#include "text_collation.h"
#include "text_controls.h"

bool CheckEditRange(TEdit& edit, int min, int max) {
    const std::string text = edit.Text();
    if (text.empty())
        return false;
    const int value = StrToIntOrZero(text);
    if (value >= min && value <= max)
        return true;
    // With min 1 and max 12, a value of 15 is rewritten as 12; a text that does not parse reads as
    // 0 and so becomes min whenever min is above 0.
    edit.SetText(std::to_string(value < min ? min : max));
    Beep();
    if (edit.Visible() && edit.Enabled())
        edit.SetFocus();
    return false;
}

void NumericKeyFilter(TObject* Sender, TKeyChar& Key) {
    (void)Sender;
    if (Key <= 64 && Key != U' ')
        return;
    // Setting Key to 0 is how the rejected key is discarded.
    Key = 0;
    Beep();
}

void ArrangeDateEdits(TControl& yearLabel, TWinControl& yearBox, TControl& monthLabel, TWinControl& monthBox,
                      TControl& dayLabel, TWinControl& dayBox, std::string_view shortDateFormat) {
    struct Pair {
        TControl* label;
        TWinControl* box;
        std::size_t letterAt;
    };
    std::string format(shortDateFormat);
    // Upper-casing lets the letters d, m and y be found in either case.
    std::transform(format.begin(), format.end(), format.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    std::array<Pair, 3> pairs = {Pair{&yearLabel, &yearBox, format.find('Y')},
                                 Pair{&monthLabel, &monthBox, format.find('M')},
                                 Pair{&dayLabel, &dayBox, format.find('D')}};
    std::array<int, 3> tabOrders = {yearBox.TabOrder(), monthBox.TabOrder(), dayBox.TabOrder()};
    // The three existing tab positions are sorted and handed out again, so the boxes only swap
    // positions among themselves and keep their place relative to the dialog's other controls.
    std::sort(tabOrders.begin(), tabOrders.end());
    // A letter the format lacks keeps its pair after the others, in year, month, day order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.letterAt < b.letterAt; });

    // Read before any pair moves, so the first pair starts where the year label stood.
    int x = yearLabel.Left();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        const int shift = x - p.label->Left();
        // A 30-wide label with a 40-wide box makes the next pair start 68 further right.
        const int width = p.label->Width() + p.box->Width() - 2;
        p.label->SetLeft(p.label->Left() + shift);
        p.box->SetLeft(p.box->Left() + shift);
        p.box->SetTabOrder(tabOrders[i]);
        x += width;
    }
}

void ClearControlTexts(std::initializer_list<TObject*> objects) {
    for (TObject* object : objects)
        if (dynamic_cast<TEdit*>(object) || dynamic_cast<TLabel*>(object) || dynamic_cast<TButton*>(object))
            static_cast<TControl*>(object)->SetText("");
}

TCursor SetHourglass() {
    const TCursor previous = ScreenCursor();
    SetScreenCursor(crHourGlass);
    return previous;
}

void ShowInfo(std::string_view text) {
    MessageBox({mtInformation, mbOK, Application->Title(), std::string(text)});
}

void ShowInfoBox(std::string_view text) {
    ShowInfo(text);
}

std::string ListBoxPrefixSearch(const TListBox& listBox, std::string_view prefix) {
    if (prefix.empty())
        return {};
    const std::string wanted = UpperCaseText(prefix);
    for (const std::string& item : listBox.Items().Lines())
        if (UpperCaseText(item).starts_with(wanted))
            return item;
    return {};
}
