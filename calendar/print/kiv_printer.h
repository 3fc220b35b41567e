#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "astro_utils.h"
#include "font.h"
#include "geometry.h"
#include "string_list.h"

class TDataCollection;
class THoroscope;
class TInterpretation;
class TKivSetup;
class TLabel;
class TLanguage;
class TPicture;
class TPrinter;
class TTransitMeter;
class TWheel;
struct TPrintBoxRec;

// One chosen text of the book table: its key of 9 characters (Book, Chapter, a blank, Code3,
// Code4) and the title printed above it.
struct TBookChoice {
    std::string Key;
    std::string Title;
};

// Receives the progress texts of a job.
using TStatusSink = std::function<void(std::string_view text)>;

// The number of tab characters in text.
int TabCount(std::string_view text);
// Field n (0-based) of text between its tabs; "?" when n is negative or beyond the last field.
std::string TextField(std::string_view text, int n);

// The page layout in device dots, derived from the printer, the paper and the fonts. Every
// product of millimetres and dots per millimetre is truncated.
struct TPageMetrics {
    int PageWidth = 0;
    int PageHeight = 0;
    int PaperWidthMm = 0;
    int PaperHeightMm = 0;
    double DotsPerMmAcross = 0;
    double DotsPerMmDown = 0;
    int LeftX = 0;
    int RightX = 0;
    int HeaderY = 0;
    int TopY = 0;
    int BottomY = 0;
    int FooterY = 0;
    int Tick = 0;          // length of the layout frame's ticks
    int ColumnWidth = 0;
    int TitleLine = 0;     // line heights of the four fonts
    int SubTitleLine = 0;
    int BodyLine = 0;
    int HeaderLine = 0;
    int EntryHeight = 0;          // 3 body lines and a sub-title line
    int EntryHeightTwoTitles = 0; // 3 body lines and two sub-title lines
    int MeterHeight = 0;
    int MeterWidth = 0;
    int PictureLeft = 0;   // the print picture, centred between the margins
    int PictureWidth = 0;
    int PictureHeight = 0;
};

// Prints texts in columns on the program's printer: a text area between four margins, divided
// into columns; text flows down a column, into the next column, then onto the next page. Every
// finished page gets a header, a footer with the page number and two rules. A sheet is started
// only by the first output of its page, so a page that stays empty costs no paper.
class TKivPrinter {
public:
    // settings: the [Goodies] colours and the footer text.
    TKivPrinter(TPrinter& printer, const TKivSetup& settings);
    TKivPrinter(const TKivPrinter&) = delete;
    TKivPrinter& operator=(const TKivPrinter&) = delete;

    // Pages that reach the paper.
    int FromPage = 1;
    int ToPage = 9999;
    // Text columns per page, 1 to 4.
    int Columns = 1;
    // Millimetres: the header line from the top edge, the text area, the footer line from the
    // bottom edge.
    int HeaderMargin = 10;
    int TopMargin = 20;
    int LeftMargin = 15;
    int RgtMargin = 10;
    int BottomMargin = 20;
    int FooterMargin = 10;
    // Column pitch in percent of the column width; line height in percent of the font height.
    int ColumnSpace = 110;
    int LineSpace = 110;
    TFont TitleFont;
    TFont SubTitleFont;
    TFont BodyFont;
    TFont HeaderFont;

    // Not owned; the language gives the texts and the character set. Without one nothing prints.
    TLanguage* Language = nullptr;
    // Not owned; the source of the book texts. Without it the layout sample has no text.
    TDataCollection* Tables = nullptr;
    // Not owned; the main window's print picture, whose aspect ratio gives the picture height.
    const TPicture* PrintPicture = nullptr;
    // Not owned; shows the progress texts.
    TLabel* StatusLabel = nullptr;
    // Not owned: the print dialog's own components. Wheel draws the chart of Horoscope on the
    // wheel page; the interpretation job walks Interpretation's table and draws transit curves
    // through TransitMeter.
    THoroscope* Horoscope = nullptr;
    TWheel* Wheel = nullptr;
    TTransitMeter* TransitMeter = nullptr;
    TInterpretation* Interpretation = nullptr;

