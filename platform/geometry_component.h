// What the window requires of a hosted geometry-figure component: its current
// figure text, the lines of figure language it is sent, and a widget to place.
#pragma once

#include <QString>

#include "platform/types.h"

class QWidget;

namespace lv {

// The settings stored with the window and handed to the component at its
// creation.
struct ComponentSettings {
  QString textedelafigure;
  Colour backcolor = 15066597;
  QString numero_provisoire_pour_imprimer = QStringLiteral("01");
  QString version = QStringLiteral("1.3.3");
  QString tooltip;
};

class GeometryComponent {
 public:
  virtual ~GeometryComponent() = default;

  // The whole current figure text, lines separated by CR LF, with the current
  // value of every free object and variable.
  virtual QString textecourant() = 0;
  // One line of figure language (or a whole figure text) to carry out.
  virtual void executeligne(const QString& line) = 0;
  // Why the last line sent was not carried out, in French (with its line
  // number in a whole text); empty when it was. For the host's tests: the
  // window itself reads nothing back.
  virtual QString lastError() const { return {}; }
  // The widget that shows the figure; nullptr for a component that draws
  // nothing (a recording double in tests). The host places and parents it.
  virtual QWidget* widget() = 0;
};

}  // namespace lv
