/*
 * Builds the top speed panel and a row of flat tool buttons from a fixed table. Each button is a
 * 38-pixel square, placed left to right from x = 2. Each one takes its name and hint, its negated
 * hint token as tag, and a glyph from the buttons folder when that file exists. A hidden button
 * takes no room, so the next button would start where it stands.
 */
#include "tool_bar.h"

#include <filesystem>

#include "bitmap.h"
#include "buttons.h"
#include "containers.h"
#include "file_lookup.h"
#include "form_building.h"
#include "forms.h"

namespace {

constexpr int PanelHeight = 42;
constexpr int ButtonSize = 38;

struct TToolButton {
    const char* name;
    const char* hint;
    int hintToken;
    const char* glyph;
    // Only HlpBtn sets this false.
    bool visible = true;
};

const TToolButton ToolButtons[] = {
    {"SpeedButton_Web", "Connect to Website", 819, "32Web_1.bmp"},
    {"OpenBtn", "Show Name Data", 850, "32Name_1.bmp"},
    {"SpeedButton3", "Horoscope for Here and Now", 852, "32Horr_1.bmp"},
    {"DynaBtn", "Dynamic Analysis", 734, "32Dynmc1.bmp"},
    {"horoBtn", "Print Interpretation", 830, "32Print_1.bmp"},
    {"calBtn", "Calendar", 830, "32Cal_1.bmp"},
    {"HlpBtn", "Context Help on/off", 830, "32Help_1.bmp", false},
};

} // namespace

TPanel* BuildSpeedPanel(TForm& form, const std::string& buttonsFolder) {
    auto* panel = new TPanel(&form);
    panel->SetName("SpeedPanel");
    panel->SetParent(&form);
    panel->SetBevelOuter(bvNone);
    panel->SetHeight(PanelHeight);
    panel->SetAlign(alTop);

    int left = 2;
    for (const TToolButton& b : ToolButtons) {
        // The tag is the token negated: 819 becomes -819.
        auto* button = PlaceControl<TSpeedButton>(&form, panel, b.name, -b.hintToken,
                                                  {left, 2, left + ButtonSize, 2 + ButtonSize});
        button->SetFlat(true);
        button->SetHint(b.hint);
        button->SetShowHint(true);
        // A program folder without its pictures still gets working buttons.
        if (const std::string file = ResolvePathCase(buttonsFolder, b.glyph); std::filesystem::exists(file)) {
            TBitmap glyph;
            glyph.LoadFromFile(file);
            button->SetGlyph(glyph);
        }
        button->SetVisible(b.visible);
        // The six visible buttons end at 2 + 6*38 = 230, which is where the hidden HlpBtn sits.
        if (b.visible)
            left += ButtonSize;
    }
    return panel;
}
