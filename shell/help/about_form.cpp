/*
 * Builds the about box in code. A white panel fills the form and holds the logo on the left,
 * three-dimensional labels for the product and the maker, and plain labels for the version, the
 * credits and the site link. Clicking the panel or any label but the link ends the modal run with
 * mrOk, and closing frees the form. The global AboutForm points at the newest box until that box
 * is destroyed.
 */
#include "about_form.h"

#include "containers.h"
#include "file_lookup.h"
#include "form_building.h"
#include "graphic_controls.h"
#include "kiv_setup.h"
#include "label_effect.h"
#include "language.h"
#include "shell_open.h"
#include "text_controls.h"

namespace {
constexpr int CaptionToken = 109;
constexpr int LogoWidth = 90;
constexpr int LogoHeight = 300;
} // namespace

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(TComponent* owner, TLanguage& language, const TKivSetup& settings)
    : TForm(owner), settings_(settings) {
    DesignDialog(*this, "AboutForm", CaptionToken, "Selvarin", 0, 420, 320);

    Panel1 = PlaceControl<TPanel>(this, this, "Panel1", 0, {0, 0, 420, 320});
    Panel1->SetAlign(alClient);
    Panel1->SetColor(clWhite);
    Logo = PlaceControl<TImage>(this, Panel1, "Logo", 0, {10, 10, 10 + LogoWidth, 10 + LogoHeight});
    Logo->SetStretch(true);
    Logo->Picture().LoadFromFile(ResolvePathCase(settings.GetExeFolder(), "Art/AboutLogo.png"));

    // The font is a local copy, so its changes take effect only through SetFont; the same holds
    // for the heading and link fonts below.
    const auto label3d = [this](const char* name, TRect bounds, const char* text, int size, TColor colour) {
        auto* label = PlaceControl<Tsf3dText>(this, Panel1, name, 0, bounds, text);
        TFont font = label->Font();
        font.Name = "DejaVu Serif";
        font.SetSize(size);
        font.Style = fsBold;
        font.Color = colour;
        label->SetFont(font);
        label->SetDepthShadow(2);
        return label;
    };
    ProductName = label3d("ProductName", {116, 20, 410, 70}, "Selvarin", 28, TColor(0x00803000));
    MakerName = label3d("MakerName", {116, 76, 410, 106}, "Tarnwick", 16, TColor(0x00404040));

    Version = PlaceControl<TLabel>(this, Panel1, "Version", 0, {118, 116, 410, 132}, "Version 3.1");
    CreditsHeading = PlaceControl<TLabel>(this, Panel1, "CreditsHeading", 0, {118, 150, 410, 166});
    TFont heading = CreditsHeading->Font();
    heading.Style = fsBold;
    CreditsHeading->SetFont(heading);
    CreditsHeading->SetCaption("Credits");
    Credits = PlaceControl<TLabel>(this, Panel1, "Credits", 0, {118, 170, 410, 250},
                                   "Astronomical positions: Swiss Ephemeris\nFonts: DejaVu, Symbola");
    Credits->SetAutoSize(false);
    Credits->SetWordWrap(true);
    Credits->SetAlignment(taLeftJustify);

    Link = PlaceControl<TLabel>(this, Panel1, "Link", 0, {118, 270, 410, 288}, settings.Site);
    TFont linkFont = Link->Font();
    linkFont.Color = clBlue;
    linkFont.Style = fsUnderline;
    Link->SetFont(linkFont);
    Link->SetCursor(crHandPoint);
    // The link label is created even when the site is empty, so the field is never null; it is
    // only hidden.
    Link->SetVisible(!settings.Site.empty());
    Link->OnClick = [this](TObject*) { ShellOpenUrl(settings_.Site); };

    const auto close = [this](TObject*) { SetModalResult(mrOk); };
    // Link is left out of this list, so a click on it opens the site instead of closing the box.
    for (TControl* control : std::initializer_list<TControl*>{Panel1, ProductName, MakerName, Version,
                                                                CreditsHeading, Credits, Logo})
        control->OnClick = close;
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    language.TranslateForm(*this);
    // The global is set last, after the controls are built and translated.
    AboutForm = this;
}

// The global is cleared only while it still points at this box, so destroying an older box leaves
// a newer one registered.
TAboutForm::~TAboutForm() {
    if (AboutForm == this)
        AboutForm = nullptr;
}
