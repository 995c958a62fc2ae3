/*
 * Makes a controller's view on first access and passes appearance calls down the tree of child
 * controllers.
 */
#include "NSViewController.h"

NSViewController::NSViewController(std::optional<std::string> nibNameOrNil,
                                   std::shared_ptr<NSBundle> nibBundleOrNil)
    : nibName_(std::move(nibNameOrNil)), nibBundle_(std::move(nibBundleOrNil)) {}

// The coder is ignored, so no nib name or bundle is set.
NSViewController::NSViewController(const NSCoder& coder) {
    (void)coder;
}

std::shared_ptr<NSView> NSViewController::view() {
    // If loadView leaves view_ null, every later call runs loadView and viewDidLoad again.
    if (!view_) {
        loadView();
        viewDidLoad();
    }
    return view_;
}

void NSViewController::loadView() {
    view_ = std::make_shared<NSView>(CGRect::zero());
}

void NSViewController::addChildViewController(const std::shared_ptr<NSViewController>& child) {
    // Adding again to the same parent is ignored; a child is not taken out of an earlier parent's
    // list.
    if (!child || child->parent_.lock().get() == this) {
        return;
    }
    child->parent_ = self<NSViewController>();
    children_.push_back(child);
}

void NSViewController::appearanceWillBegin() {
    viewWillAppear();
    for (const auto& child : children_) {
        // A child whose view is not loaded gets no appearance calls, and neither do its own
        // children.
        if (child->isViewLoaded()) {
            child->appearanceWillBegin();
        }
    }
}

void NSViewController::appearanceDidEnd() {
    viewDidAppear();
    for (const auto& child : children_) {
        if (child->isViewLoaded()) {
            child->appearanceDidEnd();
        }
    }
}
