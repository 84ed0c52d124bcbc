#include "platform/window_system.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lv::windowsystem {

namespace {

int g_simulated = -1;

xcb_connection_t* x11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// Atoms are the X server's for as long as it runs: each is asked for once.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  static std::map<std::string, xcb_atom_t> known;
  if (auto it = known.find(name); it != known.end()) return it->second;
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(c, cookie, nullptr));
  const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  if (a != XCB_ATOM_NONE) known.emplace(name, a);
  return a;
}

// A property of 32-bit items; nothing when the window does not have it.
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, name, type, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(xcb_get_property_reply(c, cookie, nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

// An EWMH window manager names a window of its own on the root window, and
// that window names itself.
bool x11ManagerRuns(xcb_connection_t* c) {
  const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE) return false;
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
    const std::vector<uint32_t> wm = property32(c, it.data->root, check, XCB_ATOM_WINDOW);
    if (wm.empty()) continue;
    const std::vector<uint32_t> self = property32(c, wm[0], check, XCB_ATOM_WINDOW);
    if (!self.empty() && self[0] == wm[0]) return true;
  }
  return false;
}

// Whether the window manager lets the window be maximized (a window manager
// that does not say lets it).
bool x11AllowsMaximize(xcb_connection_t* c, xcb_window_t w) {
  const std::vector<uint32_t> actions = property32(c, w, atom(c, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM);
  if (actions.empty()) return true;
  const xcb_atom_t horz = atom(c, "_NET_WM_ACTION_MAXIMIZE_HORZ"), vert = atom(c, "_NET_WM_ACTION_MAXIMIZE_VERT");
  bool h = false, v = false;
  for (uint32_t a : actions) {
    h = h || a == horz;
    v = v || a == vert;
  }
  return h && v;
}

}  // namespace

bool managesStates(const QWidget* window) {
  if (g_simulated >= 0) return g_simulated != 0;
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
  xcb_connection_t* c = x11Connection();
  if (!c || !x11ManagerRuns(c)) return false;
  return !window || !window->internalWinId() ||
         x11AllowsMaximize(c, static_cast<xcb_window_t>(window->internalWinId()));
}

bool tellsNoRoom(const QWidget* window) {
  if (g_simulated >= 0) return g_simulated == 2;
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
  const QScreen* s = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return s && s->availableGeometry() == s->geometry();
}

int iconified(const QWidget* window) {
  xcb_connection_t* c = x11Connection();
  if (!c || !window || !window->internalWinId()) return -1;
  const xcb_atom_t state = atom(c, "WM_STATE");
  if (state == XCB_ATOM_NONE) return -1;
  const std::vector<uint32_t> v = property32(c, static_cast<xcb_window_t>(window->internalWinId()), state, state);
  if (v.empty()) return -1;
  constexpr uint32_t kIconicState = 3;
  return v[0] == kIconicState ? 1 : 0;
}

void askForCaptionOnly(QWidget* window) {
  xcb_connection_t* c = x11Connection();
  if (!c || !window || !window->internalWinId()) return;
  const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
  if (hints == XCB_ATOM_NONE) return;
  // flags: functions and decorations; functions: resize, move, minimize,
  // maximize (no close: the window's own button ends the program);
  // decorations: border, resize handles and title, no menu and no box.
  constexpr uint32_t kFunctionsAndDecorations = 0x1 | 0x2;
  constexpr uint32_t kResizeMoveMinimizeMaximize = 0x2 | 0x4 | 0x8 | 0x10;
  constexpr uint32_t kBorderHandlesTitle = 0x2 | 0x4 | 0x8;
  const uint32_t value[5] = {kFunctionsAndDecorations, kResizeMoveMinimizeMaximize, kBorderHandlesTitle, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->internalWinId()), hints, hints, 32, 5,
                      value);
  xcb_flush(c);
}

void simulateManager(int managed) { g_simulated = managed < 0 ? -1 : std::min(managed, 2); }

}  // namespace lv::windowsystem