    // The birth date and time on the wheel page.
    DateTimeFormats DateFormats;

    // Persons to print, each the first name, "#" and the last name.
    TStringList NameList;
    // 1 first book, 2 second book, 3 both; + 4 contents, + 8 wheel page, + 16 symbol explanation.
    int PrintContent = 0;
    // Draws the layout frame on every finished page.
    bool ShowLayoutFrame = false;

    // Inserted by the code #1.
    std::string PersonName;
    std::string HeaderTitle;
    std::string FooterText;
    std::string FooterLeft;
    std::string DocumentTitle;
    std::string PageWord;

    int CurrentPage = 1;
    // The current page has no output yet.
    bool PagePending = true;
    // Nothing has been printed in this document yet: the document's first sheet is still unused.
    bool FirstPage = true;

    // The contents lines with their pages, listed by the code #3.
    TStringList ContentsList;
    std::vector<int> ContentsPages;
    int ContentsIndex = 0;
    // Dots from the column's left to the contents' page numbers.
    int ContentsTab = 0;
    // A contents line for the current page.
    void AddContents(std::string_view text);
    void ClearContents();

    // The size in dots of the title page's figure, which the code #2 draws.
    int FigureWidth = 0;
    int FigureHeight = 0;

    // False unless a printer is selected and a language is set. Mends the page range: a negative
    // FromPage becomes 0, a ToPage below FromPage becomes 9999.
    bool CheckReady();
    // The selected printer's name, or "<missing printer>".
    std::string GetPrinterName() const;

    // Clamps the spacings and the column count, derives the metrics from the printer and the
    // fonts, and starts the document's page model: first column, top of the text area, nothing
    // printed yet. Runs after the print job has started.
    void PageMetrics();
    const TPageMetrics& Metrics() const { return metrics_; }
    int CurrentColumn() const { return column_; }
    int CurrentY() const { return y_; }
    // The left edge of column i (0-based).
    int ColumnLeft(int column) const;

    bool PageInRange() const;
    // Starts a new sheet when the page has no output yet, an earlier page used a sheet and the
    // page is in range; answers whether it did.
    bool StartPageIfNeeded();
    // To the top of the next column; past the last, the page is finished (header and footer
    // when it holds output) and the next page begins.
    void NewColumn();
    void NewPage();
    // A new column unless h dots remain above the bottom of the text area.
    void EnsureSpace(int h);

    // Text at (x, y) in the canvas's current font; counts as output of the page.
    void TextOutAt(int x, int y, std::string_view text);
    // A bar across the column in the title-box colour with the text centred in the title font.
    void PrintMainTitle(std::string_view text);
    // In the sub-title font; a text wider than the column is split after its first comma, and a
    // part still too wide is wrapped at blanks (a word wider than the column cut between characters).
    void PrintSubTitle(std::string_view text);
    // Flows UTF-8 text down the columns in the body font, with the codes #1 to #4.
    void PrintText(std::string_view text);
    // A sub-title, the key-word line and the text, kept together at the start of a column.
    void PrintTitledText(std::string_view title, std::string_view keyWords, std::string_view text);
    void PrintHeaderFooter();
    void DrawLayoutFrame();
    // Prints one sample page of the layout with a book text. False when not ready. Errors of the
    // printer reach the caller; the document is ended in every case.
    bool PrintLayoutSample();

