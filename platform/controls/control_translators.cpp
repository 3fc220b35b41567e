#include "control_translators.h"

#include "buttons.h"
#include "containers.h"
#include "forms.h"
#include "list_controls.h"
#include "menus.h"
#include "text_controls.h"
#include "translation.h"

namespace {

// What of the interface font a class takes besides its name and character set.
struct FontParts {
    bool onlyWhenNamed = false;  // nothing at all without an interface font name
    bool bold = false;
    bool size = false;
};

// An empty interface font name keeps the control's font name, as an empty name never replaces one.
void ApplyFont(TControl& control, const TInterfaceFont& interfaceFont, FontParts parts = {}) {
    if (parts.onlyWhenNamed && interfaceFont.Name.empty()) return;
    TFont font = control.Font();
    if (!interfaceFont.Name.empty()) font.Name = interfaceFont.Name;
    font.Charset = static_cast<std::uint8_t>(interfaceFont.Charset);
    if (parts.bold && !interfaceFont.Name.empty())
        font.Style = interfaceFont.Bold ? font.Style | fsBold : font.Style & ~fsBold;
    if (parts.size && !interfaceFont.Name.empty() && interfaceFont.Size > 0) font.SetSize(interfaceFont.Size);
    // Setting a font ends its inheritance from the parent: only when something changes.
    if (!(font == control.Font())) control.SetFont(font);
}

// Controls that take the text of their tag as their caption, and the font with it.
template <class T>
void RegisterCaptioned() {
    RegisterTranslator<T>([](T& control, const TTranslation& t) {
        if (!t.Caption) return;
        control.SetCaption(*t.Caption);
        ApplyFont(control, t.Font);
    });
}

// Controls that take the font whatever their tag.
template <class T>
void RegisterFontOnly() {
    RegisterTranslator<T>([](T& control, const TTranslation& t) { ApplyFont(control, t.Font); });
}

} // namespace

void ApplyInterfaceFont(TControl& control, const TInterfaceFont& font) { ApplyFont(control, font); }

void RegisterControlTranslators() {
    RegisterFontOnly<TMemo>();
    RegisterFontOnly<TListBox>();
    RegisterTranslator<TSpeedButton>([](TSpeedButton& button, const TTranslation& t) {
        if (t.Hint) button.SetHint(*t.Hint);
        ApplyFont(button, t.Font);
    });

    RegisterCaptioned<TLabel>();
    RegisterCaptioned<TEdit>();
    RegisterCaptioned<TCheckBox>();
    RegisterCaptioned<TRadioButton>();
    RegisterCaptioned<TGroupBox>();  // also the radio group
    RegisterTranslator<TMenuItem>([](TMenuItem& item, const TTranslation& t) {
        if (t.Caption && !t.Caption->empty()) item.SetCaption(*t.Caption);
    });
    RegisterTranslator<TBitBtn>([](TBitBtn& button, const TTranslation& t) {
        if (!t.Caption) return;
        if (!button.Caption().empty())
            button.SetCaption(*t.Caption);
        else
            button.SetHint(*t.Caption);
        ApplyFont(button, t.Font);
    });
    RegisterTranslator<TButton>([](TButton& button, const TTranslation& t) {
        if (!t.Caption) return;
        ApplyFont(button, t.Font);
        if (!t.Caption->empty()) button.SetCaption(*t.Caption);
    });
    RegisterTranslator<TTabSet>([](TTabSet& tabs, const TTranslation& t) {
        if (t.Caption) ApplyFont(tabs, t.Font);
    });

    RegisterTranslator<TComboBox>([](TComboBox& box, const TTranslation& t) {
        ApplyFont(box, t.Font, {.onlyWhenNamed = true, .bold = true, .size = true});
    });
    // The tabbed notebook of the forms.
    RegisterTranslator<TPageControl>([](TPageControl& pages, const TTranslation& t) {
        ApplyFont(pages, t.Font, {.onlyWhenNamed = true, .size = true});
    });
    RegisterTranslator<TForm>([](TForm& form, const TTranslation& t) {
        if (t.Caption) form.SetCaption(*t.Caption);
        ApplyFont(form, t.Font, {.bold = true, .size = true});
    });
}
