#pragma once

#include "contract.h"

class CView;
class CViewKey;

// Makes the logical views by view key.
class CViewFactory : public CContract {
public:
    // A new view for the key's code (502: CAppointmentView, 504 to 508: the text views and
    // CQAnsView), owned by the caller until its Close; null for a code without a view.
    // CRequire "Invalide view key" for a null key; a 502 key with an invalid date raises the
    // view's "Invalide date".
    virtual CView* CreateView(const CViewKey* key);
};
