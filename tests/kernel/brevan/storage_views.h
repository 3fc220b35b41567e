#pragma once

#include <memory>

#include "brevan.h"
#include "phy_view.h"
#include "phy_view_factory.h"
#include "view_keys.h"

// A key of any code, also codes that no key class carries.
class AnyCodeKey : public CViewKey {
public:
    explicit AnyCodeKey(int code) : CViewKey(code) {}
};

// A storage view that is closed (and so deleted) when the handle goes.
struct CloseView {
    void operator()(CPhyView* view) const { view->Close(); }
};
template <class View = CPhyView>
using ViewHandle = std::unique_ptr<View, CloseView>;

// The view that Brevan's factory makes for key, as View.
template <class View = CPhyView>
ViewHandle<View> MakeView(const CViewKey& key) {
    return ViewHandle<View>(static_cast<View*>(GetPhyFactory()->CreateView(&key)));
}
