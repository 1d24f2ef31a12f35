// The host check: is a visible top-level window with a given caption open?
#include "cWindows.h"

cWindows::cWindows() : own_(std::make_unique<X11WindowList>()), windows_(*own_) {}

cWindows::cWindows(const WindowList &windows) : windows_(windows) {}

bool cWindows::CorreApp(const std::string &sApp) const
{
    for (const TopLevelWindow &w : windows_.topLevelWindows()) {
        if (!w.visible) continue;
        const std::string titulo = TituloVentana(w);
        if (titulo.empty()) continue;
        if (titulo == sApp) return true;
    }
    return false;
}

std::string cWindows::TituloVentana(const TopLevelWindow &hWnd) const
{
    return hWnd.caption;
}
