/*
 * Builds the main menu from the MenuLines table, in table order. Each line becomes an item under
 * the last item created one depth above it, and its kind flags set the check, radio, checked,
 * hidden and disabled states. The language submenu gets LanguageItemCount generated items named
 * smLngv1, smLngv2 and so on. LocaliseMenuCaptions later finds items by name through MenuItemNamed
 * and replaces their captions with token texts. It therefore needs BuildMainMenu to have run on
 * the same owner, or it throws at the first name.
 */
#include "main_menu.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "main_window.h"
#include "menus.h"

namespace {

// These are bit flags that are or-ed into TMenuLine::kind. For example, ikCheck | ikChecked is 5,
// which gives a checkable item that starts checked.
enum TItemKind : unsigned {
    ikPlain = 0,
    ikCheck = 1,      // shows a check mark when checked
    ikRadio = 2,      // one of its group
    ikChecked = 4,    // checked in the form
    ikHidden = 8,     // hidden in the form
    ikDisabled = 16,  // disabled in the form
};

// One line of the menu: depth 0 is the menu bar; a "-" caption is a separator.
struct TMenuLine {
    // Must be 0, 1 or 2, and an earlier line one depth shallower must exist, because the builder
    // keeps only three parent slots.
    int depth;
    // The component name by which CaptionTokens and MenuItemNamed reach the item. It is empty for
    // separators.
    const char* name;
    const char* caption;
    int helpContext = 0;
    const char* shortCut = "";
    unsigned kind = ikPlain;
};

// Every radio item joins this single group, so the two startup choices share one group.
constexpr int StartupChoiceGroup = 1;
constexpr const char* Separator = "-";

// In menu order. The language items follow miLanguage; they are added by the builder.
const TMenuLine MenuLines[] = {
    {0, "mmFile", "&File"},
    {1, "miFileNew", "&New Name...", 100},
    {1, "miOpenName", "&Open Name...", 101, "Ctrl+O"},
    {1, "miCloseName", "&Close Name", 104},
    {1, "", Separator},
    {1, "PrintCaledar1", "Print Ca&lendar", 0, "Ctrl+L"},
    {1, "miPrintWheel", "Print &Wheel Drawing + Info...", 106, "Ctrl+W"},
    {1, "miPrintInterpretation", "Print &Interpretation...", 107, "Ctrl+I"},
    {1, "miPrintBook", "Print &Book Excerpts...", 108},
    {1, "miPrintSetup", "Print &Setup", 109},
    {1, "", Separator},
    {1, "miImportNames", "I&mport Names", 111},
    {1, "", Separator},
    {1, "miExit", "E&xit", 114},
    {0, "mmEdit", "&Edit"},
    {1, "miEditName", "E&dit Name", 190, "Ctrl+N"},
    {1, "miCopyToClipboard", "&Copy To Clipboard", 191, "Ctrl+C", ikDisabled},
    {0, "mmOptions", "&Options"},
    {1, "miAspects", "&Aspects"},
    {2, "smStrong", "&Strong", 122, "", ikCheck},
    {2, "smMedium", "&Medium + Strong", 123, "", ikCheck | ikChecked},
    {2, "smWeak", "&Weak + Medium + Strong", 124, "", ikCheck},
    {2, "smUserDefinedOrbs", "User Defined &Orbs...", 125, "", ikCheck},
    {2, "", Separator},
    {2, "smHide", "&Hide", 126, "", ikCheck},
    {1, "miHereandNow", "Here and &Now"},
    {2, "smDefineHere", "Define &Here", 188},
    {2, "smDefineNow", "Define &Now", 149},
    {2, "", Separator},
    {2, "smHoroscopeforHere", "Horoscope for Here and Now on &Startup", 0, "", ikRadio | ikChecked},
    {2, "smHoroscopeforYou", "Horoscope for &You on Startup", 0, "", ikRadio},
    {1, "miHouseSystem", "&House System"},
    {2, "smPlacidus", "&Placidus", 127, "", ikCheck},
    {2, "smKoch", "&Koch", 128, "", ikCheck},
    {2, "smEqual", "&Equal", 129, "", ikCheck},
    {1, "miLanguage", "&Language"},
    {1, "", Separator},
    {1, "miAtlas", "Atla&s..."},
    {1, "miDynamicAnalysis", "&Dynamic Analysis...", 193},
    {1, "EditPersonalBirthData1", "&Edit Personal Birth Data"},
    {0, "mmView", "&View"},
    {1, "Calendar2", "&Calendar"},
    {1, "miWheelDrawing", "&Wheel Drawing", 155},
    {1, "miInterpretation", "&Interpretation", 156},
    {1, "miPlanetPositionGrid", "&Planet Position Grid", 192},
    {1, "miHouseCuspPositionGrid", "&House Cusp Position Grid", 194},
    {1, "miAspectGrid", "&Aspect Grid", 157},
    {1, "miSymbolExplanation", "&Symbol Explanation", 195},
    {1, "miNameList", "&Name List"},
    {0, "mmSetting", "&Setting"},
    {1, "miLoadYourStandard", "L&oad Your Standard", 151},
    {1, "miLoadKIVStandard", "Load &KIV Standard", 189},
    {1, "miSaveAsYourStandard", "&Save As Your Standard", 153},
    {1, "", Separator},
    {1, "miSaveOnExit", "Save On &Exit", 154, "", ikCheck},
    {0, "Calendar1", "&Calendar"},
    {1, "AddEvent1", "&Add Event"},
    {1, "EditEvent1", "&Edit Event"},
    {1, "DeleteEvent1", "&Delete Event"},
    {1, "", Separator},
    {1, "SelectYear1", "&Select Calendar Year"},
    {0, "mmArrange", "&Arrange"},
    {1, "miCascade", "&Cascade", 160},
    {1, "miTile", "&Tile", 161},
    {1, "miArrangeIcon", "Arrange &Icon", 163},
    {1, "miMinimizeAllWindows", "&Minimize All Windows", 164},
    {1, "miRestoreAllWindows", "&Restore All Windows", 165},
    {1, "miCloseAllWindows", "C&lose All Windows", 166},
    {0, "mmHelp", "&Help"},
    {1, "miUsingHelp", "Using &Help", 167, "", ikDisabled},
    {1, "miUsingtheKeyboard", "Using the &Keyboard", 168, "", ikDisabled},
    {1, "miSearchForHelpOn", "&Search For Help On...", 169, "", ikDisabled},
    {1, "miObtainingTechnicalSupport", "&Contact KIV...", 170, "", ikHidden | ikDisabled},
    {1, "miAboutKiv", "&About Tarnwick...", 172, "", ikDisabled},
    {1, "miOnlineHelp", "O&nline Help", 0, "", ikDisabled},
    {1, "miManual", "&Manual"},
};

// The caption token of each item that has one (the language items aside).
constexpr std::pair<const char*, int> CaptionTokens[] = {
    {"mmFile", 239}, {"miFileNew", 240}, {"miOpenName", 241}, {"miCloseName", 244}, {"miPrintWheel", 246},
    {"miPrintInterpretation", 247}, {"miPrintBook", 248}, {"miPrintSetup", 249}, {"miImportNames", 251},
    {"miExit", 253}, {"mmEdit", 254}, {"miEditName", 713}, {"miCopyToClipboard", 714}, {"mmOptions", 255},
    {"miAspects", 264}, {"smStrong", 265}, {"smMedium", 266}, {"smWeak", 267}, {"smUserDefinedOrbs", 268},
    {"smHide", 296}, {"miHereandNow", 688}, {"smDefineHere", 647}, {"smDefineNow", 301},
    {"smHoroscopeforHere", 651}, {"miHouseSystem", 270}, {"smPlacidus", 271}, {"smKoch", 272}, {"smEqual", 273},
    {"miLanguage", 297}, {"miAtlas", 282}, {"miDynamicAnalysis", 290}, {"mmView", 308}, {"miWheelDrawing", 309},
    {"miInterpretation", 310}, {"miPlanetPositionGrid", 716}, {"miHouseCuspPositionGrid", 717},
    {"miAspectGrid", 312}, {"miSymbolExplanation", 715}, {"miNameList", 902}, {"mmSetting", 302},
    {"miLoadYourStandard", 304}, {"miLoadKIVStandard", 648}, {"miSaveAsYourStandard", 306}, {"miSaveOnExit", 307}, {"mmArrange", 314},
    {"miCascade", 315}, {"miTile", 317}, {"miArrangeIcon", 318}, {"miMinimizeAllWindows", 319},
    {"miRestoreAllWindows", 320}, {"miCloseAllWindows", 321}, {"mmHelp", 322}, {"miUsingHelp", 323},
    {"miUsingtheKeyboard", 324}, {"miSearchForHelpOn", 325}, {"miObtainingTechnicalSupport", 326},
    {"miAboutKiv", 328}, {"miOnlineHelp", 830}, {"miManual", 828},
};
// Language items 1..13 take the tokens from here on; item 14 has none.
constexpr int FirstLanguageToken = 831;
// Language items numbered above this get no token, so LocaliseMenuCaptions leaves their "Language
// N" caption alone.
constexpr int TokenLanguageItems = 13;

TMenuItem* NewItem(TComponent& owner, TMenuItem& parent, const TMenuLine& line) {
    auto* item = new TMenuItem(&owner);
    item->SetName(line.name);
    item->SetCaption(line.caption);
    item->SetHelpContext(line.helpContext);
    item->SetShortCut(line.shortCut);
    if (line.kind & ikRadio) {
        item->SetRadioItem(true);
        item->SetGroupIndex(StartupChoiceGroup);
    }
    if (line.kind & (ikCheck | ikRadio))
        item->Action()->setCheckable(true);
    parent.Add(item);
    // The bar draws its own items; the items of its menus are the main window's.
    if (line.depth > 0)
        DrawWithMainWindow(*item);
    // These three states are set on every item, so a plain line ends up unchecked, visible and
    // enabled.
    item->SetChecked(line.kind & ikChecked);
    item->SetVisible(!(line.kind & ikHidden));
    item->SetEnabled(!(line.kind & ikDisabled));
    return item;
}

} // namespace

