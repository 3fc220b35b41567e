/*
 * Builds the Qt windows behind the print and printer setup dialogs. Each window fills its widgets
 * from a choice when constructed, and Choice() reads them back into a new choice after exec. Both
 * share PrinterChoiceBox, which lists Printer().Printers() and, when given a folder, adds a folder
 * row that is shown only while the PDF file printer is chosen. Every widget is given the window as
 * its Qt parent, so it goes with the window.
 */
#include "print_dialog_windows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "printer.h"

namespace {

// Common dialogs speak the desktop's language.
QString Text(const char* english, const char* danish) {
    // Both arguments must be UTF-8; any language other than Danish gets the English text.
    return QString::fromUtf8(QLocale().language() == QLocale::Danish ? danish : english);
}

constexpr int MaxCopies = 999;
// Stands in as the spin boxes' maximum when MaxPage is 0, since a QSpinBox needs some upper end.
constexpr int UnboundedPage = 9999;

// OK makes exec answer QDialog::Accepted, which TPrintDialog::Execute requires before it takes the
// choice; Cancel and closing the window answer Rejected.
void AddOkCancel(QDialog& dialog, QVBoxLayout& layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(Text("OK", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text("Cancel", "Annuller"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}

} // namespace

PrinterChoiceBox::PrinterChoiceBox(int printerIndex, const std::string* pdfFolder, QWidget* parent)
    : QGroupBox(Text("Printer", "Printer"), parent) {
    form_ = new QFormLayout(this);
    name_ = new QComboBox(this);
    for (const std::string& printer : Printer().Printers())
        name_->addItem(QString::fromStdString(printer));
    // An index of -1 leaves no printer shown as chosen.
    name_->setCurrentIndex(printerIndex);
    name_->setMinimumContentsLength(24);
    form_->addRow(Text("Name:", "Navn:"), name_);
    // The printer setup window passes no folder. folder_ and folderRow_ then stay null, so
    // PdfFolder answers empty and ShowFolderForPrinter, which needs folderRow_, is never called.
    if (!pdfFolder)
        return;
    folderRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(folderRow_);
    row->setContentsMargins(0, 0, 0, 0);
    folder_ = new QLineEdit(QString::fromStdString(*pdfFolder), folderRow_);
    auto* browse = new QPushButton(Text("Browse...", "Gennemse..."), folderRow_);
    row->addWidget(folder_, 1);
    row->addWidget(browse);
    form_->addRow(Text("Folder:", "Mappe:"), folderRow_);
    connect(browse, &QPushButton::clicked, this, [this] {
        // A cancelled folder picker answers an empty string, which leaves the typed folder as it
        // was.
        const QString chosen = QFileDialog::getExistingDirectory(this, Text("Folder", "Mappe"), folder_->text());
        if (!chosen.isEmpty())
            folder_->setText(chosen);
    });
    // Connected only after the row exists, and called once now so the row matches the first
    // printer shown.
    connect(name_, &QComboBox::currentIndexChanged, this, [this] { ShowFolderForPrinter(); });
    ShowFolderForPrinter();
}

void PrinterChoiceBox::ShowFolderForPrinter() {
    // The PDF file printer is the last in the list. The row is disabled as well as hidden, so it
    // cannot be edited unseen.
    const bool pdf = name_->currentIndex() == Printer().PdfPrinterIndex();
    folderRow_->setEnabled(pdf);
    form_->setRowVisible(folderRow_, pdf);
}

int PrinterChoiceBox::PrinterIndex() const { return name_->currentIndex(); }

// An empty answer makes Execute keep the printer's current folder.
std::string PrinterChoiceBox::PdfFolder() const { return folder_ ? folder_->text().trimmed().toStdString() : std::string(); }

PrintDialogWindow::PrintDialogWindow(const TPrintDialog& dialog, const TPrintChoice& choice, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Text("Print", "Udskriv"));
    auto* layout = new QVBoxLayout(this);
    printer_ = new PrinterChoiceBox(choice.PrinterIndex, &choice.PdfFolder, this);
    layout->addWidget(printer_);

    auto* lower = new QHBoxLayout;
    auto* range = new QGroupBox(Text("Print range", "Udskriftsområde"), this);
    auto* rangeLayout = new QVBoxLayout(range);
    allPages_ = new QRadioButton(Text("All", "Alle"), range);
    pageRange_ = new QRadioButton(Text("Pages", "Sider"), range);
    const int lowest = dialog.MinPage;
    // With MinPage 1 and MaxPage 0 the boxes span 1 to 9999. With MinPage 12 and MaxPage 10 both
    // are held at 12. The starting values set below are pulled into this range by the spin boxes.
    const int highest = dialog.MaxPage > 0 ? std::max(dialog.MaxPage, lowest) : UnboundedPage;
    fromPage_ = new QSpinBox(range);
    toPage_ = new QSpinBox(range);
    for (QSpinBox* page : {fromPage_, toPage_})
        page->setRange(lowest, highest);
    fromPage_->setValue(choice.FromPage);
    toPage_->setValue(choice.ToPage);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(pageRange_);
    pagesRow->addWidget(new QLabel(Text("from:", "fra:"), range));
    pagesRow->addWidget(fromPage_);
    pagesRow->addWidget(new QLabel(Text("to:", "til:"), range));
    pagesRow->addWidget(toPage_);
    rangeLayout->addWidget(allPages_);
    rangeLayout->addLayout(pagesRow);
    const bool pageNumbers = dialog.PageNumbersEnabled;
    (pageNumbers && choice.PrintRange == prPageNums ? pageRange_ : allPages_)->setChecked(true);
    // With ranges not allowed, "All" is checked and cannot be unchecked, so Choice answers
    // prAllPages.
    for (QWidget* part : std::initializer_list<QWidget*>{pageRange_, fromPage_, toPage_})
        part->setEnabled(pageNumbers);
    lower->addWidget(range, 1);

    auto* copiesBox = new QGroupBox(Text("Copies", "Kopier"), this);
    auto* copiesLayout = new QFormLayout(copiesBox);
    copies_ = new QSpinBox(copiesBox);
    copies_->setRange(1, MaxCopies);
    // A starting count outside 1 to 999 is pulled into that range.
    copies_->setValue(choice.Copies);
    copiesLayout->addRow(Text("Number of copies:", "Antal kopier:"), copies_);
    lower->addWidget(copiesBox);
    layout->addLayout(lower);
    AddOkCancel(*this, *layout);
}

TPrintChoice PrintDialogWindow::Choice() const {
    return {printer_->PrinterIndex(), printer_->PdfFolder(), pageRange_->isChecked() ? prPageNums : prAllPages,
            fromPage_->value(),       toPage_->value(),      copies_->value()};
}

PrinterSetupWindow::PrinterSetupWindow(const TPrinterSetupChoice& choice, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("Print Setup", "Indstil printer"));
    auto* layout = new QVBoxLayout(this);
    printer_ = new PrinterChoiceBox(choice.PrinterIndex, nullptr, this);
    layout->addWidget(printer_);

    auto* lower = new QHBoxLayout;
    auto* paperBox = new QGroupBox(Text("Paper", "Papir"), this);
    auto* paperLayout = new QFormLayout(paperBox);
    paper_ = new QComboBox(paperBox);
    // Each item carries its TPrinterPaper as data, so Choice reads the enum and not the position
    // in the list.
    paper_->addItem("A4", ppA4);
    paper_->addItem("A5", ppA5);
    paper_->addItem("Legal", ppLegal);
    paper_->addItem("Letter", ppLetter);
    // A paper not in the list selects nothing. Choice then reads invalid data, whose toInt is 0,
    // that is ppA4.
    paper_->setCurrentIndex(paper_->findData(choice.Paper));
    paperLayout->addRow(Text("Size:", "Størrelse:"), paper_);
    lower->addWidget(paperBox, 1);

    auto* orientationBox = new QGroupBox(Text("Orientation", "Retning"), this);
    auto* orientationLayout = new QVBoxLayout(orientationBox);
    portrait_ = new QRadioButton(Text("Portrait", "Stående"), orientationBox);
    landscape_ = new QRadioButton(Text("Landscape", "Liggende"), orientationBox);
    orientationLayout->addWidget(portrait_);
    orientationLayout->addWidget(landscape_);
    (choice.Orientation == poLandscape ? landscape_ : portrait_)->setChecked(true);
    lower->addWidget(orientationBox);
    layout->addLayout(lower);
    AddOkCancel(*this, *layout);
}

TPrinterSetupChoice PrinterSetupWindow::Choice() const {
    return {printer_->PrinterIndex(), TPrinterPaper(paper_->currentData().toInt()),
            landscape_->isChecked() ? poLandscape : poPortrait};
}
