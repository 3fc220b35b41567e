#pragma once

#include "contract.h"

class CPhyView;
class CViewKey;

// Makes the storage views by view key.
class CPhyViewFactory : public CContract {
public:
    // A new view for the key's code, owned by the caller until its Close; null for a code
    // without a view. CRequire "Invalide view key" for a null key.
    virtual CPhyView* CreateView(const CViewKey* key);
};
