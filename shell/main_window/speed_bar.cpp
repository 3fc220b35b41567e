/*
 * Drives a strip of notebook pages whose buttons and labels describe the current chart selection:
 * a sign, a house, a house cusp, a planet or an aspect. Each Select method shows its page and
 * calls Set methods. Those store the choice in Sign, House, HouseCusp or Planet, fill captions and
 * enable buttons, and build the lists behind the menu buttons (Planets, AspectList, TransitList,
 * HouseStoryList and HouseStoryEntries). Plain button clicks pass the stored choice to the wheel
 * and to the interpretation window, each only when it is present. List buttons refill the shared
 * popup PMenu2 and record SpeedMenuKind. SpeedMenuItemClick then uses that kind to turn an item's
 * tag back into a list index, so the lists must not be rebuilt between popup and click.
 */
#include "speed_bar.h"

#include <utility>

#include "aspect_grid_window.h"
#include "buttons.h"
#include "containers.h"
#include "form_building.h"
#include "horoscope.h"
#include "interpretation.h"
#include "interpretation_window.h"
#include "language.h"
#include "locale_formats.h"
#include "main_window.h"
#include "menus.h"
#include "text_controls.h"
#include "wheel.h"

namespace {

// Language token ids. The Format ids go to FormatToken first; when it yields no value, the plain
// word tokens build a fallback caption.
constexpr int OrbToken = 10;
constexpr int HouseSuffixToken = 17;
constexpr int AscendantToken = 71;
constexpr int MidheavenToken = 72;
constexpr int CuspWordToken = 73;
constexpr int LowerHeavenToken = 74;
constexpr int DescendantToken = 75;
constexpr int InToken = 335;
constexpr int SummerTimeToken = 417;
constexpr int ZoneToken = 419;
constexpr int ThroughToken = 675;
constexpr int AspectCountPrefixToken = 679;
constexpr int PlanetCountPrefixToken = 680;
constexpr int HouseWordToken = 708;
constexpr int SpanFromToken = 709;
constexpr int SpanToToken = 710;
constexpr int HousesToken = 718;
constexpr int TransitsToken = 747;
constexpr int PlanetCountFormat = 1023;
constexpr int TransitCountFormat = 1024;
constexpr int AspectCountFormat = 1025;
constexpr int InSignFormat = 1027;
constexpr int AspectFormat = 1028;
constexpr int HouseSpanFormat = 1029;
constexpr int HousePeriodFormat = 1030;
constexpr int PlanetInFormat = 1031;
constexpr int InHouseFormat = 1032;
constexpr int ChartSummaryFormat = 1034;

// Layout in pixels. Every control on a page sits on one row, and labels start a few pixels below
// the buttons so their text lines up with the button captions.
constexpr int NotebookWidth = 2000;
constexpr int ButtonTop = 9;
constexpr int ButtonHeight = 22;
constexpr int LabelTop = 13;

// Strips blanks on both ends, so tokens or ordinals that carry padding can be joined with exactly
// one space.
std::string Trim(const std::string& s) {
    return TrimLeftBlanks(TrimRightBlanks(s));
}

// Two decimals through FillFormat, e.g. 7.5 gives "7.50"; an empty string comes back if formatting
// fails.
std::string Fixed2(double x) {
    const TFormatArgument argument(x);
    return FillFormat("%.2f", {&argument, 1}).value_or("");
}

// The four cusps treated as axes. The cusp click maps them with HouseCusp / 3 + 1, so 1, 4, 7 and
// 10 become axes 1, 2, 3 and 4.
bool IsAxis(int cusp) {
    return cusp == 1 || cusp == 4 || cusp == 7 || cusp == 10;
}

// Takes the font by value, so it changes a copy that is then handed back to SetFont.
TFont BoldButtonFont(TFont font) {
    font.Style = fsBold;
    font.SetSize(8);
    return font;
}

} // namespace

