#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "forms.h"

// The main window's child windows; each exists at most once.
enum TChildWindowKind { cwWheel, cwInterpretation, cwPlanetPos, cwHouseCusp, cwAspects, cwSymbols, cwNames };

// Creates a child window of one kind with the given owner; the window's own unit installs it.
using TChildWindowFactory = std::function<TForm*(TComponent* owner)>;
void SetChildWindowFactory(TChildWindowKind kind, TChildWindowFactory factory);
const TChildWindowFactory& ChildWindowFactory(TChildWindowKind kind);

// Observes the one child window of a kind. The window may close and free itself at any time:
// from the moment it starts to go, the slot answers nullptr.
class TWindowSlot {
public:
    explicit TWindowSlot(TChildWindowKind kind) : kind_(kind) {}

    TChildWindowKind Kind() const { return kind_; }
    TForm* Form() const { return widget_ && form_->EventsAllowed() ? form_ : nullptr; }
    explicit operator bool() const { return Form() != nullptr; }
    // The window as one of the interfaces of hub_links.h; nullptr when it lacks it or is gone.
    template <class Link> Link* As() const { return dynamic_cast<Link*>(Form()); }

    void Set(TForm* form) {
        form_ = form;
        widget_ = form ? form->Widget() : nullptr;
    }

private:
    TChildWindowKind kind_;
    TForm* form_ = nullptr;
    QPointer<QWidget> widget_;
};
