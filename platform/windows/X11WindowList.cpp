// The top-level windows of an X11 display, read with libxcb.
#include "WindowList.h"

#include "Ansi.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Owns a reply that libxcb allocated with malloc and frees it with std::free, so each reply is
// released on every return path of topLevelWindows.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A null pointer, which libxcb returns when a request failed or the window is gone, gives an empty
// holder that tests false.
template <typename T>
Reply<T> reply(T *r) { return Reply<T>(r, &std::free); }

// Returns XCB_ATOM_NONE both when the server has no atom of that name and when the request fails,
// so every caller tests for NONE before it uses the atom.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // only_if_exists: reading must not create atoms on the server.
    auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property)
{
    // Up to 64 KiB: far more than any caption or client list.
    return xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16384);
}

// Takes a byte count rather than a terminator, because property values from the server carry no
// trailing NUL.
std::string latin1ToUtf8(const char *s, int n)
{
    std::string out;
    // Latin-1 bytes are their own code points.
    for (int i = 0; i < n; ++i) vb::Agrega_Utf8(out, static_cast<unsigned char>(s[i]));
    return out;
}

// A caption property's text in UTF-8: UTF8_STRING as it stands, STRING (and the rest) as Latin-1.
std::string captionText(xcb_get_property_reply_t *r, xcb_atom_t utf8String)
{
    // A null reply (the property was not asked, or the window is gone) or a 16- or 32-bit property
    // gives an empty caption, so the caller falls back to WM_NAME.
    if (!r || r->format != 8) return {};
    const int n = xcb_get_property_value_length(r);
    const auto *s = static_cast<const char *>(xcb_get_property_value(r));
    if (n <= 0) return {};
    if (utf8String != XCB_ATOM_NONE && r->type == utf8String) return std::string(s, static_cast<size_t>(n));
    return latin1ToUtf8(s, n);
}

// Holds the cookies of one window's requests, so that the replies are read only after the requests
// for all windows have been sent.
struct Pending {
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t wmName;
    std::optional<xcb_get_property_cookie_t> netWmName;   // asked only when the atoms exist
    std::optional<xcb_get_property_cookie_t> wmState;
};

} // namespace

std::vector<TopLevelWindow> X11WindowList::topLevelWindows() const
{
    int screenNumber = 0;
    // xcb_connect returns a connection object even when it fails, so the error is tested on that
    // object and the unique_ptr still disconnects it.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> conn(
        xcb_connect(display_.empty() ? nullptr : display_.c_str(), &screenNumber), &xcb_disconnect);
    xcb_connection_t *c = conn.get();
    if (!c || xcb_connection_has_error(c)) return {};

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The screen number parsed from the display name picks the root: for ":0.1" one screen is
    // skipped. A number past the last screen leaves nothing, and the list is then empty.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) return {};
    const xcb_window_t root = screens.data->root;

    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8String = atom(c, "UTF8_STRING");
    const xcb_atom_t wmState = atom(c, "WM_STATE");

    std::vector<xcb_window_t> windows;
    if (clientList != XCB_ATOM_NONE) {
        auto r = reply(xcb_get_property_reply(c, askProperty(c, root, clientList), nullptr));
        if (r && r->type == XCB_ATOM_WINDOW && r->format == 32) {
            const auto *w = static_cast<const xcb_window_t *>(xcb_get_property_value(r.get()));
            // The value length is in bytes, so dividing it by 4 gives the window count: a 12-byte
            // list holds 3 windows.
            windows.assign(w, w + xcb_get_property_value_length(r.get()) / 4);
        }
    }
    // With no client list, or an empty one, every child of the root is listed, unmapped ones
    // included; those come out invisible unless WM_STATE says iconic.
    if (windows.empty()) {
        auto r = reply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
        if (r) {
            const xcb_window_t *w = xcb_query_tree_children(r.get());
            windows.assign(w, w + xcb_query_tree_children_length(r.get()));
        }
    }

    // Ask everything first, then collect the answers: one round trip for all windows.
    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (xcb_window_t w : windows) {
        Pending p{w, xcb_get_window_attributes(c, w), askProperty(c, w, XCB_ATOM_WM_NAME), {}, {}};
        if (netWmName != XCB_ATOM_NONE) p.netWmName = askProperty(c, w, netWmName);
        if (wmState != XCB_ATOM_NONE) p.wmState = askProperty(c, w, wmState);
        pending.push_back(p);
    }

    std::vector<TopLevelWindow> out;
    for (const Pending &p : pending) {
        // A window that went away meanwhile answers with an error: it is left out.
        auto attributes = reply(xcb_get_window_attributes_reply(c, p.attributes, nullptr));
        auto wmNameReply = reply(xcb_get_property_reply(c, p.wmName, nullptr));
        auto netReply = reply(p.netWmName ? xcb_get_property_reply(c, *p.netWmName, nullptr) : nullptr);
        auto stateReply = reply(p.wmState ? xcb_get_property_reply(c, *p.wmState, nullptr) : nullptr);
        // All four replies are taken before this test, so the other replies of a vanished window
        // are consumed and freed as well.
        if (!attributes) continue;

        // 3 is the ICCCM IconicState, read from the first 32-bit field of WM_STATE.
        constexpr uint32_t iconicState = 3;
        bool iconic = false;
        if (stateReply && stateReply->format == 32 && xcb_get_property_value_length(stateReply.get()) >= 4)
            iconic = *static_cast<const uint32_t *>(xcb_get_property_value(stateReply.get())) == iconicState;

        TopLevelWindow t;
        t.visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE || iconic;
        t.caption = captionText(netReply.get(), utf8String);
        // An absent or empty _NET_WM_NAME falls back to WM_NAME; when both are empty the caption
        // is empty.
        if (t.caption.empty()) t.caption = captionText(wmNameReply.get(), utf8String);
        out.push_back(std::move(t));
    }
    return out;
}