// Splits a longitude into sign and degrees within the sign; sign % 12 folds any sign value of 12
// or more back into 0..11.
TZodiacPosition ZodiacPositionOf(double longitude) {
    std::uint8_t sign = 0;
    double degrees = 0;
    LongitudeToSign(longitude, sign, degrees);
    return {degrees, TSign(sign % 12)};
}

// Locale date formats are read once here and used for every date caption later. BuildPages must
// run before ConnectButtons, because the handlers are attached to the buttons it creates.
TSpeedBar::TSpeedBar(TForm_KIV_Main& main, TPanel& panel, int left) : main_(main) {
    const TLocaleFormats formats = SystemLocaleFormats();
    DateFormats = {formats.ShortDate, formats.LongTime};
    BuildPages(panel, left);
    ConnectButtons();
    ShowPage(spStandard);
}

// Pages are added in a fixed order, and Page(page) and SetPageIndex use TSpeedPage values as
// indexes, so this list and that enum must stay in the same order.
void TSpeedBar::BuildPages(TPanel& panel, int left) {
    // Wider than any screen: the panel cuts it at its right edge.
    Notebook1 = PlaceControl<TNotebook>(&main_, &panel, "Notebook1", 0, {left, 0, left + NotebookWidth, panel.Height()});
    for (const char* page : {"Signs", "Houses", "HouseCusps", "Planets", "Aspects", "Standard"})
        Notebook1->Pages().Add(page);

    // Every button starts disabled; the Set methods enable a button once it has something to show.
    const auto button = [&](TSpeedPage page, const char* name, int x, int width) {
        auto* b = PlaceControl<TSpeedButton>(&main_, Notebook1->Page(page), name, 0,
                                             {x, ButtonTop, x + width, ButtonTop + ButtonHeight});
        b->SetFont(BoldButtonFont(b->Font()));
        b->SetEnabled(false);
        return b;
    };
    // Labels are 16 pixels high on the shared label row of their page.
    const auto label = [&](TSpeedPage page, const char* name, int x, int width) {
        return PlaceControl<TLabel>(&main_, Notebook1->Page(page), name, 0, {x, LabelTop, x + width, LabelTop + 16});
    };
    SpeedButton1 = button(spSigns, "SpeedButton1", 4, 110);
    SpeedButton2 = button(spSigns, "SpeedButton2", 118, 110);

    SpeedButton4 = button(spHouses, "SpeedButton4", 4, 110);
    Label1 = label(spHouses, "Label1", 120, 290);
    SpeedButton5 = button(spHouses, "SpeedButton5", 414, 100);
    SpeedButton7 = button(spHouses, "SpeedButton7", 518, 100);

    SpeedButton9 = button(spHouseCusps, "SpeedButton9", 4, 130);
    Label3 = label(spHouseCusps, "Label3", 140, 44);
    SpeedButton10 = button(spHouseCusps, "SpeedButton10", 188, 120);
    SpeedButton18 = button(spHouseCusps, "SpeedButton18", 312, 100);

    SpeedButton12 = button(spPlanets, "SpeedButton12", 4, 100);
    Label4 = label(spPlanets, "Label4", 110, 44);
    SpeedButton13 = button(spPlanets, "SpeedButton13", 158, 120);
    SpeedButton14 = button(spPlanets, "SpeedButton14", 282, 130);
    SpeedButton15 = button(spPlanets, "SpeedButton15", 416, 100);
    SpeedButton16 = button(spPlanets, "SpeedButton16", 520, 100);

    // The aspect button is the only one enabled from the start; ShowAspectPage puts the aspect
    // text in its caption.
    SpeedButton17 = button(spAspects, "SpeedButton17", 4, 320);
    SpeedButton17->SetEnabled(true);

    Label2 = label(spStandard, "Label2", 4, 900);

    // One popup menu owned by the main form, shared by every list button and cleared on each
    // ShowSpeedMenu.
    PMenu2 = new TPopupMenu(&main_);
    PMenu2->SetName("PMenu2");
}

