#pragma once

#include <memory>
#include <string>

class TAlField;
class TAlReport;
class TForm;

// The largest layout file that is read.
constexpr std::size_t MaxLayoutFileSize = 1024 * 1024;

// The report layout of the calendar in the user data folder ("data/trendData.dfm", the folder's
// name in whatever case it has on disk).
std::string ReportLayoutFile(const std::string& userDataFolder);

// Reads the layout file (the text form of a form description) into a new form. Answers true with
// report set to the form's last TAlReport; false without one, for a missing file (silently) or
// after one error box naming the file, the line and the fault.
bool LoadReportLayout(const std::string& fileName, TAlReport*& report, std::unique_ptr<TForm>& form);

// The first TAlField of the report's form called name (without regard to case), or nullptr.
TAlField* ReportAlField(TAlReport& report, const std::string& name);

// Appends value to the values of ReportAlField(report, name); nothing happens without that field.
void FindReportAlField(TAlReport& report, const std::string& name, const std::string& value);
