/*
 * Maps a view key's code to the view class that serves it. Only an appointment key carries
 * parameters; the names and date are unpacked from it before the view is built, and the other
 * views take none.
 */
#include "view_factory.h"

#include "appointment_view.h"
#include "qans_view.h"
#include "text_views.h"
#include "view_keys.h"

CView* CViewFactory::CreateView(const CViewKey* key) {
    Require(key != nullptr, "Invalide view key");
    switch (key->GetKey()) {
    case ApmtViewKeyCode: {
        const char* firstName = nullptr;
        const char* lastName = nullptr;
        CDate date;
        // The cast relies on a key with ApmtViewKeyCode being a CApmtViewKey.
        static_cast<const CApmtViewKey*>(key)->GetParams(firstName, lastName, date);
        return new CAppointmentView(firstName, lastName, date);
    }
    case ShortTrendViewKeyCode:
        return new CShortTrendView;
    case HourlyTrendViewKeyCode:
        return new CHourlyTrendView;
    case QAnsViewKeyCode:
        return new CQAnsView;
    case PlanetSignViewKeyCode:
        return new CPlanetSignView;
    case PlanetHouseViewKeyCode:
        return new CPlanetHouseView;
    default:
        // An unknown code is answered with null and does not raise.
        return nullptr;
    }
}
