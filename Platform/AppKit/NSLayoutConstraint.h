#pragma once
// Layout constraints, as far as a view filling its superview needs them: an edge of a view equal
// to the same edge of its superview, with no constant. Other constraints are refused with a
// warning when activated.

#include "NSView.h"

#include <vector>

class NSLayoutConstraint {
public:
    NSLayoutConstraint(NSLayoutAnchor first, NSLayoutAnchor second)
        : first_(std::move(first)), second_(std::move(second)) {}
    static void activateConstraints(const std::vector<NSLayoutConstraint>& constraints);
    void setActive(bool active);
    bool isActive() const { return active_; }

private:
    NSLayoutAnchor first_;
    NSLayoutAnchor second_;
    bool active_ = false;
};
