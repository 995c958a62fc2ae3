#pragma once
// A view: a GTK widget in a view hierarchy. A view's subviews are laid out at their natural size
// in its top-left corner, unless layout constraints pin their edges to the view's edges.

#include "GObjectPtr.h"
#include "NSGeometry.h"
#include "NSObject.h"

#include <gtk/gtk.h>

#include <memory>
#include <vector>

class NSWindow;
class NSView;

enum class NSLayoutAttribute { top, bottom, left, right };

// One edge of a view, to make constraints with.
class NSLayoutAnchor {
public:
    NSLayoutAnchor(std::weak_ptr<NSView> view, NSLayoutAttribute attribute)
        : view_(std::move(view)), attribute_(attribute) {}
    // The constraint "this edge equals that edge", inactive until activated.
    class NSLayoutConstraint constraintEqualToAnchor(const NSLayoutAnchor& other) const;
    const std::weak_ptr<NSView>& view() const { return view_; }
    NSLayoutAttribute attribute() const { return attribute_; }

private:
    std::weak_ptr<NSView> view_;
    NSLayoutAttribute attribute_;
};

class NSView : public NSObject {
public:
    explicit NSView(CGRect frame);
    ~NSView() override;

    // The window the view is shown in: the window of the root of its hierarchy, if any.
    std::shared_ptr<NSWindow> window() const;
    std::shared_ptr<NSView> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<NSView>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<NSView>& view);

    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
        translatesAutoresizingMask_ = translates;
    }

    NSLayoutAnchor topAnchor() { return NSLayoutAnchor(self<NSView>(), NSLayoutAttribute::top); }
    NSLayoutAnchor bottomAnchor() { return NSLayoutAnchor(self<NSView>(), NSLayoutAttribute::bottom); }
    NSLayoutAnchor leftAnchor() { return NSLayoutAnchor(self<NSView>(), NSLayoutAttribute::left); }
    NSLayoutAnchor rightAnchor() { return NSLayoutAnchor(self<NSView>(), NSLayoutAttribute::right); }

    GtkWidget* widget() const { return widget_.get(); }

protected:
    // For views whose widget is made by a subclass (the web view).
    NSView(CGRect frame, GtkWidget* widget);

private:
    friend class NSWindow;
    friend class NSLayoutConstraint;
    void pinEdge(NSLayoutAttribute edge);
    void setRootWindow(std::weak_ptr<NSWindow> window) { window_ = std::move(window); }

    ku::GObjectPtr<GtkWidget> widget_;
    // Subviews are packed here; the view's own widget when it is a container.
    GtkWidget* container_ = nullptr;
    std::weak_ptr<NSView> superview_;
    std::weak_ptr<NSWindow> window_;
    std::vector<std::shared_ptr<NSView>> subviews_;
    bool translatesAutoresizingMask_ = true;
    bool pinned_[4] = {false, false, false, false};
};
