#pragma once
// A top-level window. Closing it (by the person or by close()) hides and destroys it and tells the
// application, which may then end (see NSApplication).

#include "GObjectPtr.h"
#include "NSGeometry.h"
#include "NSObject.h"
#include "NSView.h"
#include "NSViewController.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

enum NSWindowStyleMask : unsigned {
    NSWindowStyleMaskBorderless = 0,
    NSWindowStyleMaskTitled = 1U << 0,
    NSWindowStyleMaskClosable = 1U << 1,
    NSWindowStyleMaskMiniaturizable = 1U << 2,
    NSWindowStyleMaskResizable = 1U << 3,
};

class NSWindow : public NSObject {
public:
    NSWindow(CGRect contentRect, unsigned styleMask);
    ~NSWindow() override;

    std::string title() const;
    void setTitle(const std::string& title);

    std::shared_ptr<NSView> contentView() const { return contentView_; }
    void setContentView(const std::shared_ptr<NSView>& view);
    std::shared_ptr<NSViewController> contentViewController() const { return contentViewController_; }
    // Loads the controller's view straight into the window: the view is the window's content
    // before the controller's viewDidLoad runs.
    void setContentViewController(const std::shared_ptr<NSViewController>& controller);

    // Shows the window in front; the content controllers are told before and after it appears.
    void makeKeyAndOrderFront();
    void close();
    bool isVisible() const;
    bool isActive() const;
    bool isClosed() const { return closed_; }

    GtkWindow* gtkWindow() const { return GTK_WINDOW(window_.get()); }

private:
    static void onDestroy(GtkWidget* widget, gpointer self);
    static void onActiveChanged(GObject* object, GParamSpec* property, gpointer self);

    ku::GObjectPtr<GtkWidget> window_;
    std::shared_ptr<NSView> contentView_;
    std::shared_ptr<NSViewController> contentViewController_;
    bool closed_ = false;
};
