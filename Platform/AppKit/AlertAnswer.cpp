/*
 * Lets a modal alert answer itself when the environment variable KU_ALERT_ANSWER names one of its
 * buttons, and, when KU_ALERT_RECORD names a file, appends one JSON line describing what the alert
 * showed. armAlertAnswer must be called before the dialog is shown: it connects a one-shot
 * "map-event" handler. On the first showing, that handler disconnects itself and queues a
 * low-priority idle callback holding its own reference to the dialog. The callback finds the
 * buttons by probing response ids upward from 1000, writes the record, and then emits the chosen
 * response as a click would.
 */
#include "AlertAnswer.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ku {
namespace {

struct Button {
    std::string label;
    int response;
};

// The alert's buttons answer 1000, 1001, ... in the order they were added.
std::vector<Button> buttonsOf(GtkDialog* dialog) {
    std::vector<Button> buttons;
    // Probing stops at the first id that has no button, so the ids must be consecutive from 1000.
    // For example, three buttons hold 1000, 1001 and 1002, and 1003 ends the loop.
    for (int response = 1000;; ++response) {
        GtkWidget* widget = gtk_dialog_get_widget_for_response(dialog, response);
        if (widget == nullptr || !GTK_IS_BUTTON(widget)) {
            break;
        }
        const char* label = gtk_button_get_label(GTK_BUTTON(widget));
        // Building a std::string from a null pointer is undefined, so a button without a label is
        // kept as an empty string.
        buttons.push_back(Button{label != nullptr ? label : "", response});
    }
    return buttons;
}

// Maps the GTK type back to the NSAlert style names; any other type, such as a question, is
// written as "other".
std::string styleName(GtkMessageType type) {
    switch (type) {
    case GTK_MESSAGE_WARNING:
        return "warning";
    case GTK_MESSAGE_ERROR:
        return "critical";
    case GTK_MESSAGE_INFO:
        return "informational";
    default:
        return "other";
    }
}

std::string stringProperty(GObject* object, const char* name) {
    gchar* value = nullptr;
    // g_object_get hands back a newly allocated copy of a string property, so it is copied into a
    // std::string and then freed.
    g_object_get(object, name, &value, nullptr);
    std::string text = value != nullptr ? value : "";
    g_free(value);
    return text;
}

// What the person saw, taken from the dialog as shown.
void record(GtkDialog* dialog, const std::vector<Button>& buttons, const std::string& answer) {
    const char* path = std::getenv("KU_ALERT_RECORD");
    // Only a message dialog has the "message-type", "text" and "secondary-text" properties read
    // below.
    if (path == nullptr || path[0] == '\0' || !GTK_IS_MESSAGE_DIALOG(dialog)) {
        return;
    }
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(G_OBJECT(dialog), "message-type", &type, nullptr);
    rapidjson::StringBuffer line;
    rapidjson::Writer<rapidjson::StringBuffer> writer(line);
    writer.StartObject();
    writer.Key("style");
    writer.String(styleName(type).c_str());
    writer.Key("messageText");
    writer.String(stringProperty(G_OBJECT(dialog), "text").c_str());
    writer.Key("informativeText");
    writer.String(stringProperty(G_OBJECT(dialog), "secondary-text").c_str());
    writer.Key("buttons");
    writer.StartArray();
    for (const auto& button : buttons) {
        writer.String(button.label.c_str());
    }
    writer.EndArray();
    writer.Key("answer");
    writer.String(answer.c_str());
    writer.EndObject();
    // Opens in append mode ("a"), with close-on-exec ("e"), so each alert adds one line. The
    // unique_ptr closes the file on every path.
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path, "ae"), &std::fclose);
    if (file) {
        std::fprintf(file.get(), "%s\n", line.GetString());
    } else {
        g_warning("KU_ALERT_RECORD: cannot append to %s", path);
    }
}

gboolean answerWhenShown(gpointer data) {
    auto* dialog = GTK_DIALOG(data);
    const char* answer = std::getenv("KU_ALERT_ANSWER");
    const auto buttons = buttonsOf(dialog);
    for (const auto& button : buttons) {
        // The match is exact and case-sensitive; when two buttons share a label, the first one
        // wins.
        if (answer != nullptr && button.label == answer) {
            record(dialog, buttons, button.label);
            // Emitting the response makes gtk_dialog_run return this id.
            gtk_dialog_response(dialog, button.response);
            return G_SOURCE_REMOVE;
        }
    }
    // With no matching button the dialog stays up, and the callback still runs only once.
    g_warning("KU_ALERT_ANSWER=%s names no button of the alert; it waits for a person", answer);
    return G_SOURCE_REMOVE;
}

// Tells our own "map-event" handler apart, so it can take itself off after the first showing.
char answerMarker;

gboolean onShown(GtkWidget* widget, GdkEvent*, gpointer) {
    // Removes every handler connected with &answerMarker as its data, so showing the dialog again
    // does not queue a second answer.
    g_signal_handlers_disconnect_by_data(widget, &answerMarker);
    // Pressed from the loop, after the dialog has been drawn: the answer comes as a click would.
    g_idle_add_full(G_PRIORITY_LOW, &answerWhenShown, g_object_ref(widget), &g_object_unref);
    // FALSE lets any other "map-event" handlers still run.
    return FALSE;
}

} // namespace

void armAlertAnswer(GtkDialog* dialog) {
    const char* answer = std::getenv("KU_ALERT_ANSWER");
    if (answer == nullptr || answer[0] == '\0') {
        return;
    }
    g_signal_connect(dialog, "map-event", G_CALLBACK(&onShown), &answerMarker);
}

} // namespace ku
