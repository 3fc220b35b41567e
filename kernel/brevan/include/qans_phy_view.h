#pragma once

#include <string>

#include "phy_view.h"

// One question or answer of a day trend, read by the trend's numTrendID.
class QAnsPhyView : public CPhyView {
public:
    QAnsPhyView() = default;

    // Nothing: the view reads by Query.
    void Open() override {}
    // Reads the chosen column of the row numTrendID = trendId into the text; a failure, also no
    // such row, is printed and leaves the text as it was.
    void Execute(int code) override;
    // Question questionNo or answer answerNo (1 to 3; an answer number wins) of trend trendId.
    // With neither, the column of the previous query is read again. Answers the text, at most
    // 299 characters, empty until a query succeeded.
    virtual const char* Query(int questionNo, int answerNo, int trendId);

protected:
    ~QAnsPhyView() override = default;

private:
    int questionNo_ = 0;
    int answerNo_ = 0;
    int trendId_ = 0;
    std::string column_;
    std::string text_;
};
