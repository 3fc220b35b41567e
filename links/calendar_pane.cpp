/*
 * Keeps a single program-wide calendar pane factory in a function-local static, set and read
 * through two functions, and maps a country code to tab picture indices.
 */
#include "calendar_pane.h"

namespace {

TCalendarPaneFactory& PaneFactory() {
    static TCalendarPaneFactory factory;
    return factory;
}

} // namespace

void SetCalendarPaneFactory(TCalendarPaneFactory factory) {
    PaneFactory() = std::move(factory);
}

const TCalendarPaneFactory& CalendarPaneFactory() {
    return PaneFactory();
}

TWheelTabPictures WheelTabPicturesFor(const std::string& country) {
    if (country == "DK")
        return {3, 2, 2, 3};
    return {0, 1, 0, 1};
}
