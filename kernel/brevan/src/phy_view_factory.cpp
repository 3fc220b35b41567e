/*
 * Maps a view key's code to a new storage view for the caller; any code without a case, such as
 * 503, gives null.
 */
#include "phy_view_factory.h"

#include "apmt_phy_view.h"
#include "qans_phy_view.h"
#include "text_table_views.h"
#include "view_keys.h"

CPhyView* CPhyViewFactory::CreateView(const CViewKey* key) {
    Require(key != nullptr, "Invalide view key");
    switch (key->GetKey()) {
    case ApmtViewKeyCode: {
        const char* firstName = nullptr;
        const char* lastName = nullptr;
        CDate date;
        // The appointment code is taken to mean the key is a CApmtViewKey; names left unset arrive
        // as null and are passed on as empty texts.
        static_cast<const CApmtViewKey*>(key)->GetParams(firstName, lastName, date);
        return new CApmtPhyView(firstName ? firstName : "", lastName ? lastName : "", date);
    }
    case ShortTrendViewKeyCode: return new CSTTrendView;
    case HourlyTrendViewKeyCode: return new HourlyTrendPhysicalView;
    case QAnsViewKeyCode: return new QAnsPhyView;
    case PlanetSignViewKeyCode: return new PlanetSignPhyView;
    case PlanetHouseViewKeyCode: return new PlanetHousePhyView;
    default: return nullptr;
    }
}
