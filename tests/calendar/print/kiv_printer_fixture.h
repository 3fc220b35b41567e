#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kiv_data.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "pdf_page.h"
#include "pdf_printer_fixture.h"
#include "printer.h"
#include "temp_dir.h"

constexpr double DeviceDotsPerPoint = 600.0 / 72;

// One printed line: its words joined by blanks, where it starts, on which page.
struct PrintedLine {
    int page = 0;
    std::string text;
    int left = 0;  // device dots
    int top = 0;
    int right = 0;
};

// The lines of a PDF in device dots of the PDF file printer: words of one page whose tops lie
// within a few dots of each other, left to right, with no more than two blanks between them.
inline std::vector<PrintedLine> PrintedLines(const std::string& pdf) {
    std::vector<PdfWord> words = PdfWords(pdf);
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        if (a.page != b.page) return a.page < b.page;
        if (std::abs(a.yMin - b.yMin) > 1) return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    std::vector<PrintedLine> lines;
    for (const PdfWord& w : words) {
        const int left = int(std::lround(w.xMin * DeviceDotsPerPoint));
        const int top = int(std::lround(w.yMin * DeviceDotsPerPoint));
        const int right = int(std::lround(w.xMax * DeviceDotsPerPoint));
        if (!lines.empty() && lines.back().page == w.page && std::abs(lines.back().top - top) <= 8 &&
            left >= lines.back().right && left - lines.back().right < 80) {
            lines.back().text += " " + w.text;
            lines.back().right = right;
        } else {
            lines.push_back({w.page, w.text, left, top, right});
        }
    }
    return lines;
}

inline std::vector<std::string> LineTexts(const std::vector<PrintedLine>& lines) {
    std::vector<std::string> texts;
    for (const PrintedLine& line : lines) texts.push_back(line.text);
    return texts;
}

// The page printer on the PDF file printer with the shipped tokens and a copy of the shipped
// tables, in English unless a test switches.
class KivPrinterTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        settings.LoadFromIni(settings.GetIniFileName());  // no file: the defaults
        CopyMissingFiles(std::string(SELVARIN_DIST_DIR) + "/Data", data.str());
        SwitchTo("UK");
        language.SetActive(true);
        tables.SetActive(true);
        printer.Language = &language;
        printer.Tables = &tables;
    }
    void SwitchTo(const std::string& code) {
        language.SetCountry(code);
        tables.SetLanguage(code);
    }

    // A record of the book table under its key (Book, Chapter, a blank, Code3, Code4).
    void AddBookRecord(const std::string& key, const std::string& keyWords, const std::string& text) {
        TKivTable& book = tables.BOOK();
        book.Append();
        book.FieldByName("Book").SetAsString(key.substr(0, 2));
        book.FieldByName("Chapter").SetAsString(key.substr(2, 2));
        book.FieldByName("Code3").SetAsString(key.substr(5, 2));
        book.FieldByName("Code4").SetAsString(key.substr(7, 2));
        book.FieldByName("Attitude").SetAsString(keyWords);
        book.FieldByName("Text").SetAsString(text);
        book.Post();
    }

    // Starts a document as the jobs do: the metrics follow the started print job.
    void Begin(const std::string& title = "Flow") {
        Printer().SetTitle(title);
        Printer().BeginDoc();
        printer.PageMetrics();
        printer.CurrentPage = 1;
    }
    // Ends it as the jobs do: the last page's header and footer when it holds output.
    std::string End() {
        if (!printer.PagePending) printer.PrintHeaderFooter();
        Printer().EndDoc();
        return Printer().LastDocumentPath();
    }

    TempDir data;
    TKivSetup settings{std::string(SELVARIN_DIST_DIR) + "/", (data / "KIV.INI").string()};
    TLanguage language{nullptr, std::string(SELVARIN_DIST_DIR) + "/"};
    TDataCollection tables{nullptr, data.str(), settings};
    TKivPrinter printer{Printer(), settings};
};