void TSpeedBar::ConnectButtons() {
    // The wheel is told only while the wheel window is open, the interpretation window only while
    // it is open.
    const auto onClick = [this](TSpeedButton* button, auto wheelSelect, auto interpSelect) {
        button->OnClick = [this, wheelSelect, interpSelect](TObject*) {
            if (TWheel* wheel = Wheel())
                wheelSelect(*wheel);
            if (TInterpWin* interp = Interpretation())
                interpSelect(*interp);
        };
    };
    onClick(
        SpeedButton1, [this](TWheel& w) { w.Select(true, htSign, Sign + 1); },
        [this](TInterpWin& i) { i.SelectSign(Sign + 1); });
    onClick(
        SpeedButton4, [this](TWheel& w) { w.Select(true, htHouse, House); },
        [this](TInterpWin& i) { i.SelectHouse(House); });
    onClick(
        SpeedButton14, [this](TWheel& w) { w.Select(false, htHouse, House); },
        [this](TInterpWin& i) { i.SelectPlanetInHouse(Planet + 1, House); });
    onClick(
        SpeedButton9,
        [this](TWheel& w) {
            // Axis cusps select the axis instead of the cusp, e.g. HouseCusp 7 selects axis 7 / 3
            // + 1 = 3.
            if (IsAxis(HouseCusp))
                w.Select(true, htAxis, HouseCusp / 3 + 1);
            else
                w.Select(true, htCusp, HouseCusp);
        },
        [this](TInterpWin& i) { i.SelectCusp(HouseCusp); });
    onClick(
        SpeedButton10, [this](TWheel& w) { w.Select(false, htSign, Sign + 1); },
        [this](TInterpWin& i) { i.SelectCuspInSign(HouseCusp, Sign + 1); });
    onClick(
        SpeedButton13, [this](TWheel& w) { w.Select(false, htSign, Sign + 1); },
        [this](TInterpWin& i) { i.SelectPlanetInSign(Planet + 1, Sign + 1); });
    onClick(
        SpeedButton12, [this](TWheel& w) { w.Select(true, htPlanet, Planet + 1); },
        [this](TInterpWin& i) { i.SelectPlanet(Planet + 1); });

    // The sign or house caption becomes the suffix of each planet line, giving lines of the form
    // planet "in" caption.
    SpeedButton2->OnClick = [this](TObject*) { ShowPlanetListMenu(*SpeedButton2, SpeedButton1->Caption()); };
    SpeedButton5->OnClick = [this](TObject*) { ShowPlanetListMenu(*SpeedButton5, SpeedButton4->Caption()); };
    // Each line's entry is its index in HouseStoryList. FillHouseStories fills HouseStoryEntries
    // in step with that list, so the same index finds the period's start and kind.
    SpeedButton7->OnClick = [this](TObject*) {
        std::vector<TSpeedMenuLine> lines;
        for (std::size_t i = 0; i < HouseStoryList.size(); ++i)
            lines.push_back({HouseStoryList[i], int(i)});
        ShowSpeedMenu(*SpeedButton7, smHousePeriods, lines);
    };
    SpeedButton15->OnClick = [this](TObject*) { ShowSpeedMenu(*SpeedButton15, smAspects, AspectMenuLines()); };
    // Both transit buttons show TransitList, so their contents depend on whichever of SetHouseCusp
    // or SetPlanet ran last.
    for (TSpeedButton* transits : {SpeedButton16, SpeedButton18})
        transits->OnClick = [this, transits](TObject*) { ShowSpeedMenu(*transits, smTransits, TransitMenuLines()); };
}

// Dereferences the main form's horoscope pointer with no null check, so that pointer must be set.
const THoroscope& TSpeedBar::Chart() const {
    return *main_.KIV_Horoscope_1;
}

// Null when the main form holds no wheel window link; callers skip wheel work in that case.
TWheel* TSpeedBar::Wheel() const {
    const auto* window = main_.FWheelWin.As<TWheelWindowLink>();
    return window ? window->MainWheel() : nullptr;
}

TInterpWin* TSpeedBar::Interpretation() const {
    return main_.FInterpWin.As<TInterpWin>();
}

