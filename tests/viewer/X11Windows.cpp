/*
 * Lists, focuses, types into and closes top-level X windows through Xlib, choosing windows by
 * their title. Each public call queries the root window's children anew, keeping only those that
 * are viewable, so nothing about windows is cached between calls. Every title comes from titleOf,
 * which reads _NET_WM_NAME and falls back to the older window name. Connection holds the one
 * display opened in the constructor and closes it when the object goes. The error handler
 * installed there turns Xlib errors about a vanished window into failed calls instead of an exit.
 */
#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

// Keeps Xlib's Display type out of the header. A failed XOpenDisplay leaves display null; the
// X11Windows constructor checks that and throws, and the destructor then skips XCloseDisplay.
struct X11Windows::Connection {
    explicit Connection(const std::string& name) : display(XOpenDisplay(name.c_str())) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    Display* display;
};

namespace {

// Prefers the UTF-8 _NET_WM_NAME property and falls back to WM_NAME through XFetchName; a window
// with neither gives an empty title.
std::string titleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in 32-bit units, so at most 1024 × 4 = 4096 bytes of the title are
    // read.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// A window may close between listing it and asking about it; Xlib's default handler would then
// end the whole test program. The asking calls answer failure instead.
int ignoreVanishedWindows(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// IsViewable needs the window and all its ancestors mapped. A window that is already gone makes
// XGetWindowAttributes fail, which gives false here.
bool isMapped(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

} // namespace

X11Windows::X11Windows(const std::string& display) : connection_(std::make_unique<Connection>(display)) {
    if (connection_->display == nullptr) {
        throw std::runtime_error("cannot open X display " + display);
    }
    // Xlib's error handler belongs to the whole process, not to this display, so it stays
    // installed after this object is destroyed.
    XSetErrorHandler(ignoreVanishedWindows);
}

X11Windows::~X11Windows() = default;

std::vector<std::string> X11Windows::titles() {
    Display* display = connection_->display;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<std::string> titles;
    // XQueryTree gives the root's direct children in stacking order, bottommost first, so titles
    // come in that order.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return titles;
    }
    for (unsigned int i = 0; i < count; ++i) {
        if (isMapped(display, children[i])) {
            titles.push_back(titleOf(display, children[i]));
        }
    }
    XFree(children);
    return titles;
}

std::optional<unsigned long> X11Windows::find(const std::string& title) {
    Display* display = connection_->display;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<unsigned long> found;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return found;
    }
    // The loop stops at the first viewable window whose title matches, which is the lowest of
    // same-titled windows in the stacking order.
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (isMapped(display, children[i]) && titleOf(display, children[i]) == title) {
            found = children[i];
        }
    }
    XFree(children);
    return found;
}

bool X11Windows::pressKey(const std::string& title, const std::string& keyName) {
    const auto window = find(title);
    const KeySym symbol = XStringToKeysym(keyName.c_str());
    if (!window || symbol == NoSymbol) {
        return false;
    }
    Display* display = connection_->display;
    // Focus is set first so that the faked key event reaches this window and not whichever one
    // held the keyboard before.
    XSetInputFocus(display, *window, RevertToParent, CurrentTime);
    const KeyCode key = XKeysymToKeycode(display, symbol);
    // A press followed by a release; CurrentTime as the delay means neither is held back.
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    // XSync flushes the requests and waits for the server to handle them, so the key has been
    // delivered when true is returned.
    XSync(display, False);
    return true;
}

bool X11Windows::close(const std::string& title) {
    const auto window = find(title);
    if (!window) {
        return false;
    }
    Display* display = connection_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = *window;
    // The WM_PROTOCOLS / WM_DELETE_WINDOW pair with format 32 is the message a window manager's
    // close button sends. The application decides whether to close, and true only means the
    // message was sent.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, *window, False, NoEventMask, &event);
    XSync(display, False);
    return true;
}
