#pragma once

#include "view.h"
#include "view_keys.h"

// A view of one text table, over the storage view of the same key code.
template <int Code> class CTextView final : public CView {
public:
    CTextView() { CreateStorage(CCodeViewKey<Code>()); }

protected:
    ~CTextView() override = default;
};

using CShortTrendView = CTextView<ShortTrendViewKeyCode>;
using CHourlyTrendView = CTextView<HourlyTrendViewKeyCode>;
using CPlanetSignView = CTextView<PlanetSignViewKeyCode>;
using CPlanetHouseView = CTextView<PlanetHouseViewKeyCode>;