// The Brazilian country code puts the word before the ordinal in house and cusp captions; every
// other country puts the ordinal first.
bool TSpeedBar::Brazilian() const {
    return main_.KIV_Language->GetCountry().str() == "BR";
}

void TSpeedBar::ShowPage(TSpeedPage page) {
    Notebook1->SetPageIndex(page);
}

// Uses the localized count format when FormatToken yields one, otherwise prefix plus number, e.g.
// prefix "P: " and count 3 give "P: 3".
std::string TSpeedBar::CountCaption(int formatToken, const std::string& prefix, int count) const {
    return main_.KIV_Language->FormatToken(formatToken, {count}).value_or(prefix + std::to_string(count));
}

std::string TSpeedBar::TransitCountCaption(int count) const {
    return CountCaption(TransitCountFormat, main_.KIV_Language->GetToken(TransitsToken) + ": ", count);
}

// Walks transit numbers from 1 until GetTransit fails or MaxTransits matches are kept. It returns
// the numbers, not the data, of transits whose target equals the given point, so later lookups go
// back to the chart by number.
std::vector<int> TSpeedBar::TransitsTo(const THoroscope& chart, int target) {
    std::vector<int> transits;
    int planet = 0, step = 0, to = 0, start = 0, end = 0;
    for (int k = 1; chart.GetTransit(k, planet, step, to, start, end) && int(transits.size()) < MaxTransits; ++k)
        if (to == target)
            transits.push_back(k);
    return transits;
}

// Counts members of the set over plSun..plSouthNode; both planet list buttons share the caption
// and stay disabled for an empty set.
void TSpeedBar::SetPlanets(TPlanetSet S) {
    Planets = S;
    int n = 0;
    for (int p = plSun; p <= plSouthNode; ++p)
        n += S.Contains(TPlanet(p));
    const std::string text =
        CountCaption(PlanetCountFormat, main_.KIV_Language->GetToken(PlanetCountPrefixToken), n);
    for (TSpeedButton* b : {SpeedButton2, SpeedButton5}) {
        b->SetCaption(text);
        b->SetEnabled(n > 0);
    }
}

// The sign name also builds the "in sign" caption shared by the cusp-in-sign and planet-in-sign
// buttons.
void TSpeedBar::SetSign(TSign S) {
    const TLanguage& language = *main_.KIV_Language;
    Sign = S;
    const std::string name = language.GetSignName(S);
    SpeedButton1->SetCaption(name);
    SpeedButton1->SetEnabled(true);
    const std::string inSign = language.FormatToken(InSignFormat, {name}).value_or(language.GetToken(InToken) + " " + name);
    for (TSpeedButton* b : {SpeedButton10, SpeedButton13}) {
        b->SetCaption(inSign);
        b->SetEnabled(true);
    }
}

// House stories are rebuilt only while the houses page is showing. SelectHouse shows that page
// before calling here, while SelectPlanet and SelectHouseCusp show other pages and leave the
// stories as they were.
void TSpeedBar::SetHouse(int H) {
    const TLanguage& language = *main_.KIV_Language;
    House = H;
    const std::string label = Brazilian() ? language.GetToken(HouseWordToken) + " " + language.GetOrdinal(H)
                                          : language.GetOrdinal(H) + language.GetToken(HouseWordToken);
    SpeedButton4->SetCaption(label);
    SpeedButton4->SetEnabled(true);
    SpeedButton14->SetCaption(language.FormatToken(InHouseFormat, {label}).value_or(
        Trim(language.GetToken(InToken)) + " " + Trim(label)));
    SpeedButton14->SetEnabled(true);
    if (Notebook1->PageIndex() == spHouses)
        FillHouseStories(H);
}