// Gives names like "smLngv4". MenuDesignCaption relies on this prefix when it turns such a name
// back into a caption.
std::string LanguageItemName(int i) {
    return "smLngv" + std::to_string(i);
}

TMainMenu* BuildMainMenu(TComponent& owner) {
    auto* menu = new TMainMenu(&owner);
    menu->SetName("MainMenu1");
    // The item that the next line of each depth goes under.
    TMenuItem* parents[3] = {menu->Items(), nullptr, nullptr};
    for (const TMenuLine& line : MenuLines) {
        TMenuItem* item = NewItem(owner, *parents[line.depth], line);
        // Depth-2 items never become parents, since no line is deeper.
        if (line.depth + 1 < 3)
            parents[line.depth + 1] = item;
        // The language items go straight under miLanguage before the loop reaches the next table
        // line. As a result they sit in the submenu of miLanguage, captioned "Language 1",
        // "Language 2" and so on.
        if (std::string_view(line.name) == "miLanguage")
            for (int i = 1; i <= LanguageItemCount; ++i) {
                const std::string name = LanguageItemName(i);
                const std::string caption = "Language " + std::to_string(i);
                // The temporary line points into the local name and caption strings, which live
                // only through this iteration.
                NewItem(owner, *item, {2, name.c_str(), caption.c_str(), 0, "", ikCheck});
            }
    }
    return menu;
}

