// Compiled against a layer that must not see Qt Widgets: the build of this
// file has to fail there, and to succeed where Qt Widgets is linked.
#include <QWidget>

int layerProbe() { return QWidget().width(); }