// Named cusps (1, 4, 7, 10) use their own tokens; any other cusp is built from ordinal and cusp
// word, word first for Brazilian.
void TSpeedBar::SetHouseCusp(int C) {
    const TLanguage& language = *main_.KIV_Language;
    HouseCusp = C;
    std::string label;
    switch (C) {
    case 1: label = language.GetToken(AscendantToken); break;
    case 4: label = language.GetToken(LowerHeavenToken); break;
    case 7: label = language.GetToken(DescendantToken); break;
    case 10: label = language.GetToken(MidheavenToken); break;
    default:
        label = Brazilian() ? Trim(language.GetToken(CuspWordToken) + " " + language.GetOrdinal(C))
                            : language.GetOrdinal(C) + language.GetToken(CuspWordToken);
    }
    SpeedButton9->SetCaption(Trim(label));
    SpeedButton9->SetEnabled(true);
    // Rebuilt for every cusp, so that no list of an earlier selection stays behind.
    TransitList.clear();
    listChart_ = &Chart();
    // The transit button shows only for axis cusps; other cusps return here with TransitList left
    // empty.
    SpeedButton18->SetVisible(IsAxis(C));
    if (!IsAxis(C))
        return;
    // The target is the cusp number offset by 100, e.g. cusp 10 keeps transits whose target is
    // 110.
    TransitList = TransitsTo(Chart(), 100 + C);
    const int n = int(TransitList.size());
    SpeedButton18->SetCaption(TransitCountCaption(n));
    SpeedButton18->SetEnabled(n > 0);
}

// Aspect and transit lists come from the wheel's horoscope. With no wheel, listChart_ is null,
// both lists stay empty and both buttons end up disabled with zero counts.
void TSpeedBar::SetPlanet(TPlanet P) {
    const TLanguage& language = *main_.KIV_Language;
    Planet = P;
    SpeedButton12->SetCaption(language.GetPlanetName(P));
    SpeedButton12->SetEnabled(true);
    AspectList.clear();
    TransitList.clear();
    const TWheel* wheel = Wheel();
    listChart_ = wheel ? wheel->Horoscope() : nullptr;
    if (listChart_) {
        const int point = P + 1;
        int a = 0, b = 0, step = 0;
        double deviation = 0;
        // Keeps aspect numbers with the planet at either end, e.g. P = 2 gives point 3, matching
        // aspects 3–x or x–3, up to MaxAspects.
        for (int k = 1; listChart_->GetAspect(k, a, b, step, deviation) && int(AspectList.size()) < MaxAspects; ++k)
            if (a == point || b == point)
                AspectList.push_back(k);
        TransitList = TransitsTo(*listChart_, point);
    }
    const int aspects = int(AspectList.size());
    const int transits = int(TransitList.size());
    SpeedButton15->SetCaption(
        CountCaption(AspectCountFormat, language.GetToken(AspectCountPrefixToken), aspects));
    SpeedButton15->SetEnabled(aspects > 0);
    SpeedButton16->SetVisible(true);
    SpeedButton16->SetCaption(TransitCountCaption(transits));
    SpeedButton16->SetEnabled(transits > 0);
}

// The same degree text goes to the cusp page and the planet page labels, capped at 30 characters.
void TSpeedBar::SetFromPos(double X) {
    FromPos = X;
    const std::string text = Fixed2(X).substr(0, 30);
    Label3->SetCaption(text);
    Label4->SetCaption(text);
}

// Degrees reach FormatToken as numbers; the fallback formats them with two decimals through
// Fixed2.
void TSpeedBar::SetCuspSpan(const std::array<TZodiacPosition, 2>& span) {
    const TLanguage& language = *main_.KIV_Language;
    CuspSpan = span;
    const auto& [from, to] = span;
    const std::string fromSign = language.GetSignName(from.Sign);
    const std::string toSign = language.GetSignName(to.Sign);
    Label1->SetCaption(language.FormatToken(HouseSpanFormat, {from.Degrees, fromSign, to.Degrees, toSign})
                           .value_or(language.GetToken(SpanFromToken) + Fixed2(from.Degrees) + " " + fromSign +
                                     language.GetToken(SpanToToken) + Fixed2(to.Degrees) + " " + toSign));
}

