/*
 * Holds the dialog's texts for nine languages in one table and picks an entry by language name,
 * falling back to English, the first entry. ClosingText fills the seconds left into the chosen
 * entry's closing pattern.
 */
#include "import_dialog_texts.h"

#include <string>

#include "same_text.h"

namespace {

// In the order of the dialog's language list.
const TImportDialogTexts Languages[] = {
    {"English", nullptr, "DATA IMPORT",
     "A previous installation of the software was found in the following folder locations:",
     "Would you like to import the Name data into this new installation?", "Yes, import old Name data", "Cancel",
     "Log:", "Progress:", "Closing.. (%d)", false},
    {"Dutch", "Kiv Software Installation - Data Import", "GEGEVENS IMPORT",
     "Een eerdere installatie van de software is gevonden op:",
     "Wilt u de naamgegevens importeren in deze nieuwe installatie?", "Ja, importeer oude naamgegevens", "Annuleer",
     "Logboek:", "Vooruitgang:", "Sluitend.. (%d)", false},
    {"German", "Kiv-Softwareinstallation - Datenimport", "DATENIMPORT",
     "Eine frühere Installation der Software wurde gefunden unter:",
     "Möchten Sie die Namensdaten in diese neue Installation importieren?", "Ja, importieren Sie alte Namensdaten",
     "Stornieren", "Log:", "Fortschritt:", "Schließen.. (%d)", true},
    {"French", "Installation du logiciel Kiv - Importation de données", "IMPORTATION DE DONNÉES",
     "Une installation précédente du logiciel a été trouvée sur:",
     "Souhaitez-vous importer les données de nom dans cette nouvelle installation?",
     "Oui, importer les anciennes données de nom", "Annuler", "Journal:", "Le progrès:", "Fermeture.. (%d)", true},
    {"Norwegian", "Kiv-programvareinstallasjon - Dataimport", "DATA-IMPORT",
     "En tidligere installasjon av programvaren ble funnet på:",
     "Vil du importere Navnedataene til denne nye installasjonen?", "Ja, importer gamle navnedata", "Avbryt",
     "Logg:", "Framgang:", "Lukking.. (%d)", false},
    {"Swedish", "Kiv-programvaruinstallation - Dataimport", "DATA IMPORT",
     "En tidigare installation av programvaran hittades på:",
     "Vill du importera namndata till den här nya installationen?", "Ja, importera gamla namndata", "Annullera",
     "Logga:", "Framsteg:", "Stängning.. (%d)", false},
    {"Portuguese", "Instalação do software Kiv - Importação de dados", "IMPORTAÇÃO DE DADOS",
     "Uma instalação anterior do software foi encontrada em:",
     "Gostaria de importar os dados de nome para esta nova instalação?", "Sim, importe dados de nomes antigos",
     "Cancelar", "Registro:", "Progresso:", "Fechando.. (%d)", false},
    {"Danish", "Kiv-softwareinstallation - Dataimport", "DATA IMPORT",
     "En tidligere installation af softwaren blev fundet på:",
     "Vil du importere navnedataene til denne nye installation?", "Ja, importer gamle navnedata", "Afbestille",
     "Log:", "Fremskridt:", "Lukning.. (%d)", false},
    {"Spanish", "Instalación del software Kiv: importación de datos", "IMPORTACIÓN DE DATOS",
     "Se encontró una instalación previa del software en:",
     "¿Le gustaría importar los datos del nombre en esta nueva instalación?", "Sí, importar datos de nombres antiguos",
     "Cancelar", "Iniciar sesión:", "Progreso:", "Clausura.. (%d)", true},
};

} // namespace

const TImportDialogTexts& EnglishImportDialogTexts() {
    // English is entry 0 and doubles as the fallback; its null Caption makes the dialog build its
    // caption from the application name.
    return Languages[0];
}

const TImportDialogTexts& ImportDialogTexts(std::string_view language) {
    // Linear search with SameText, so "german" and "GERMAN" both find the German entry; the first
    // match wins.
    for (const TImportDialogTexts& texts : Languages)
        if (SameText(texts.Language, language))
            return texts;
    // A name that matches no entry yields English rather than failing.
    return EnglishImportDialogTexts();
}

std::string ClosingText(const TImportDialogTexts& texts, int seconds) {
    // Works on a copy, because texts points into the static table, which must keep its pattern for
    // later ticks.
    std::string text = texts.Closing;
    const std::size_t at = text.find("%d");
    // Replaces the first "%d" with the number: English with 3 turns "Closing.. (%d)" into
    // "Closing.. (3)", and 12 gives "Closing.. (12)".
    return text.replace(at, 2, std::to_string(seconds));
}