// A table name returns its design caption, and an empty name returns the first separator's "-".
// Any other name is treated as a language item: the six-character "smLngv" prefix is cut off, so
// "smLngv3" gives "Language 3". A name shorter than the prefix makes substr throw
// std::out_of_range.
std::string MenuDesignCaption(std::string_view name) {
    for (const TMenuLine& line : MenuLines)
        if (name == line.name)
            return line.caption;
    return "Language " + std::string(name.substr(std::string_view("smLngv").size()));
}

void LocaliseMenuCaptions(const TComponent& owner, const std::function<std::string(int token)>& text) {
    // An empty text for a token falls back to the design caption, so a missing translation shows
    // the English wording.
    const auto localise = [&](const std::string& name, int token) {
        const std::string caption = text(token);
        MenuItemNamed(owner, name).SetCaption(caption.empty() ? MenuDesignCaption(name) : caption);
    };
    // Items absent from CaptionTokens, such as the calendar items, "Print Calendar" and "Horoscope
    // for You on Startup", are not touched here.
    for (const auto& [name, token] : CaptionTokens)
        localise(name, token);
    // Item i takes token 831 + i - 1, so item 1 uses 831 and item 13 uses 843.
    for (int i = 1; i <= TokenLanguageItems; ++i)
        localise(LanguageItemName(i), FirstLanguageToken + i - 1);
}

// Finds the owner's component with this name. A missing name, or a component that is not a menu
// item, throws std::logic_error rather than returning a null reference.
TMenuItem& MenuItemNamed(const TComponent& owner, std::string_view name) {
    if (auto* item = dynamic_cast<TMenuItem*>(owner.FindComponent(name)))
        return *item;
    throw std::logic_error("The main menu has no item " + std::string(name));
}
