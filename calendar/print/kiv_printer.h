#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "font.h"
#include "string_list.h"

class TDataCollection;
class TKivSetup;
class TLabel;
class TLanguage;
class TPicture;
class TPrinter;

// The page layout in device dots, derived from the printer, the paper and the fonts. Every
// product of millimetres and dots per millimetre is truncated.
struct TPageMetrics {
    int PageWidth = 0;
    int PageHeight = 0;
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

    // The contents lines with their pages, listed by the code #3; at most ContentsCapacity.
    static constexpr int ContentsCapacity = 33;
    TStringList ContentsList;
    std::array<int, ContentsCapacity> ContentsPages{};
    int ContentsIndex = 0;
    // Dots from the column's left to the contents' page numbers.
    int ContentsTab = 0;

    // Draws the title page's figure with its top-left corner at (x, y); the code #2 calls it and
    // moves down by FigureHeight.
    std::function<void(int x, int y)> DrawFigure;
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
    // In the sub-title font; a text wider than the column is split after its first comma.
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

    // The page in hand, shown as progress.
    void SetPage(int n);
    void SetStatus(std::string_view text);
    // Lets the application handle its waiting events while cancel is clear; answers cancel.
    bool IsCancelled(const bool& cancel);

private:
    struct Line;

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
};

// The page printer of the running program; nullptr until start-up creates it.
extern TKivPrinter* KivPrinter;
