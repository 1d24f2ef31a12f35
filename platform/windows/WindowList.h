// The desktop's top-level windows, as the host check sees them.
#pragma once

#include <string>
#include <vector>

struct TopLevelWindow {
    bool visible = false;
    std::string caption;   // UTF-8; empty when the window has none
};

// Lists the top-level windows of the desktop; tests hand the host check a fixed list.
class WindowList {
public:
    virtual ~WindowList() = default;
    virtual std::vector<TopLevelWindow> topLevelWindows() const = 0;
};

// The top-level windows of an X11 display: the window manager's client list
// (_NET_CLIENT_LIST) when it keeps one, otherwise the root window's children. A window is
// visible when it is viewable or minimised (as a minimised window still counts as shown);
// its caption is _NET_WM_NAME, or WM_NAME without it. Without a display the list is empty.
class X11WindowList : public WindowList {
public:
    // `display` as in $DISPLAY; empty means $DISPLAY itself.
    explicit X11WindowList(std::string display = {}) : display_(std::move(display)) {}
    std::vector<TopLevelWindow> topLevelWindows() const override;

private:
    std::string display_;
};
