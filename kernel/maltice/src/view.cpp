/*
 * Shared behaviour of the logical views: each call forwards to the storage view while one is held,
 * and does nothing or answers null once it is gone.
 */
#include "view.h"

#include <cstdio>

#include "brevan.h"
#include "exceptions.h"
#include "phy_view.h"
#include "phy_view_factory.h"

CView::~CView() {
    CloseStorage();
}

void CView::SetLang(int language) {
    if (storage_)
        storage_->SetLang(language);
}

void CView::Open() {
    if (storage_)
        storage_->Open();
}

const char* CView::GetText(int n) {
    try {
        return storage_ ? storage_->GetText(n) : nullptr;
    } catch (const CException&) {
        PrintCatch();
        return nullptr;
    }
}

// The destructor closes the storage view, so neither the view nor its storage may be used after
// Close.
void CView::Close() {
    delete this;
}

void CView::CreateStorage(const CViewKey& key) {
    storage_ = GetPhyFactory()->CreateView(&key);
}

void CView::CloseStorage() {
    if (!storage_)
        return;
    CPhyView* storage = storage_;
    // Cleared before Close, so a later CloseStorage, such as the destructor's after
    // CQAnsView::Query, does nothing.
    storage_ = nullptr;
    storage->Close();
}

void CView::PrintCatch() {
    std::printf("Catch");
    std::fflush(stdout);
}
