// The host check: is a visible top-level window with a given caption open?
#pragma once

#include "WindowList.h"

#include <memory>
#include <string>

class cWindows {
public:
    cWindows();                                    // the desktop's windows
    explicit cWindows(const WindowList &windows);  // a given list (tests)

    // True when a visible top-level window has exactly the caption `sApp`: compared
    // character for character, case-sensitive, without trimming.
    bool CorreApp(const std::string &sApp) const;

private:
    // The caption of a window, empty when it has none.
    std::string TituloVentana(const TopLevelWindow &hWnd) const;

    std::unique_ptr<WindowList> own_;
    const WindowList &windows_;
};