// Shows the aspect as point, aspect name, point and orb. The localized format takes degrees from
// the arc-minute deviation, e.g. 90 becomes 1.5, one degree thirty minutes; the fallback passes
// the raw value to DeviationText.
std::string TSpeedBar::AspectText(int pointA, int step, int pointB, double deviation) const {
    const TLanguage& language = *main_.KIV_Language;
    const std::string a = language.GetPointName(pointA);
    const std::string aspect = language.GetAspectName(step);
    const std::string b = language.GetPointName(pointB);
    // The deviation is in arc-minutes; shown as degrees and minutes.
    return language.FormatToken(AspectFormat, {a, aspect, b, DecimalToDegMin(deviation / 60)})
        .value_or(a + " " + aspect + " " + b + " " + language.GetToken(OrbToken) + " " +
                  DeviationText(deviation));
}

// AspectNo is stored even when the chart has no such aspect; the caption then keeps its earlier
// text.
void TSpeedBar::ShowAspectPage(int K) {
    AspectNo = K;
    int a = 0, b = 0, step = 0;
    double deviation = 0;
    if (Chart().GetAspect(K, a, b, step, deviation))
        SpeedButton17->SetCaption(AspectText(a, step, b, deviation));
}

// An inactive chart leaves an empty summary. The state name and its list separator appear only
// when a state name exists, and the place is followed by a space only when it is not empty.
void TSpeedBar::ShowStandardPage() {
    ShowPage(spStandard);
    const THoroscope& h = Chart();
    if (!h.Active()) {
        Label2->SetCaption("");
        return;
    }
    const TLanguage& language = *main_.KIV_Language;
    const std::string when = DateTimeText(h.BirthDate(), h.BirthTime(), DateFormats);
    const std::string state = h.StateName().str();
    const std::string place = h.PlaceName().str();
    const std::string separator = language.GetListSeparator();
    const std::string latitude = language.FormatLatitude(h.Latitude());
    const std::string longitude = language.FormatLongitude(h.Longitude());
    const std::string zone = language.FormatZone(h.ZoneTime());
    const std::string summer = language.FormatHours(h.SummerTime());
    const std::string system = language.GetHouseSystemName(h.HouseSystem());
    const std::string statePart = state.empty() ? "" : state + separator;
    if (auto text = language.FormatToken(ChartSummaryFormat,
                                         {when, statePart + place, latitude, longitude, zone, summer, system})) {
        Label2->SetCaption(*text);
        return;
    }
    Label2->SetCaption(when + " " + statePart + (place.empty() ? "" : place + " ") + latitude + separator + longitude +
                       " " + language.GetToken(ZoneToken) + " " + zone + separator +
                       language.GetToken(SummerTimeToken) + " " + summer + separator + system + " " +
                       language.GetToken(HousesToken));
}

// PlanetMenuContext 0 makes planet menu picks open planet-in-house text. The cusp span runs from
// the position of cusp H to that of cusp H + 1.
void TSpeedBar::SelectHouse(int H) {
    const THoroscope& h = Chart();
    ShowPage(spHouses);
    PlanetMenuContext = 0;
    SetHouse(H);
    SetPlanets(h.GetPlanetsInHouse(H));
    SetCuspSpan({ZodiacPositionOf(h.GetCuspPos(H)), ZodiacPositionOf(h.GetCuspPos(H + 1))});
    if (TInterpWin* interp = Interpretation())
        interp->SelectHouse(H);
}

// SetPlanet runs first so the lists are built before the sign, degree and house captions are
// updated.
void TSpeedBar::SelectPlanet(TPlanet P) {
    const THoroscope& h = Chart();
    ShowPage(spPlanets);
    SetPlanet(P);
    const TZodiacPosition position = ZodiacPositionOf(h.GetPlanetPos(P + 1));
    SetSign(position.Sign);
    SetFromPos(position.Degrees);
    SetHouse(h.GetPlanetHouse(P));
    if (TInterpWin* interp = Interpretation())
        interp->SelectPlanet(P + 1);
}

