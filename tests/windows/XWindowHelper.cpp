// Shows one X11 window for the host-check tests. Prints "ready" once the server has the
// window, and closes when its standard input ends.
//   vekt_test_xwindow DISPLAY CAPTION [hidden] [iconic] [wm-name-only] [framed]
//   hidden        the window is never mapped
//   iconic        not mapped, but marked minimised (WM_STATE Iconic) as a window manager does
//   wm-name-only  the caption only in WM_NAME (Latin-1), no _NET_WM_NAME
//   framed        a captionless frame at the root holds the window, and the root's
//                 _NET_CLIENT_LIST names the window, as under a reparenting window manager
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::string utf8ToLatin1(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size()) {
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F));
        } else {
            out += '?';
        }
    }
    return out;
}

xcb_window_t createWindow(xcb_connection_t *c, xcb_window_t parent, const xcb_screen_t *screen)
{
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, parent, 10, 10, 120, 80, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DISPLAY CAPTION [hidden] [iconic] [wm-name-only] [framed]\n", argv[0]);
        return 2;
    }
    const std::string caption = argv[2];
    const std::set<std::string> options(argv + 3, argv + argc);

    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(argv[1], &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to %s\n", argv[1]);
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    const xcb_screen_t *screen = it.data;

    const bool framed = options.count("framed");
    const xcb_window_t frame = framed ? createWindow(c, screen->root, screen) : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    const xcb_window_t window = createWindow(c, framed ? frame : screen->root, screen);

    if (!options.count("wm-name-only")) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                            caption.size(), caption.data());
    }
    const std::string latin1 = utf8ToLatin1(caption);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, latin1.size(),
                        latin1.data());

    const xcb_atom_t wmState = atom(c, "WM_STATE");
    if (options.count("iconic")) {
        const uint32_t state[2] = {3, XCB_WINDOW_NONE};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, state);
    } else if (!options.count("hidden")) {
        if (framed) xcb_map_window(c, frame);
        xcb_map_window(c, window);
    }
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    if (framed) xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, clientList, XCB_ATOM_WINDOW, 32, 1, &window);

    // A round trip: every request above has been carried out.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {}

    if (framed) xcb_delete_property(c, screen->root, clientList);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return 0;
}
