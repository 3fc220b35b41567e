#pragma once

#include "report_fixture.h"

// A layout of five pages, one detail row per page: "row 1" .. "row 5".
struct FivePages : ReportFixture {
    explicit FivePages(TPrinterOrientation orientation = poPortrait) {
        report->SetOrientation(orientation);
        // Taller than half a page in either orientation.
        tAlBand* detail = Band(alr_Detail, 0, 720);
        Add<TAlField>(detail, "row", {40, 0, 300, 20}, {"row 1", "row 2", "row 3", "row 4", "row 5"});
        tAlBand* pageFooter = Band(alr_PageFooter, 720, 24);
        Add<TAlSysField>(pageFooter, "pageNo", {40, 0, 300, 20});
    }
};
