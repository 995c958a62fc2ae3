/*
 * Wraps a GTK widget as a view. Container views are vertical GtkBoxes that take their subviews in
 * order, and the superview and subview links follow the GTK parent links. Constraints are
 * supported only as an edge equal to the same edge of the direct superview, which pinEdge turns
 * into GTK alignment, expand and packing flags.
 */
#include "NSView.h"

#include "NSLayoutConstraint.h"
#include "NSWindow.h"

namespace {

GtkWidget* newContainer() {
    // Spacing 0 stacks subviews flush, top to bottom.
    return gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
}

// The enum order top, bottom, left, right gives the indices 0 to 3 into pinned_.
int edgeIndex(NSLayoutAttribute edge) {
    return static_cast<int>(edge);
}

} // namespace

NSView::NSView(CGRect frame) : NSView(frame, newContainer()) {}

NSView::NSView(CGRect frame, GtkWidget* widget) : widget_(ku::GObjectPtr<GtkWidget>::retain(widget)) {
    // Only a GtkBox can hold subviews; any other widget leaves container_ null, and addSubview
    // then ignores the call.
    if (GTK_IS_BOX(widget)) {
        container_ = widget;
    }
    // A zero frame sets no size request and leaves the widget at its natural size; sizes are
    // truncated, so a width of 99.7 requests 99.
    if (frame.size.width > 0 || frame.size.height > 0) {
        gtk_widget_set_size_request(widget, static_cast<int>(frame.size.width),
                                    static_cast<int>(frame.size.height));
    }
    // Start alignment on both axes keeps the widget at its natural size in the top-left corner
    // until its edges are pinned.
    gtk_widget_set_halign(widget, GTK_ALIGN_START);
    gtk_widget_set_valign(widget, GTK_ALIGN_START);
}

NSView::~NSView() {
    // Removing the widget from its parent drops the parent's reference, while widget_ still holds
    // the one retained in the constructor.
    if (GtkWidget* parent = gtk_widget_get_parent(widget_.get())) {
        gtk_container_remove(GTK_CONTAINER(parent), widget_.get());
    }
}

std::shared_ptr<NSWindow> NSView::window() const {
    // The window is found by walking up to the root, since only the root's window_ is set by
    // NSWindow.
    if (auto parent = superview()) {
        return parent->window();
    }
    return window_.lock();
}

void NSView::addSubview(const std::shared_ptr<NSView>& view) {
    // Adding a view again to the same superview is ignored, as is a null view or a view without a
    // container.
    if (!view || container_ == nullptr || view->superview().get() == this) {
        return;
    }
    // The child refers to its parent weakly and the parent holds the child strongly, so the
    // hierarchy is owned from the top.
    view->superview_ = self<NSView>();
    subviews_.push_back(view);
    gtk_box_pack_start(GTK_BOX(container_), view->widget(), FALSE, FALSE, 0);
    gtk_widget_show(view->widget());
}

// Pinning both edges of one axis makes the view take the whole extent of its superview on it.
void NSView::pinEdge(NSLayoutAttribute edge) {
    pinned_[edgeIndex(edge)] = true;
    GtkWidget* widget = widget_.get();
    const bool top = pinned_[edgeIndex(NSLayoutAttribute::top)];
    const bool bottom = pinned_[edgeIndex(NSLayoutAttribute::bottom)];
    const bool left = pinned_[edgeIndex(NSLayoutAttribute::left)];
    const bool right = pinned_[edgeIndex(NSLayoutAttribute::right)];
    // Both top and bottom pinned gives FILL and vertical expand; only bottom gives END; only top,
    // or neither, gives START.
    gtk_widget_set_valign(widget, top && bottom ? GTK_ALIGN_FILL : bottom ? GTK_ALIGN_END : GTK_ALIGN_START);
    gtk_widget_set_vexpand(widget, top && bottom);
    gtk_widget_set_halign(widget, left && right ? GTK_ALIGN_FILL : right ? GTK_ALIGN_END : GTK_ALIGN_START);
    gtk_widget_set_hexpand(widget, left && right);
    // In a vertical box the extra height comes only from packing, so expand and fill are set when
    // both vertical edges are pinned; the horizontal axis needs only halign and hexpand.
    if (GtkWidget* parent = gtk_widget_get_parent(widget); parent != nullptr && GTK_IS_BOX(parent)) {
        gtk_box_set_child_packing(GTK_BOX(parent), widget, top && bottom, top && bottom, 0, GTK_PACK_START);
    }
}

NSLayoutConstraint NSLayoutAnchor::constraintEqualToAnchor(const NSLayoutAnchor& other) const {
    return NSLayoutConstraint(*this, other);
}

void NSLayoutConstraint::activateConstraints(const std::vector<NSLayoutConstraint>& constraints) {
    // Each constraint is copied, so setActive changes the copy and the caller's objects keep their
    // own active flag.
    for (auto constraint : constraints) {
        constraint.setActive(true);
    }
}

void NSLayoutConstraint::setActive(bool active) {
    // Deactivating, or activating an already active constraint, only sets the flag; an edge once
    // pinned stays pinned.
    if (!active || active_) {
        active_ = active;
        return;
    }
    const auto first = first_.view().lock();
    const auto second = second_.view().lock();
    const bool sameEdge = first_.attribute() == second_.attribute();
    // Either side may be the child: view.top = superview.top and superview.top = view.top both pin
    // the child's top edge.
    if (first && second && sameEdge && first->superview() == second) {
        first->pinEdge(first_.attribute());
        active_ = true;
    } else if (first && second && sameEdge && second->superview() == first) {
        second->pinEdge(second_.attribute());
        active_ = true;
    } else {
        // An unsupported constraint stays inactive.
        g_warning("NSLayoutConstraint: only an edge equal to the same edge of the superview is supported");
    }
}
