/*
 * Prints chosen book texts as one document. It resets any page range left by an earlier job, lends
 * the caller's status sink to the printer until return, opens the document through DocumentScope,
 * then fetches each choice's chapter from Tables and prints it titled. Cancel is polled between
 * texts.
 */
#include "kiv_printer.h"
#include "document_scope.h"

#include "kiv_data.h"
#include "kiv_setup.h"
#include "memory_stream.h"
#include "printer.h"

namespace {

constexpr std::size_t BookKeyLength = 9;

} // namespace

bool TKivPrinter::PrintBookTexts(std::span<const TBookChoice> chosen, const TStatusSink& status, const bool& Cancel) {
    if (!CheckReady())
        return false;
    // The range of an earlier job (a test print, an interpretation's pages) would hide texts.
    FromPage = 1;
    ToPage = 9999;
    FooterText = settings_.FooterText;
    struct StatusScope {
        TKivPrinter& p;
        TStatusSink saved;
        ~StatusScope() { p.statusSink_ = std::move(saved); }
    } statusScope{*this, std::exchange(statusSink_, status)};
    printer_.SetTitle(DocumentTitle);
    const DocumentScope document(*this, &Cancel);
    PageMetrics();
    SetPage(1);
    for (const TBookChoice& choice : chosen) {
        if (IsCancelled(Cancel))
            break;
        if (choice.Key.size() < BookKeyLength || !Tables)
            continue;
        const std::string_view key = choice.Key;
        std::string attitude;
        TMemoryStream text;
        // The key is cut into two-character fields at offsets 0, 2, 5 and 7, and offset 4 is
        // skipped. That is why a key shorter than nine characters is passed over above.
        Tables->GetChapter(nullptr, std::string(key.substr(0, 2)), std::string(key.substr(2, 2)),
                           std::string(key.substr(5, 2)), std::string(key.substr(7, 2)), attitude, text);
        if (text.Size() > 0)
            PrintTitledText(choice.Title, attitude, text.View());
    }
    if (!PagePending)
        PrintHeaderFooter();
    return true;
}
