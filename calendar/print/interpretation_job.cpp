/*
 * Runs an interpretation print job. PrintJob builds a header from the interpretation type and year
 * range, then prints one document for the loaded horoscope, or one per person when NameList has
 * names. Each PrintPersonDocument opens its own DocumentScope and prints the wheel page,
 * interpretation, symbol explanation and title page in that order, as PrintContent's bits select.
 * PrintInterpretation walks the entries grouped under twelve main titles, records their pages and
 * contents lines, and prints each entry's text or a reference to an earlier same entry. cancel_
 * points at the job's flag for the whole job, so every step can poll it.
 */
#include "kiv_printer.h"
#include "document_scope.h"

#include <vector>

#include "astro_controls.h"
#include "canvas.h"
#include "horoscope.h"
#include "interpretation.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "load_person.h"
#include "memory_stream.h"
#include "printer.h"
#include "transit_meters.h"
#include "utf8_text.h"

namespace {

constexpr int MainTitles = 12;
constexpr std::size_t MaxHeaderCharacters = 80;
// Number of transit curve samples fetched and passed to the meter. The meter's highest index is
// one less, 768.
constexpr int CurveValues = 769;

} // namespace

bool TKivPrinter::PrintJob(const bool& Cancel) {
    if (!CheckReady() || !Interpretation || !Horoscope)
        return false;
    // Clears cancel_ and deactivates the horoscope on every exit, failed loads and exceptions
    // included, so no later call polls the flag of a finished job.
    struct JobScope {
        TKivPrinter& p;
        ~JobScope() {
            p.cancel_ = nullptr;
            p.Horoscope->SetActive(false);
        }
    } job{*this};
    cancel_ = &Cancel;
    PageWord = Token(Tok::PageWord);
    FooterText = settings_.FooterText;

    const TInterpType type = Interpretation->Interptype();
    std::string header = Token(Tok::ProductName) + " - ";
    if (type == itBirthAnalysis || type == itBoth)
        header += Token(Tok::PrintedBirthAnalysis);
    if (type == itBoth)
        header += " + ";
    if (type == itDynamic || type == itBoth)
        header += Token(Tok::PrintedDynamicAnalysis) + " (" + std::to_string(Horoscope->FromYear()) + "-" +
                  std::to_string(Horoscope->ToYear()) + ")";
    // The cut applies only to the fixed part. PrintPersonDocument appends the person's name after
    // it, following the trailing blank.
    header = CutToCharacters(header + " " + Token(Tok::ForWord) + " ", MaxHeaderCharacters);

    // With no names chosen, the horoscope already loaded is printed once as its own document.
    if (NameList.Count() == 0) {
        if (!JobCancelled())
            PrintPersonDocument(header);
        return true;
    }
    for (int i = 0; i < NameList.Count() && !JobCancelled(); ++i) {
        Horoscope->SetActive(false);
        const std::string& line = NameList[i];
        // A line is "first#last". Without '#', the whole line is the first name and the last name
        // is empty.
        const std::size_t hash = line.find('#');
        const std::string first = line.substr(0, hash);
        const std::string last = hash == line.npos ? std::string() : line.substr(hash + 1);
        if (!Tables || !LoadPersonIntoHoroscope(*Tables, first, last, *Horoscope)) {
            // For instance a person deleted since the names were chosen: the job is not done.
            const std::string name = first + " " + last;
            ShowInfo(Language ? Language->FormatToken(Tok::PersonNotPrintable, {name}).value_or(name) : name);
            return false;
        }
        PrintPersonDocument(header);
    }
    return true;
}

void TKivPrinter::PrintPersonDocument(const std::string& headerBase) {
    Horoscope->SetActive(true);
    PersonName = std::string(Horoscope->FirstName()) + " " + std::string(Horoscope->LastName());
    jobTitle_ = headerBase + PersonName;
    HeaderTitle.clear();
    printer_.SetTitle(jobTitle_);
    const DocumentScope document(*this, cancel_);
    PageMetrics();
    // Each person's document starts with an empty contents list and index.
    ClearContents();
    CurrentPage = 1;
    // Polled only before a step that follows: a cancel flag set at the end means a step was left out.
    if ((PrintContent & 8) && !JobCancelled())
        PrintWheelPage();
    if (!JobCancelled())
        PrintInterpretation();
    if ((PrintContent & 16) && !JobCancelled())
        PrintSymbolExplanation();
    // Printed after the interpretation, which fills ContentsList and ContentsPages through
    // AddContents.
    if ((PrintContent & 4) && !JobCancelled())
        PrintTitlePage();
    if (!PagePending)
        PrintHeaderFooter();
}

