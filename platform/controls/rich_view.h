#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "component.h"
#include "controls.h"

class QTextBrowser;

// A style of text in a rich view. A jump style makes each piece of text added in it one hyperlink,
// shown with the hand cursor.
struct TTextStyle {
    std::string FontName = "Arial";
    int Size = 10; // points
    TColor Color = clWindowText;
    TFontStyles Style = 0;
    bool Jump = false;
};

enum TParaAlignment { paLeft, paCenter };

struct TParaStyle {
    TParaAlignment Alignment = paLeft;
};

// The text and paragraph styles of rich views, addressed by their index, and the views' background.
class TRVStyle : public TComponent {
public:
    explicit TRVStyle(TComponent* owner) : TComponent(owner) {}
    std::vector<TTextStyle> TextStyles{TTextStyle{}};
    std::vector<TParaStyle> ParaStyles{TParaStyle{}};
    TColor Color = clWindow;
};

// Reports a click on a hyperlink by its number.
using TJumpEvent = std::function<void(TObject* Sender, int id)>;

// Read-only text built piece by piece in the styles of its style set. What is added shows after
// Format; a click on a hyperlink reports it through OnJump and changes nothing. Hyperlinks are
// numbered in the order they were added, from FirstJumpNo; Clear starts again there.
class TRichView : public TWinControl {
public:
    explicit TRichView(TComponent* owner);

    TRVStyle* Style() const { return style_; }
    void SetStyle(TRVStyle* style) { style_ = style; }
    int FirstJumpNo() const { return firstJumpNo_; }
    void SetFirstJumpNo(int number) { firstJumpNo_ = number; }

    void Clear();
    // Starts a paragraph with text in a text style; the paragraph takes the paragraph style.
    void AddParagraph(std::string_view text, int textStyle, int paraStyle = 0);
    // Continues the last paragraph with text in a text style.
    void AddText(std::string_view text, int textStyle);
    // Continues the paragraph on a new line, which is as high as the text style's font when empty.
    void AddLineBreak(int textStyle);
    // Lays out and shows what was added, in the style set's styles and background as they are now.
    void Format();

    // Pixels from the top of the text to the top of the view; 0 to VScrollMax.
    int VScrollPos() const;
    // Clamped to 0..VScrollMax.
    void SetVScrollPos(int position);
    int VScrollMax() const;

    TJumpEvent OnJump;

private:
    enum class Piece { Paragraph, Text, LineBreak };
    struct Item {
        Piece piece;
        std::string text;
        int textStyle;
        int paraStyle;
    };
    QTextBrowser* Browser() const;
    TTextStyle TextStyleOf(int index) const;

    TRVStyle* style_ = nullptr;
    std::vector<Item> items_;
    int firstJumpNo_ = 0;
};
