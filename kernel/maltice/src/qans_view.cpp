/*
 * GetText records which question or answer of which trend to ask, then Query copies the storage
 * view's text and closes it; later calls find no storage and answer the first text.
 */
#include "qans_view.h"

#include "qans_phy_view.h"
#include "view_keys.h"

CQAnsView::CQAnsView() {
    CreateStorage(CQAnsViewKey());
}

const char* CQAnsView::GetText(int n, int trendId, bool isQuestion) {
    // Exactly one of the two numbers carries n: with n 2 and isQuestion false, the question is 0
    // and the answer 2.
    questionNo_ = isQuestion ? n : 0;
    answerNo_ = isQuestion ? 0 : n;
    trendId_ = trendId;
    Query();
    return text_.c_str();
}

void CQAnsView::Query() {
    if (!Storage())
        return;
    text_ = static_cast<QAnsPhyView*>(Storage())->Query(questionNo_, answerNo_, trendId_);
    CloseStorage();
}