void TKivPrinter::PrintInterpretation() {
    if (!Horoscope || !Horoscope->Active() || !Interpretation)
        return;
    NewPage();
    CurrentPage = FirstTextPage();
    HeaderTitle = jobTitle_;
    TInterpretation& interpretation = *Interpretation;
    interpretation.SetInterptype(interpretation.Interptype());
    const TPageMetrics& m = metrics_;
    TMemoryStream stream;
    for (int mainTitle = 1; mainTitle <= MainTitles; ++mainTitle) {
        bool titled = false;
        for (int j = 0; j < interpretation.EntryCount(); ++j) {
            if (interpretation.GetEntryTitleNo(j) != mainTitle)
                continue;
            interpretation.SelectEntry(j);
            const int books = interpretation.GetEntryBookCount();
            for (int k = 1; k <= books; ++k) {
                if (JobCancelled())
                    return;
                const int book = interpretation.GetEntryBook(k);
                // Books 1 and 2 are chosen when their own bit is set in PrintContent. Higher books
                // are chosen unless the low two bits are exactly 1. For example, with PrintContent
                // 2, book 1 is not chosen, book 2 is, and book 3 is ((2 & 3) = 2 ≠ 1).
                const bool chosen = book > 2 ? (PrintContent & 3) != 1 : (book & PrintContent) != 0;
                std::string title, dates;
                int transit = -1;
                interpretation.AssembleEntryText(j, book, title, dates, transit, k == 1, chosen, true, &stream);
                // An entry with a dates line needs room for a second sub-title.
                const int h = dates.empty() ? m.EntryHeight : m.EntryHeightTwoTitles;
                if (!titled) {
                    titled = true;
                    // The first entry under a main title reserves room for the title, the entry
                    // and, for a transit, the meter, so a title never stands alone at a column's
                    // foot.
                    EnsureSpace(transit >= 0 ? h + m.MeterHeight + m.TitleLine + 3 * m.BodyLine
                                             : h + m.TitleLine + m.BodyLine);
                    const std::string text = Token(Tok::BirthMainTitle + mainTitle - 1);
                    AddContents(text);
                    PrintMainTitle(text);
                }
                if (k == 1) {
                    EnsureSpace(transit >= 0 ? h + m.MeterHeight + 2 * m.BodyLine : h);
                    if (!title.empty())
                        PrintSubTitle(title);
                    if (!dates.empty())
                        PrintSubTitle(dates);
                }
                // After the sub-titles, which may have moved the entry to the next column or page.
                interpretation.SetEntryPage(j, CurrentPage);
                bool isTransit = false;
                // A repeated non-transit entry gets only its reference, before any meter. A
                // repeated transit entry still gets its meter, then the reference.
                const int earlier = interpretation.FindEarlierSameEntry(mainTitle, j, isTransit);
                if (earlier >= 0 && !isTransit) {
                    PrintReference(earlier);
                    // Leaves the entry's book loop, so no further books of a referenced entry are
                    // printed.
                    break;
                }
                if (k == 1 && transit >= 0)
                    PrintTransitMeter(transit);
                if (earlier >= 0) {
                    PrintReference(earlier);
                    break;
                }
                if (stream.Size() > 0)
                    PrintText(stream.View());
            }
        }
    }
}

void TKivPrinter::PrintReference(int entry) {
    PrintText(Token(Tok::SeePage) + std::to_string(Interpretation->GetEntryPage(entry)) + ": \"" +
              Interpretation->GetEntryTitle(entry) + "\"\r\r");
}

void TKivPrinter::PrintTransitMeter(int k) {
    if (PageInRange() && TransitMeter && Horoscope) {
        std::vector<double> values(CurveValues);
        if (Horoscope->GetTransitCurve(k, CurveValues, values)) {
            for (int i = 0; i < CurveValues; ++i)
                TransitMeter->SetValue(i, values[std::size_t(i)]);
            TransitMeter->SetMaxValues(CurveValues - 1);
            StartPageIfNeeded();
            MarkOutput();
            TCanvas& canvas = printer_.Canvas();
            canvas.Font = BodyFont;
            canvas.Pen = TPen{clBlack, 1};
            const int left = ColumnLeft(column_);
            const int top = y_ + metrics_.BodyLine / 2;
            canvas.StretchDraw({left, top, left + metrics_.MeterWidth, top + metrics_.MeterHeight},
                               TransitMeter->Picture());
            canvas.Font = BodyFont;
        }
    }
    // The cursor moves down even when nothing is drawn (page out of range or no curve), so layout
    // and page numbers match those of a full print.
    y_ += metrics_.MeterHeight + metrics_.BodyLine;
}
