#pragma once
// A view controller and its life cycle. The view is made on first use (loadView, then
// viewDidLoad). A window's content view controller has its view placed in the window before
// viewDidLoad runs (see NSWindow), so a controller can reach its window there; any other view is
// in no window while it loads. viewWillAppear and viewDidAppear run around the showing of the
// window that holds the view, for the controller and its children.

#include "NSBundle.h"
#include "NSCoder.h"
#include "NSObject.h"
#include "NSView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSViewController : public NSObject {
public:
    NSViewController(std::optional<std::string> nibNameOrNil, std::shared_ptr<NSBundle> nibBundleOrNil);
    explicit NSViewController(const NSCoder& coder);

    std::shared_ptr<NSView> view();
    void setView(std::shared_ptr<NSView> view) { view_ = std::move(view); }
    bool isViewLoaded() const { return view_ != nullptr; }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}

    virtual std::shared_ptr<NSObject> representedObject() const { return representedObject_; }
    virtual void setRepresentedObject(std::shared_ptr<NSObject> object) {
        representedObject_ = std::move(object);
    }

    void addChildViewController(const std::shared_ptr<NSViewController>& child);
    const std::vector<std::shared_ptr<NSViewController>>& childViewControllers() const { return children_; }
    std::shared_ptr<NSViewController> parentViewController() const { return parent_.lock(); }

    const std::optional<std::string>& nibName() const { return nibName_; }

private:
    friend class NSWindow;
    // For a window's content: loadView, place the view with the given step, then viewDidLoad.
    template <class Place> void loadViewPlacing(Place&& place) {
        if (!view_) {
            loadView();
            place(view_);
            viewDidLoad();
        }
    }
    void appearanceWillBegin();
    void appearanceDidEnd();

    std::optional<std::string> nibName_;
    std::shared_ptr<NSBundle> nibBundle_;
    std::shared_ptr<NSView> view_;
    std::shared_ptr<NSObject> representedObject_;
    std::vector<std::shared_ptr<NSViewController>> children_;
    std::weak_ptr<NSViewController> parent_;
};