// The house caption follows the house of the stored Planet, and sign and degrees come from the
// cusp's own position.
void TSpeedBar::SelectHouseCusp(int C) {
    const THoroscope& h = Chart();
    ShowPage(spHouseCusps);
    SetHouseCusp(C);
    SetHouse(h.GetPlanetHouse(Planet));
    const TZodiacPosition position = ZodiacPositionOf(h.GetCuspPos(C));
    SetSign(position.Sign);
    SetFromPos(position.Degrees);
    if (TInterpWin* interp = Interpretation())
        interp->SelectCusp(C);
}

// The aspect page shows the text from the main chart for aspect number K.
void TSpeedBar::SelectAspect(int K) {
    ShowPage(spAspects);
    ShowAspectPage(K);
    if (TInterpWin* interp = Interpretation())
        interp->SelectAspect(K);
}

// PlanetMenuContext 1 makes planet menu picks open planet-in-sign text, using the stored Sign.
void TSpeedBar::SelectSign(TSign S) {
    ShowPage(spSigns);
    PlanetMenuContext = 1;
    SetSign(S);
    SetPlanets(Chart().GetPlanetsInSign(S));
    if (TInterpWin* interp = Interpretation())
        interp->SelectSign(S + 1);
}

// For two planet numbers, each tagged with kind 1 or 2, decodes the house story over the chart's
// year range. It keeps periods in house H, at most MaxHouseStories across both planets. Each
// caption and its start-and-kind entry are pushed together, so the two lists keep the same
// indexes.
void TSpeedBar::FillHouseStories(int H) {
    const TLanguage& language = *main_.KIV_Language;
    const THoroscope& h = Chart();
    HouseStoryList.clear();
    HouseStoryEntries.clear();
    const std::string ordinal = language.GetOrdinal(H);
    const std::string house = Brazilian() ? Trim(language.GetToken(HouseSuffixToken)) + " " + ordinal
                                          : ordinal + language.GetToken(HouseSuffixToken);
    for (const auto& [planet, kind] : {std::pair{6, 1}, std::pair{7, 2}}) {
        THouseStory story{};
        h.GetTxHouseStory(planet, story);
        const std::string name = language.GetPlanetName(planet - 1);
        for (const THousePeriod& period : DecodeHouseStory(story, h.FromYear(), h.ToYear())) {
            if (period.House != H || int(HouseStoryList.size()) >= MaxHouseStories)
                continue;
            const std::string from = YMDToDateText(period.FromDate, DateFormats);
            const std::string to = YMDToDateText(period.ToDate, DateFormats);
            HouseStoryList.push_back(language.FormatToken(HousePeriodFormat, {from, to, name, ordinal})
                                         .value_or(from + " -> " + to + " " + name + " " +
                                                   language.GetToken(ThroughToken) + " " + house));
            HouseStoryEntries.push_back({period.FromDate, kind});
        }
    }
    const int n = int(HouseStoryList.size());
    SpeedButton7->SetCaption(TransitCountCaption(n));
    SpeedButton7->SetEnabled(n > 0);
}

// Each entry is the line's position among contained planets. SpeedMenuItemClick counts contained
// planets in the same order to find it again, e.g. with Sun and Mars contained, tag 1 means Mars.
std::vector<TSpeedMenuLine> TSpeedBar::PlanetMenuLines(const std::string& Suffix) const {
    const TLanguage& language = *main_.KIV_Language;
    std::vector<TSpeedMenuLine> lines;
    for (int p = plSun; p <= plSouthNode; ++p)
        if (Planets.Contains(TPlanet(p))) {
            const std::string name = language.GetPlanetName(p);
            lines.push_back({language.FormatToken(PlanetInFormat, {name, Suffix})
                                 .value_or(name + " " + language.GetToken(InToken) + " " + Suffix),
                             int(lines.size())});
        }
    return lines;
}

// Entries are indexes into AspectList, kept even when an aspect is skipped, so tags stay aligned
// with the list. The swap names the selected planet first.
std::vector<TSpeedMenuLine> TSpeedBar::AspectMenuLines() const {
    std::vector<TSpeedMenuLine> lines;
    if (!listChart_)
        return lines;
    for (std::size_t i = 0; i < AspectList.size(); ++i) {
        int a = 0, b = 0, step = 0;
        double deviation = 0;
        if (!listChart_->GetAspect(AspectList[i], a, b, step, deviation))
            continue;
        if (b == Planet + 1)
            std::swap(a, b);
        lines.push_back({AspectText(a, step, b, deviation), int(i)});
    }
    return lines;
}

