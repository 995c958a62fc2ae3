/*
 * Wraps a top-level GtkWindow: the style mask sets resizing, closing and decoration, and the
 * content view fills the window. makeKeyAndOrderFront brackets the showing with the content
 * controller's appearance calls. The GTK destroy signal marks the window closed and tells
 * NSApplication, which also hears of changes in active state.
 */
#include "NSWindow.h"

#include "NSApplication.h"

NSWindow::NSWindow(CGRect contentRect, unsigned styleMask)
    : window_(ku::GObjectPtr<GtkWidget>::retain(gtk_window_new(GTK_WINDOW_TOPLEVEL))) {
    GtkWindow* window = gtkWindow();
    gtk_window_set_default_size(window, static_cast<int>(contentRect.size.width),
                                static_cast<int>(contentRect.size.height));
    gtk_window_set_resizable(window, (styleMask & NSWindowStyleMaskResizable) != 0);
    gtk_window_set_deletable(window, (styleMask & NSWindowStyleMaskClosable) != 0);
    // Only the borderless mask, 0, removes the decorations; any other value, even Resizable alone,
    // keeps them.
    gtk_window_set_decorated(window, styleMask != NSWindowStyleMaskBorderless);
    // The handlers get this as a raw pointer, so they must be disconnected before the NSWindow is
    // freed, which the destructor does first.
    g_signal_connect(window_.get(), "destroy", G_CALLBACK(&NSWindow::onDestroy), this);
    g_signal_connect(window_.get(), "notify::is-active", G_CALLBACK(&NSWindow::onActiveChanged), this);
}

NSWindow::~NSWindow() {
    // Disconnecting first means destroying the window here neither sets closed_ nor calls
    // windowDidClose on an object being destroyed.
    g_signal_handlers_disconnect_by_data(window_.get(), this);
    if (!closed_) {
        gtk_widget_destroy(window_.get());
    }
}

std::string NSWindow::title() const {
    const char* title = gtk_window_get_title(gtkWindow());
    // GTK gives null for a window with no title; that becomes an empty string.
    return title != nullptr ? std::string(title) : std::string();
}

void NSWindow::setTitle(const std::string& title) {
    gtk_window_set_title(gtkWindow(), title.c_str());
}

void NSWindow::setContentView(const std::shared_ptr<NSView>& view) {
    if (contentView_) {
        // The old view's root window is cleared before removal, so its window() gives null
        // afterwards.
        contentView_->setRootWindow({});
        gtk_container_remove(GTK_CONTAINER(window_.get()), contentView_->widget());
    }
    contentView_ = view;
    if (view) {
        // Fill and expand on both axes let the content take the whole window, instead of the
        // top-left natural size NSView sets.
        gtk_widget_set_halign(view->widget(), GTK_ALIGN_FILL);
        gtk_widget_set_valign(view->widget(), GTK_ALIGN_FILL);
        gtk_widget_set_hexpand(view->widget(), TRUE);
        gtk_widget_set_vexpand(view->widget(), TRUE);
        gtk_container_add(GTK_CONTAINER(window_.get()), view->widget());
        view->setRootWindow(self<NSWindow>());
    }
}

void NSWindow::setContentViewController(const std::shared_ptr<NSViewController>& controller) {
    contentViewController_ = controller;
    if (!controller) {
        setContentView(nullptr);
        return;
    }
    // A view that is already loaded is placed directly, and viewDidLoad does not run again.
    if (controller->isViewLoaded()) {
        setContentView(controller->view());
        return;
    }
    // The step runs synchronously inside loadViewPlacing, between loadView and viewDidLoad, so
    // capturing this is enough.
    controller->loadViewPlacing([this](const std::shared_ptr<NSView>& view) { setContentView(view); });
}

void NSWindow::makeKeyAndOrderFront() {
    if (closed_) {
        return;
    }
    // This is worked out before showing, so the appearance calls come only when the window was
    // hidden; presenting a visible window again sends none.
    const bool appearing = !isVisible();
    if (appearing && contentViewController_) {
        contentViewController_->appearanceWillBegin();
    }
    gtk_widget_show_all(window_.get());
    gtk_window_present(gtkWindow());
    if (appearing && contentViewController_) {
        contentViewController_->appearanceDidEnd();
    }
}

void NSWindow::close() {
    if (!closed_) {
        gtk_widget_destroy(window_.get());
    }
}

bool NSWindow::isVisible() const {
    return !closed_ && gtk_widget_get_visible(window_.get());
}

bool NSWindow::isActive() const {
    return !closed_ && gtk_window_is_active(gtkWindow());
}

void NSWindow::onDestroy(GtkWidget*, gpointer self) {
    auto* window = static_cast<NSWindow*>(self);
    // closed_ is set before the application is told, so isVisible and isActive are already false
    // during windowDidClose.
    window->closed_ = true;
    NSApplication::sharedApplication().windowDidClose(*window);
}

void NSWindow::onActiveChanged(GObject*, GParamSpec*, gpointer) {
    NSApplication::sharedApplication().windowActivityChanged();
}
