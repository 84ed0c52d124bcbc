#include "player/player_window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "player/figure_file.h"

namespace lv::player {

namespace {

QString titleFor(const QString& fileName, const QString& figureTitle) {
  const QString file = printable(QFileInfo(fileName).fileName());
  const QString title = printable(figureTitle.trimmed());
  return title.isEmpty() ? file : title + QStringLiteral(" — ") + file;
}

void placeOnScreen(QWidget& w) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  w.resize(initialSize(avail.size()));
  w.move(avail.center() - QPoint(w.width() / 2, w.height() / 2));
}

}  // namespace

QSize initialSize(const QSize& available) {
  const int w = std::min(available.width() * 3 / 4, available.height() * 3 / 4 * 3 / 2);
  return {std::max(w, 300), std::max(w * 2 / 3, 200)};
}

PlayerWindow::PlayerWindow(const QString& fileName, const QString& text) {
  ComponentSettings settings;
  settings.textedelafigure = text;
  settings.tooltip = QStringLiteral("Clique sur la figure pour l'activer");
  component_ = std::make_unique<component::Component>(settings);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* canvas = component_->widget();
  layout->addWidget(canvas);
  setWindowTitle(titleFor(fileName, component_->figure().title()));
  setMinimumSize(240, 160);
  placeOnScreen(*this);
  // The figure takes the keys at once: its commands need no click first.
  setFocusProxy(canvas);
  canvas->setFocus(Qt::OtherFocusReason);
}

// The component, destroyed before the window's children, takes its canvas
// with it.
PlayerWindow::~PlayerWindow() = default;

std::unique_ptr<QWidget> createErrorWindow(const QString& fileName, const QStringList& errors) {
  auto w = std::make_unique<QWidget>();
  w->setWindowTitle(printable(QFileInfo(fileName).fileName()) + QStringLiteral(" — figure incorrecte"));
  auto* layout = new QVBoxLayout(w.get());
  layout->addWidget(new QLabel(QStringLiteral("Cette figure ne se lit pas :"), w.get()));
  auto* text = new QPlainTextEdit(w.get());
  text->setReadOnly(true);
  text->setPlainText(errors.join(u'\n'));
  text->setAccessibleName(QStringLiteral("Erreurs de la figure"));
  layout->addWidget(text);
  placeOnScreen(*w);
  w->resize(w->width(), std::max(200, w->height() / 2));
  return w;
}

}  // namespace lv::player
