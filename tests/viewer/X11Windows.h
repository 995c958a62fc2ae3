#pragma once
// The top-level windows on an X display, seen and handled the way a person at the display would:
// read their titles, type into one, close one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class X11Windows {
public:
    explicit X11Windows(const std::string& display);
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;
    ~X11Windows();

    // Titles of the mapped top-level windows.
    std::vector<std::string> titles();
    // Gives the window of that title the keyboard and presses a key in it ("Return", "Tab"), with
    // the X test extension: the application sees a real key press.
    bool pressKey(const std::string& title, const std::string& key);
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    bool close(const std::string& title);

private:
    std::optional<unsigned long> find(const std::string& title);
    struct Connection;
    std::unique_ptr<Connection> connection_;
};