// Lines show start and end dates, then the transiting point, aspect and target. Entries are
// indexes into TransitList, so a skipped transit leaves a gap instead of shifting later tags.
std::vector<TSpeedMenuLine> TSpeedBar::TransitMenuLines() const {
    const TLanguage& language = *main_.KIV_Language;
    std::vector<TSpeedMenuLine> lines;
    if (!listChart_)
        return lines;
    for (std::size_t i = 0; i < TransitList.size(); ++i) {
        int planet = 0, step = 0, target = 0, start = 0, end = 0;
        if (!listChart_->GetTransit(TransitList[i], planet, step, target, start, end))
            continue;
        lines.push_back({YMDToDateText(start, DateFormats) + " -> " + YMDToDateText(end, DateFormats) + " " +
                             language.GetPointName(planet + 5) + " " + language.GetAspectName(step) + " " +
                             language.GetPointName(target),
                         int(i)});
    }
    return lines;
}

void TSpeedBar::ShowPlanetListMenu(TSpeedButton& Button, const std::string& Suffix) {
    ShowSpeedMenu(Button, smPlanets, PlanetMenuLines(Suffix));
}

// SpeedMenuKind is stored before the popup opens because the click handler decodes tags by it. The
// menu opens at the button's bottom-left corner, converted from notebook client to screen
// coordinates.
void TSpeedBar::ShowSpeedMenu(TSpeedButton& Button, TSpeedMenuKind Kind, const std::vector<TSpeedMenuLine>& Lines) {
    SpeedMenuKind = Kind;
    const TPoint at = Notebook1->ClientToScreen({Button.Left(), Button.Top() + Button.Height() - 1});
    PMenu2->Items()->Clear();
    for (const TSpeedMenuLine& line : Lines) {
        auto* item = new TMenuItem(&main_);
        item->SetCaption(line.Caption);
        item->SetTag(line.Entry);
        DrawWithMainWindow(*item);
        item->OnClick = [this](TObject* sender) { SpeedMenuItemClick(sender); };
        PMenu2->Items()->Add(item);
    }
    PMenu2->Popup(at.X, at.Y);
}

// Nothing happens without a wheel, even for transit and period picks that only use the
// interpretation window. Tags are range-checked against the current lists before they are used.
void TSpeedBar::SpeedMenuItemClick(TObject* Item) {
    TWheel* wheel = Wheel();
    auto* item = dynamic_cast<TMenuItem*>(Item);
    if (!wheel || !item)
        return;
    const int t = item->Tag();
    TInterpWin* interp = Interpretation();
    switch (SpeedMenuKind) {
    case smPlanets: {
        int seen = 0;
        for (int p = plSun; p <= plSouthNode; ++p)
            if (Planets.Contains(TPlanet(p)) && seen++ == t) {
                wheel->Select(false, htPlanet, p + 1);
                if (interp && PlanetMenuContext == 0)
                    interp->SelectPlanetInHouse(p + 1, House);
                else if (interp)
                    interp->SelectPlanetInSign(p + 1, Sign + 1);
            }
        break;
    }
    case smAspects:
        if (t >= 0 && t < int(AspectList.size())) {
            const int k = AspectList[std::size_t(t)];
            wheel->Select(true, htAspect, k);
            if (interp)
                interp->SelectAspect(k);
        }
        break;
    case smTransits:
        if (interp && t >= 0 && t < int(TransitList.size()))
            interp->SelectTransit(TransitList[std::size_t(t)]);
        break;
    case smHousePeriods:
        if (interp && t >= 0 && t < int(HouseStoryEntries.size())) {
            const THouseStoryEntry& entry = HouseStoryEntries[std::size_t(t)];
            interp->SelectPeriod(entry.Start, entry.Kind, House);
        }
        break;
    }
}
