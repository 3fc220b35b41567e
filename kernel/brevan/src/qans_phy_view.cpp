/*
 * Answers one question or answer text of a day trend. Query records the question, answer and trend
 * id. Execute turns them into a column, reads that column of the trend's row from the language's
 * table, and keeps the text cut to a fixed number of characters. A failure is printed and leaves
 * the previous text in place.
 */
#include "qans_phy_view.h"

#include <sqlite3.h>
#include <string>

#include "database.h"
#include "utf8_text.h"

namespace {

constexpr std::size_t TextCapacity = 299;

const char* const QuestionColumns[] = {"txtQues1", "txtQues2", "txtQues3"};
const char* const AnswerColumns[] = {"txtAns1", "txtAns2", "txtAns3"};

} // namespace

const char* QAnsPhyView::Query(int questionNo, int answerNo, int trendId) {
    questionNo_ = questionNo;
    answerNo_ = answerNo;
    trendId_ = trendId;
    Execute(QueryCode);
    return text_.c_str();
}

void QAnsPhyView::Execute(int code) {
    // An answer number wins over a question number, and numbers outside 1 to 3 keep the column
    // chosen before. Both numbers are then cleared, so a later Execute reuses that column unless
    // it is told a new one.
    if (questionNo_ >= 1 && questionNo_ <= 3) column_ = QuestionColumns[questionNo_ - 1];
    if (answerNo_ >= 1 && answerNo_ <= 3) column_ = AnswerColumns[answerNo_ - 1];
    questionNo_ = 0;
    answerNo_ = 0;
    RequireConnection();
    if (code != QueryCode) return;
    try {
        const char* table = Language() == 2 ? "DayShortTremTrend_DK" : "DayShortTremTrend";
        Connection().RequireTable(table);
        CStatement query =
            Connection().Prepare("SELECT " + column_ + " FROM " + table + "  where numTrendID=?");
        query.Bind(trendId_);
        const std::string trend = "numTrendID=" + std::to_string(trendId_);
        // The database answers an empty result, not an error, when no row has the id.
        if (!query.Step()) throw CDatabaseError(SQLITE_NOTFOUND, "no day trend with " + trend);
        const std::optional<std::string> text = query.Text(column_);
        if (!text) throw CDatabaseError(SQLITE_MISMATCH, "no text in " + column_ + " of " + trend);
        text_ = CutToCharacters(*text, TextCapacity);
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
    }
}
