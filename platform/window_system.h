// What the window system around a form does for it: whether a window
// manager (on X11) or a compositor (on Wayland) carries out maximize, restore
// and minimize, and the title bar the form asks of it.
#pragma once

class QWidget;

namespace lv::windowsystem {

// Whether the window's states are carried out by a window manager or a
// compositor, which then gives the window its size; otherwise the form does
// it itself. On X11: an EWMH window manager runs and lets the window be
// maximized.
bool managesStates(const QWidget* window);

// Asks for a title bar that holds the caption alone: on X11, Motif hints with
// no menu, no minimize and no maximize box, yet with the functions to
// maximize and minimize, so that the window manager carries out the drawn
// buttons' requests (a window manager that draws its boxes from the
// functions shows those two). Call once the native window exists, before it
// is shown.
void askForCaptionOnly(QWidget* window);

// Whether the compositor places the window itself and tells no work area
// (Wayland, a screen whose available area is the whole screen): a window
// as large as the screen cannot be kept inside it, below its panels.
bool tellsNoRoom(const QWidget* window);

// Whether the window manager keeps the window iconified (ICCCM's WM_STATE
// on X11); -1 where that cannot be known (no X11, no state set yet).
int iconified(const QWidget* window);

// Tests: 1 answers as if a window manager carried out the states, 2 as if
// a compositor did that tells no room, 0 as if none did, -1 gives back the
// real answers.
void simulateManager(int managed);

}  // namespace lv::windowsystem
