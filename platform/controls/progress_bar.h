#pragma once

#include "controls.h"

class QProgressBar;

// A bar that shows how far a piece of work has got, from Min to Max.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);

    int Min() const;
    void SetMin(int min);
    int Max() const;
    void SetMax(int max);
    // Kept between Min and Max.
    int Position() const;
    void SetPosition(int position);
    // One continuous bar rather than blocks.
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth);

private:
    QProgressBar* Bar() const;

    bool smooth_ = false;
};
