/*
 * Finds, reads and loads the calendar's report layout. The file's size is checked and a binary
 * form is refused; the text is parsed by ReadLayoutText and built into a new form by
 * BuildLayoutForm. The form's TAlReport is then picked out. A fault at any stage becomes one
 * message box that names the file, and the line when one is known. The field helpers search the
 * report's owner form for TAlField components by name.
 */
#include "report_layout.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "al_controls.h"
#include "al_report.h"
#include "file_lookup.h"
#include "forms.h"
#include "layout_classes.h"
#include "message_box.h"
#include "same_text.h"

std::string ReportLayoutFile(const std::string& userDataFolder) {
    return ResolvePathCase(userDataFolder, "data/trendData.dfm");
}

namespace {

// The text of the file; throws ELayoutError (line 0) when it cannot be read as a text layout.
std::string ReadLayoutFile(const std::string& fileName) {
    std::error_code error;
    const auto size = std::filesystem::file_size(fileName, error);
    if (error)
        throw ELayoutError(0, "the file cannot be read");
    if (size > MaxLayoutFileSize)
        throw ELayoutError(0, "the file is larger than " + std::to_string(MaxLayoutFileSize / 1024) + " KB");
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw ELayoutError(0, "the file cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Refuses the binary form resource, detected by a leading "TPF0" or a first byte of 0xFF.
    if (text.starts_with("TPF0") || (!text.empty() && static_cast<unsigned char>(text[0]) == 0xFF))
        throw ELayoutError(1, "this is a binary form resource; only the text form of a layout can be read");
    return text;
}

}  // namespace

bool LoadReportLayout(const std::string& fileName, TAlReport*& report, std::unique_ptr<TForm>& form) {
    // Both outputs are cleared first, so any false answer leaves report null and form empty.
    report = nullptr;
    form.reset();
    std::error_code error;
    if (!std::filesystem::exists(fileName, error))
        return false;
    // Builds into a form with no owner, held by a unique_ptr, so it is freed on every error
    // return.
    auto loaded = std::make_unique<TForm>(nullptr);
    try {
        BuildLayoutForm(ReadLayoutText(ReadLayoutFile(fileName)), *loaded);
    } catch (const ELayoutError& e) {
        const std::string where = e.Line > 0 ? fileName + ", line " + std::to_string(e.Line) : fileName;
        MessageBox({mtError, mbOK, "Error", where + ": " + e.Message()});
        return false;
    } catch (const Exception& e) {
        MessageBox({mtError, mbOK, "Error", fileName + ": " + e.Message()});
        return false;
    }
    // With several TAlReport components, the last one wins.
    for (int i = 0; i < loaded->ComponentCount(); ++i)
        if (auto* found = dynamic_cast<TAlReport*>(loaded->Components(i)))
            report = found;
    form = std::move(loaded);
    return report != nullptr;
}

TAlField* ReportAlField(TAlReport& report, const std::string& name) {
    TComponent* form = report.Owner();
    // A report without an owner finds no field and gives nullptr.
    for (int i = 0; form && i < form->ComponentCount(); ++i) {
        auto* field = dynamic_cast<TAlField*>(form->Components(i));
        if (field && SameText(field->Name(), name))
            return field;
    }
    return nullptr;
}

void FindReportAlField(TAlReport& report, const std::string& name, const std::string& value) {
    if (TAlField* field = ReportAlField(report, name))
        field->Values.push_back(value);
}
