/*
 * Execute hands each dialog to an installed script when there is one, otherwise to the subclass's
 * Run, which shows a Qt dialog and stores the choice; Accept then decides whether the choice
 * stands. Open dialogs parse their filter string of "|"-separated description and pattern pairs
 * with FilterPairs, both to build Qt name filters in Run and, through Patterns and
 * MatchesFilePatterns, to list matching files without showing anything. The colour and font
 * dialogs convert their values to Qt types and back.
 */
#include "common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <filesystem>

#include "qt_bridge.h"

namespace {

TCommonDialogScript& Script() {
    // Empty until InstallCommonDialogScript sets it; the static exists from first use on.
    static TCommonDialogScript script;
    return script;
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// n separators give n + 1 parts, empty ones kept: "a||b" gives "a", "" and "b"; empty text gives
// one empty part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

struct FilterPair {
    std::string description;
    std::string patterns;
};

std::vector<FilterPair> FilterPairs(std::string_view filter) {
    const std::vector<std::string> parts = SplitAt(filter, '|');
    std::vector<FilterPair> pairs;
    // Parts are taken two by two, so a trailing odd part is dropped: "A|*.a|B" yields one pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.push_back({parts[i], parts[i + 1]});
    return pairs;
}

// Qt's form of one pair; the dialog hides the patterns that Qt needs in parentheses.
QString QtNameFilter(const FilterPair& pair) {
    // Qt separates patterns of one filter by spaces, so "*.bmp;*.dib" becomes "(*.bmp *.dib)".
    QString patterns = Utf8(pair.patterns);
    patterns.replace(';', ' ');
    return Utf8(pair.description) + " (" + patterns + ")";
}

} // namespace

bool TCommonDialog::Execute() {
    // A scripted choice still goes through Accept, so the default extension and the existence
    // check apply to it too.
    const bool chosen = Script() ? Script()(*this) : Run();
    return chosen && Accept();
}

void InstallCommonDialogScript(TCommonDialogScript script) {
    Script() = std::move(script);
}

bool TColorDialog::Run() {
    const QColor chosen = QColorDialog::getColor(ToQColor(color_), QApplication::activeWindow(), Utf8(Title()));
    // Qt answers an invalid colour on cancel, which leaves color_ unchanged.
    if (!chosen.isValid())
        return false;
    color_ = FromQRgb(chosen.rgb());
    return true;
}

bool TFontDialog::Run() {
    QFont initial(Utf8(font_.Name));
    initial.setPointSize(std::max(1, font_.Size()));
    initial.setBold(font_.Style & fsBold);
    initial.setItalic(font_.Style & fsItalic);
    initial.setUnderline(font_.Style & fsUnderline);
    initial.setStrikeOut(font_.Style & fsStrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), Utf8(Title()));
    if (!ok)
        return false;
    font_.Name = chosen.family().toStdString();
    // Qt answers a point size of -1 for a font sized in pixels; the old size is then kept.
    font_.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : font_.Size());
    font_.Style = TFontStyles((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                              (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0));
    return true;
}

bool MatchesFilePatterns(std::string_view patterns, std::string_view fileName) {
    const QString name = Utf8(fileName);
    for (const std::string& pattern : SplitAt(patterns, ';')) {
        const QString trimmed = Utf8(pattern).trimmed();
        // As on the desktop the program comes from, "*.*" also lists names without an extension.
        if (trimmed == "*.*")
            return true;
        // Blank patterns are skipped; a wildcard must match the whole name, so "*.BMP" matches
        // "photo.bmp" but not "photo.bmp.old".
        if (!trimmed.isEmpty() &&
            QRegularExpression::fromWildcard(trimmed, Qt::CaseInsensitive)
                .match(name)
                .hasMatch())
            return true;
    }
    return false;
}

std::string TOpenDialog::Patterns() const {
    const std::vector<FilterPair> pairs = FilterPairs(filter_);
    if (pairs.empty())
        return "*";
    // An index of 0 or less picks the first pair, one past the end the last: index 7 with five
    // pairs uses pair 5.
    const int index = std::clamp(filterIndex_, 1, int(pairs.size()));
    return pairs[std::size_t(index - 1)].patterns;
}

std::vector<std::string> TOpenDialog::ListedFiles() const {
    namespace fs = std::filesystem;
    const fs::path folder = initialDir_.empty() ? fs::current_path() : fs::path(initialDir_);
    const std::string patterns = Patterns();
    std::vector<std::string> files;
    std::error_code error;
    // With the error_code overload an unreadable folder ends the loop at once, giving an empty
    // list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && MatchesFilePatterns(patterns, entry.path().filename().string()))
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool TOpenDialog::Run() {
    QFileDialog dialog(QApplication::activeWindow(), Utf8(Title()), Utf8(initialDir_));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::ReadOnly, options_ & ofReadOnly);
    // AnyFile also allows typing the name of a file that does not exist.
    dialog.setFileMode(options_ & ofFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Patterns match in any letter case, as the shipped file names are spelt both ways.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    QStringList nameFilters;
    for (const FilterPair& pair : FilterPairs(filter_))
        nameFilters << QtNameFilter(pair);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters.value(std::clamp(filterIndex_, 1, int(nameFilters.size())) - 1));
    }
    if (!fileName_.empty())
        dialog.selectFile(Utf8(fileName_));
    // A cancelled dialog leaves fileName_ and filterIndex_ as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = dialog.selectedFiles().constFirst().toStdString();
    // The chosen filter is stored back from 1, so the next Execute opens with it.
    if (const qsizetype chosen = nameFilters.indexOf(dialog.selectedNameFilter()); chosen >= 0)
        filterIndex_ = int(chosen) + 1;
    return true;
}

bool TOpenDialog::Accept() {
    namespace fs = std::filesystem;
    if (fileName_.empty())
        return false;
    // "report" with extension "txt" becomes "report.txt"; a name with an extension is left as it
    // is, and the existence check then tests the name as extended.
    if (!defaultExt_.empty() && !fs::path(fileName_).has_extension())
        fileName_ += "." + defaultExt_;
    std::error_code error;
    return !(options_ & ofFileMustExist) || fs::is_regular_file(fileName_, error);
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) {
    // Five pairs; the default FilterIndex of 1 selects all pictures.
    SetFilter("All pictures (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|"
              "PNG pictures (*.png)|*.png|JPEG pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg|All files (*.*)|*.*");
}
