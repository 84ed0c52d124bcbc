// The figure component: a figure, the widget that shows it and lets the
// pupil move its points, and the key commands with their repetitions.
#pragma once

#include <QPointer>
#include <memory>

#include "geometry/figure.h"
#include "geometry/view.h"
#include "platform/clock.h"
#include "platform/figure_component.h"

class QPainter;
class QWidget;

namespace lv::geometry {

class FigureWidget;

class Composant final : public lv::FigureComponent {
 public:
  explicit Composant(const lv::FigureSettings& settings);
  ~Composant() override;
  Composant(const Composant&) = delete;
  Composant& operator=(const Composant&) = delete;

  QString textecourant() override;
  // A variable's assignment ("t = 1"), a free object's value
  // ("   Objet libre n, paramètre: 0"), a key command ("Exécuter 1 fois la
  // ou les commandes associées à la touche X") or a whole figure text. A line
  // that does not fit leaves the figure as it was.
  void executeligne(const QString& ligne) override;
  QWidget* widget() override;

  const Figure& figure() const { return figure_; }
  // What the drawing area shows; fitted when a figure is read or its view
  // put back.
  const WorldRect& world() const { return world_; }
  Rgb background() const { return background_; }

  // Runs the commands bound to a key once, as a press of it does. Returns
  // whether the key has any.
  bool pressKey(QChar key);
  // The nearest point the pupil may move within `radius` pixels of `at`, or -1.
  int pick(const View& view, QPointF at, double radius) const;
  // Moves a point, keeps it inside `bounds`, and brings the figure up to date.
  void drag(int point, Vec2 to, const WorldRect& bounds);
  // Paints the figure into an area of a painter.
  void paint(QPainter& qp, const QRectF& area) const;
  bool repeating() const { return timer_ != 0; }

 private:
  void update(bool changed);
  void replace(Figure f);
  void runKey(QChar key, int times);
  void startRepetition(int command);
  void stopRepetition();
  void tick();

  Figure figure_;
  WorldRect world_;
  Rgb background_;
  QPointer<FigureWidget> widget_;
  // The running repetition: its timer on the clock that started it.
  Clock* clock_ = nullptr;
  TimerId timer_ = 0;
  int repeated_ = -1;
  int remaining_ = 0;
};

// Creates the component with its stored settings.
std::unique_ptr<lv::FigureComponent> creeComposant(const lv::FigureSettings& settings);

}  // namespace lv::geometry
