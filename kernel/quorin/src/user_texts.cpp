#include "user.h"

#include <cmath>
#include <cstdio>

#include "current_user.h"
#include "qans_view.h"
#include "utf8_text.h"
#include "view.h"
#include "view_keys.h"

namespace {

constexpr std::size_t QAnsCapacity = 399;

std::string TextOrEmpty(const char* text) {
    return text ? text : "";
}

// The last transit with texts of its own.
constexpr int PlutoCode = 1009;

bool IsChartPoint(int code) {
    return code >= CHoroscope::SunCode && code <= CHoroscope::MidheavenCode;
}

// 1012 and 1013 follow the North Node directly: the South Node has no slot of its own.
int NatalOffset(int natal) {
    return natal >= CHoroscope::AscendantCode ? natal - 1001 : natal - 1000;
}

int AspectGroup(int angle) {
    switch (angle) {
    case 60:
    case 120:
        return 13;
    case 90:
    case 180:
        return 26;
    default:
        return 0;
    }
}

} // namespace

int CUser::TextIdForAspect(int transit, int natal, int angle) {
    // Unknown codes would land on another event's text (or overflow).
    if (natal == CHoroscope::SouthNodeCode || !IsChartPoint(natal) || transit < CHoroscope::SunCode ||
        transit > PlutoCode)
        return -1;
    const int block = transit == CHoroscope::SunCode ? 0 : (transit - 1001) * 39;
    return block + NatalOffset(natal) + AspectGroup(angle);
}

int CUser::HourTextIdForAspect(int natal, int angle) {
    if (!IsChartPoint(natal))
        return -1;
    return NatalOffset(natal) + AspectGroup(angle);
}

int CUser::SignTextId(int point, int signCode) {
    return 12 * (point - CHoroscope::SunCode) + (signCode - 100);
}

int CUser::HouseTextId(int point, int house) {
    return 12 * (point - CHoroscope::SunCode) + (house - 1);
}

int CUser::HouseOfPoint(const CHoroscope& chart, int code) {
    const CPlanet* point = chart.FindPoint(code);
    if (!point)
        return 0;
    const double u = point->GetDegree();
    for (int number = 1; number <= CHoroscope::MaxHouses; ++number) {
        const CHouse* first = chart.FindHouse(number);
        const CHouse* second = chart.FindHouse(number % CHoroscope::MaxHouses + 1);
        if (!first || !second)
            continue;
        const double m = first->GetDegree();
        const double l = second->GetDegree();
        const double t = std::fabs(l - m);
        // One test for both kinds of pair: across 0 degrees t is the long way round, and the two
        // ranges reach from m past 360 and from below 0 up to l (for houses up to 180 degrees).
        if ((m <= u && u <= m + t) || (l - t <= u && u <= l))
            return number;
    }
    return 0;
}

const char* CUser::SignName(int code) {
    static const char* const names[] = {"Aries", "Taurus",  "Gemini",      "Cancer",   "Leo",      "Virgo",
                                        "Libra", "Scorpio", "Sagittarius", "Capricon", "Aquarius", "Pisces"};
    return code >= 100 && code <= 111 ? names[code - 100] : "";
}

std::string CUser::HouseName(int n) {
    if (n == 1)
        return "1st House";
    char name[20];
    std::snprintf(name, sizeof name, "%dth House", n);
    return name;
}

std::string CUser::GetTrendText(int transit, int natal, int angle) {
    if (natal == CHoroscope::SouthNodeCode)
        return {};
    dayTextView_->SetLang(CurrentLanguage());
    // Read again once, so that the day trends follow the language of the first request.
    if (!dayViewReopened_) {
        dayTextView_->Open();
        dayViewReopened_ = true;
    }
    return TextOrEmpty(dayTextView_->GetText(TextIdForAspect(transit, natal, angle)));
}

std::string CUser::QAnsText(int transit, int natal, int angle, int n, bool isQuestion) const {
    const ViewPtr view = MakeView(CQAnsViewKey());
    view->SetLang(CurrentLanguage());
    const char* text =
        static_cast<CQAnsView&>(*view).GetText(n, TextIdForAspect(transit, natal, angle), isQuestion);
    return CutToCharacters(TextOrEmpty(text), QAnsCapacity);
}

std::string CUser::GetQuestion(int transit, int natal, int angle, int n) const {
    return QAnsText(transit, natal, angle, n, true);
}

std::string CUser::GetAnswer(int transit, int natal, int angle, int n) const {
    return QAnsText(transit, natal, angle, n, false);
}

std::string CUser::GetHourText(int natal, int angle) const {
    return TextOrEmpty(hourTextView_->GetText(HourTextIdForAspect(natal, angle)));
}

std::string CUser::GetPlanetSignText(int point) const {
    // Without the point the sign code would be 0, and its number could fall on another point's text.
    const CPlanet* natal = point <= CHoroscope::SouthNodeCode ? natalChart_.FindPoint(point) : nullptr;
    if (!natal)
        return {};
    return TextOrEmpty(signTextView_->GetText(SignTextId(point, natal->GetSign())));
}

std::string CUser::GetPlanetHouseText(int point) const {
    const int house = point <= CHoroscope::SouthNodeCode ? HouseOfPoint(natalChart_, point) : 0;
    if (house == 0)
        return {};
    return TextOrEmpty(houseTextView_->GetText(HouseTextId(point, house)));
}

std::string CUser::GetSign(int point) const {
    const CPlanet* natal = natalChart_.FindPoint(point);
    return SignName(natal ? natal->GetSign() : 0);
}

std::string CUser::GetHouse(int point) const {
    return HouseName(HouseOfPoint(natalChart_, point));
}
