/*
 * Turns an NSAlert's text, style and buttons into a modal GTK message dialog and maps the dialog's
 * answer back to an NSModalResponse. Buttons get the response ids NSAlertFirstButtonReturn and up,
 * in order, which the self-answering code in AlertAnswer relies on.
 */
#include "NSAlert.h"

#include "AlertAnswer.h"
#include "GObjectPtr.h"
#include "NSApplication.h"

#include <gtk/gtk.h>

namespace {

GtkMessageType messageType(NSAlertStyle style) {
    switch (style) {
    case NSAlertStyleCritical:
        return GTK_MESSAGE_ERROR;
    case NSAlertStyleInformational:
        return GTK_MESSAGE_INFO;
    case NSAlertStyleWarning:
    default:
        return GTK_MESSAGE_WARNING;
    }
}

// The window the alert belongs in front of: the application's active window, else its first open one.
GtkWindow* ownerWindow() {
    GtkWindow* owner = nullptr;
    for (const auto& window : NSApplication::sharedApplication().windows()) {
        if (window->isActive()) {
            return window->gtkWindow();
        }
        if (owner == nullptr && window->isVisible()) {
            owner = window->gtkWindow();
        }
    }
    return owner;
}

} // namespace

NSModalResponse NSAlert::runModal() {
    std::vector<std::string> buttons = buttons_;
    // Works on a copy, so the default "OK" button never becomes part of buttons_.
    if (buttons.empty()) {
        buttons.emplace_back("OK");
    }
    // The "%s" format keeps a "%" in the message from being read as a conversion.
    GtkWidget* dialog = gtk_message_dialog_new(ownerWindow(), GTK_DIALOG_MODAL, messageType(alertStyle_),
                                               GTK_BUTTONS_NONE, "%s", messageText_.c_str());
    // Holding a reference keeps the object valid until the function returns, after
    // gtk_widget_destroy below.
    auto owned = ku::GObjectPtr<GtkWidget>::retain(dialog);
    if (!informativeText_.empty()) {
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", informativeText_.c_str());
    }
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), buttons[index].c_str(),
                              static_cast<int>(NSAlertFirstButtonReturn + static_cast<long>(index)));
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), static_cast<int>(NSAlertFirstButtonReturn));
    // Armed before gtk_dialog_run shows the dialog, because the answer is triggered by its first
    // "map-event".
    ku::armAlertAnswer(GTK_DIALOG(dialog));
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // Any id outside the button range, such as a negative one from closing the window, answers the
    // last button. For example, with two buttons a close returns 1001.
    if (response >= NSAlertFirstButtonReturn &&
        response < NSAlertFirstButtonReturn + static_cast<long>(buttons.size())) {
        return response;
    }
    return NSAlertFirstButtonReturn + static_cast<long>(buttons.size()) - 1;
}
