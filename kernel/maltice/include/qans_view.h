#pragma once

#include <string>

#include "view.h"

// One question or answer of a day trend; serves one query, after which its storage view is closed.
class CQAnsView : public CView {
public:
    CQAnsView();

    using CView::GetText;

    // Query.
    void Open() override { Query(); }
    // Question n (isQuestion) or answer n, 1 to 3, of the day trend trendId. After the first query
    // the view answers that query's text unchanged. Valid while the view lives; exceptions of the
    // storage query pass on.
    virtual const char* GetText(int n, int trendId, bool isQuestion);
    // Copies the storage view's text for the stored question or answer, then closes the storage view.
    virtual void Query();

protected:
    ~CQAnsView() override = default;

private:
    int questionNo_ = 0;
    int answerNo_ = 0;
    int trendId_ = 0;
    std::string text_;
};
