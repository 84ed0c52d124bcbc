#include "platform/runtime.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include "platform/clock.h"

namespace lv {

namespace {
bool g_ended = false;
std::function<void()> g_endHandler;
}  // namespace

void Runtime::beforeApplication() {
  // An address of no known transport: every connection to it fails at once.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void Runtime::initialise() {
  // Every text of the window is French: so says the application to a
  // screen reader, which picks its French voice.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  g_ended = false;
}

void Runtime::End() {
  if (g_ended) return;
  g_ended = true;
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  if (g_endHandler)
    g_endHandler();
  else
    QCoreApplication::exit(0);
}

bool Runtime::ended() { return g_ended; }

void Runtime::setEndHandler(std::function<void()> handler) { g_endHandler = std::move(handler); }

int GetInputState() { return clock().inputWaiting() ? 1 : 0; }

}  // namespace lv
