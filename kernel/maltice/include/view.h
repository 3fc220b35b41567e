#pragma once

#include "contract.h"

class CPhyView;
class CViewKey;

// A logical view: forwards to the storage view that Brevan's factory made for it and shields the
// kernel from some storage failures. Used in the order set language, open, read, Close.
class CView : public CContract {
public:
    // Passes the language (2 Danish, any other English) to the storage view; it decides the table
    // when the storage view runs its query.
    virtual void SetLang(int language);
    // Opens the storage view; its exceptions ("Can't make connection") pass on.
    virtual void Open();
    // Text number n (from 0), held by the storage view until its next text or its close; null for
    // no text. A contract failure of the storage view prints "Catch" and answers null.
    virtual const char* GetText(int n);
    // Closes the storage view and deletes this view.
    virtual void Close();

protected:
    CView() = default;
    ~CView() override;

    // Lets Brevan's factory make the storage view for key.
    void CreateStorage(const CViewKey& key);
    // The storage view, null when none was made or it is closed.
    CPhyView* Storage() const { return storage_; }
    // Closes the storage view, if any, and forgets it.
    void CloseStorage();
    // What a caught contract failure prints.
    static void PrintCatch();

private:
    CPhyView* storage_ = nullptr;
};
