#pragma once

class TKeyWordWindow;

// Hides a window's keyword popup when the program loses the focus, through the application's
// deactivation event, from Attach to Detach or its own end.
class TPopupDeactivation {
public:
    explicit TPopupDeactivation(TKeyWordWindow*& popup) : popup_(popup) {}
    ~TPopupDeactivation() { Detach(); }
    TPopupDeactivation(const TPopupDeactivation&) = delete;
    TPopupDeactivation& operator=(const TPopupDeactivation&) = delete;

    void Attach();
    // Clears the application's event when this set it.
    void Detach();

private:
    TKeyWordWindow*& popup_;
    bool attached_ = false;
};