    // The interpretation job: one document per person of NameList (loaded from the person
    // table), or one for Horoscope as it is when the list is empty, with the wheel page, the
    // interpretation, the symbol explanation and the title page as PrintContent asks. A person
    // who cannot be loaded is named in a message and ends the job, answering false. Cancel is
    // polled per book, between steps and between persons; the document it breaks off is dropped,
    // those of the persons before stay. False when not ready or without interpretation or
    // horoscope. Built with the interpretation in calendar_print_jobs.
    bool PrintJob(const bool& Cancel);
    // Steps of the interpretation job; each expects a started document.
    void PrintWheelPage();
    void PrintInterpretation();
    void PrintTransitMeter(int k);
    void PrintTitlePage();
    void PrintSymbolExplanation();
    // The title page's figure, FigureWidth wide, at the column's left and the current y.
    void DrawFigure();
    // Prints the chosen book texts, each under its title, on every page whatever range an earlier
    // job left. Progress goes to status. A document that Cancel breaks off is dropped. False when
    // not ready.
    bool PrintBookTexts(std::span<const TBookChoice> chosen, const TStatusSink& status, const bool& Cancel);

    // The page in hand, shown as progress.
    void SetPage(int n);
    void SetStatus(std::string_view text);
    // Lets the application handle its waiting events while cancel is clear; answers cancel.
    bool IsCancelled(const bool& cancel);

private:
    struct Line;
    class DocumentScope;
    // Keeps the column layout and the top of the text, put back when it goes.
    struct LayoutScope {
        explicit LayoutScope(TKivPrinter& printer)
            : p(printer), columns(p.Columns), width(p.metrics_.ColumnWidth), top(p.metrics_.TopY) {}
        ~LayoutScope() {
            p.Columns = columns;
            p.metrics_.ColumnWidth = width;
            p.metrics_.TopY = top;
        }
        LayoutScope(const LayoutScope&) = delete;
        LayoutScope& operator=(const LayoutScope&) = delete;
        TKivPrinter& p;
        const int columns, width, top;
    };

    // The page number of the first text page: after the title page and the wheel page when printed.
    int FirstTextPage() const { return 1 + (PrintContent & 4 ? 1 : 0) + (PrintContent & 8 ? 1 : 0); }

    // Polls the job's cancel flag; false outside a job.
    bool JobCancelled();
    // Millimetres in device dots, truncated.
    int MmAcross(int mm) const;
    int MmDown(int mm) const;
    // A box of [PrintOptions] (millimetres from the text area's corner) in device dots.
    TRect BoxRect(const TPrintBoxRec& box) const;
    void UseTextFont(int height);
    void UseSymbolFont(int height);
    void DrawWheelBox(const TRect& box);
    void DrawInformationBox(const TRect& box);
    void DrawSymbolBox(const TRect& box);
    void DrawHousesBox(const TRect& box);
    void DrawAspectsBox(const TRect& box);
    void DrawPlanetsBox(const TRect& box);
    // The text of a record of the help table; empty when there is none.
    std::string HelpText(int number);
    // Instead of an entry's texts, where it was printed in full before.
    void PrintReference(int entry);
    void PrintSymbolLine(std::string_view line, std::span<const int> starts);
    void PrintPersonDocument(const std::string& headerBase);

    std::string Token(int n) const;
    // Draws when the page is in range, without counting as output.
    void DrawInRange(int x, int y, std::string_view text);
    // The page has output: progress on its first.
    void MarkOutput();
    void AdvanceLine();
    int LineHeight(const TFont& font, int numerator, int denominator);
    int CharWidth(std::string_view character);
    int TextWidthByChars(std::string_view text);
    // The next line of text from pos; false at its end.
    bool GetNextLine(std::string_view text, std::size_t& pos, std::string& line);
    // Handles the code at pos (a "#" with its number); false when it is no code of the flow.
    bool TakeCode(std::string_view text, std::size_t& pos, Line& line, bool& lineEnds);

    TPrinter& printer_;
    const TKivSetup& settings_;
    TPageMetrics metrics_;
    int column_ = 0;
    int y_ = 0;
    // Widths of the body font's characters, measured once per document.
    std::unordered_map<std::string, int> charWidths_;
    const bool* cancel_ = nullptr;
    // The header title of the interpretation and the title page: the job's title and the person.
    std::string jobTitle_;
    TStatusSink statusSink_;
};

// The page printer of the running program; nullptr until start-up creates it.
extern TKivPrinter* KivPrinter;
