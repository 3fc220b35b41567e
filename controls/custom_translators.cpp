/*
 * Registers per-type translators that give the owner-drawn controls a translation's interface font
 * and caption; one template serves both captioned types.
 */
#include "custom_translators.h"

#include "check_box.h"
#include "control_translators.h"
#include "radio_button.h"
#include "radio_group.h"
#include "speed_button.h"
#include "translation.h"

namespace {

template <class T>
void RegisterCaptioned() {
    RegisterTranslator<T>([](T& control, const TTranslation& t) {
        // A translation without a caption changes neither the font nor the caption.
        if (!t.Caption)
            return;
        ApplyInterfaceFont(control, t.Font);
        control.SetCaption(*t.Caption);
    });
}

}  // namespace

void RegisterCustomControlTranslators() {
    RegisterCaptioned<TsfCustomCheckBox>();
    RegisterCaptioned<TsfRadioButton>();
    RegisterTranslator<tsfCustRadioGroup>(
        [](tsfCustRadioGroup& group, const TTranslation& t) { ApplyInterfaceFont(group, t.Font); });
    RegisterTranslator<TsfSpeedButton>([](TsfSpeedButton& button, const TTranslation& t) {
        if (!t.Caption)
            return;
        ApplyInterfaceFont(button, t.Font);
        // An empty caption still applies the font but keeps the button's own caption.
        if (!t.Caption->empty())
            button.SetCaption(*t.Caption);
    });
}
