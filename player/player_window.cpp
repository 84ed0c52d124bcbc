/*
 * Builds the window once, then feeds it through load(), for the first text as for each text the
 * follower reports. load() ends in one of two states: errors laid over a disabled canvas, or a
 * figure handed to the component with title and warnings renewed. The list of values is kept up by
 * the component's change callback, but only while it is shown. An object's index in the figure is
 * also its index in rows_, so a change can touch single rows.
 */
#include "player/player_window.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "component/qt_painter.h"
#include "geometry/value_text.h"
#include "geometry/warnings.h"
#include "player/check.h"
#include "player/file_follower.h"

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

// Over the figure while its file does not read: the last figure that did,
// dimmed, and the errors, selectable for copying.
class ErrorsOver final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 255, 190));
  }
};

}  // namespace

// The second bound is the width whose two thirds are three quarters of the height. For 1920 by
// 1080 the bounds are 1440 and 810 * 3 / 2 = 1215, so the window is 1215 by 810. The floor of 300
// by 200 wins even over a smaller area.
QSize initialSize(const QSize& available) {
  const int w = std::min(available.width() * 3 / 4, available.height() * 3 / 4 * 3 / 2);
  return {std::max(w, 300), std::max(w * 2 / 3, 200)};
}

// The widgets come before load(), which writes to the overlay, the band and the component; the
// follower comes last, once its callback has a complete window.
PlayerWindow::PlayerWindow(const QString& fileName, const std::optional<QString>& text, const FileError& error,
                           bool follow)
    : fileName_(fileName) {
  // The figure comes from load(), which reads the text once.
  ComponentSettings settings;
  settings.tooltip = QStringLiteral("Clique sur la figure pour l'activer");
  component_ = std::make_unique<component::Component>(settings);
  QWidget* canvas = component_->widget();

  figure_ = new QWidget(this);
  auto* stack = new QGridLayout(figure_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(canvas, 0, 0);
  over_ = new ErrorsOver(figure_);
  auto* overLayout = new QVBoxLayout(over_);
  overLayout->setContentsMargins(24, 24, 24, 24);
  overLayout->addWidget(new QLabel(QStringLiteral("Cette figure ne se lit pas :"), over_));
  overText_ = new QPlainTextEdit(over_);
  overText_->setReadOnly(true);
  overText_->setAccessibleName(QStringLiteral("Erreurs de la figure"));
  // As high as its lines, the figure in sight under and below it.
  overText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  overText_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgba(255, 255, 255, 215); }"));
  overLayout->addWidget(overText_);
  overLayout->addStretch(1);
  stack->addWidget(over_, 0, 0);
  over_->hide();

  values_ = new QTreeWidget(this);
  values_->setColumnCount(3);
  values_->setHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Genre"), QStringLiteral("Valeur")});
  values_->setRootIsDecorated(false);
  values_->setUniformRowHeights(true);
  values_->setAccessibleName(QString::fromUtf16(kValuesEntry));
  values_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Hidden explicitly, or showing the window would show the list too; valuesShown() reads this
  // same flag.
  values_->hide();

  band_ = new QLabel(this);
  band_->setWordWrap(true);
  band_->setTextFormat(Qt::PlainText);
  band_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  band_->setAccessibleName(QStringLiteral("Avertissements de la figure"));
  band_->setStyleSheet(QStringLiteral("QLabel { background: #fff4c2; color: #402000; padding: 4px; }"));
  band_->hide();

  // The list beside the figure, as wide as the teacher drags it.
  auto* row = splitter_ = new QSplitter(Qt::Horizontal, this);
  row->setChildrenCollapsible(false);
  row->addWidget(figure_);
  row->addWidget(values_);
  row->setStretchFactor(0, 2);
  row->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(row, 1);
  layout->addWidget(band_);

  // The values on demand: from the figure's menu, or F2 anywhere in the
  // window.
  valuesAction_ = new QAction(QString::fromUtf16(kValuesEntry), this);
  valuesAction_->setCheckable(true);
  valuesAction_->setShortcut(Qt::Key_F2);
  valuesAction_->setShortcutContext(Qt::WindowShortcut);
  addAction(valuesAction_);
  QObject::connect(valuesAction_, &QAction::toggled, this, [this](bool on) { showValues(on); });
  component_->setMenuEntries([this](QMenu& menu) { menu.addAction(valuesAction_); });
  component_->afterChange = [this](const component::Session::Change& change) { updateValues(change); };

  setMinimumSize(240, 160);
  placeOnScreen(*this);
  load(text, error);
  // The figure takes the keys at once: its commands need no click first.
  setFocusProxy(canvas);
  canvas->setFocus(Qt::OtherFocusReason);
  // The follower is given the text just loaded. Its callback calls onReload after load(), so a
  // listener finds the new state in errors(); the first load above does not call it.
  if (follow)
    follower_ =
        std::make_unique<FileFollower>(fileName, text, [this](const std::optional<QString>& t, const FileError& e) {
          load(t, e);
          if (onReload) onReload();
        });
}

// The follower first; then the component, destroyed before the window's
// children, takes its canvas with it.
PlayerWindow::~PlayerWindow() {
  follower_.reset();
  // The callback reaches rows_, which is declared after component_ and so is destroyed before it;
  // cleared here, it cannot run during the component's own destruction.
  component_->afterChange = nullptr;
}

// A null `text` means the file could not be read, and `error` then supplies the one message.
// errors_ is emptied first since reads() judges by it alone.
void PlayerWindow::load(const std::optional<QString>& text, const FileError& error) {
  const QString file = QFileInfo(fileName_).fileName();
  errors_.clear();
  std::optional<geometry::Figure> figure;
  if (text) {
    std::vector<geometry::ReadError> read;
    figure = geometry::Figure::read(*text, &read);
    for (const auto& e : read) errors_ << errorLine(file, e.line, e.column, e.message);
  } else {
    errors_ << errorLine(file, error.line, error.column, error.message);
  }
  if (!figure) {
    // The last figure that read stays under its errors, out of reach.
    overText_->setPlainText(errors_.join(u'\n'));
    // Room for one line more than the messages, but at most half the window's height plus 12.
    // Three errors with a spacing of 15 pixels give 4 * 15 + 12 = 72.
    const int lines = static_cast<int>(errors_.size()) + 1;
    overText_->setFixedHeight(std::min(lines * overText_->fontMetrics().lineSpacing() + 12, height() / 2 + 12));
    over_->show();
    over_->raise();
    component_->widget()->setEnabled(false);
    setWindowTitle(printable(file) + QStringLiteral(" — figure incorrecte"));
    // warnings_ and the band are left alone: they still describe the figure underneath.
    return;
  }
  over_->hide();
  overText_->clear();
  component_->widget()->setEnabled(true);
  // The file is the truth: every value as it gives it.
  component_->show(std::move(*figure));
  // Read back from the component, since `figure` has been moved from.
  const geometry::Figure& shown = component_->figure();
  setWindowTitle(titleFor(fileName_, shown.title()));
  geometry::WarningOptions options;
  options.messageLines = [](const geometry::View& view, geometry::Vec2 at, const QString& t,
                            geometry::NamePlace place) { return component::messageLines(view, at, t, place); };
  warnings_.clear();
  // The message is the last argument put in, so a %1 inside it is not taken for a place to fill.
  for (const geometry::Warning& w : geometry::figureWarnings(shown, options))
    warnings_ << QStringLiteral("%1:%2: attention: %3").arg(w.line).arg(w.column).arg(printable(w.message));
  band_->setText(warnings_.join(u'\n'));
  band_->setVisible(!warnings_.isEmpty());
}

// Called from code, setChecked() emits toggled and runs this function once inside itself. The
// inner call shows and places the list; the outer one then finds `first` false. It goes no deeper
// because the action already agrees.
void PlayerWindow::showValues(bool shown) {
  if (valuesAction_->isChecked() != shown) valuesAction_->setChecked(shown);
  if (shown) fillValues();
  // Taken before setVisible(), which changes what isHidden() answers.
  const bool first = shown && values_->isHidden() && !valuesPlaced_;
  values_->setVisible(shown);
  if (first) {
    // A third of the window the first time; then as the teacher left it.
    valuesPlaced_ = true;
    const int w = std::max(width(), 300);
    splitter_->setSizes({w * 2 / 3, w - w * 2 / 3});
  }
}

// isHidden() and not isVisible(), so the answer holds before the window itself is on screen.
bool PlayerWindow::valuesShown() const { return !values_->isHidden(); }

// clear() deletes the items, so rows_ is reset at once to drop the pointers to them. Inner objects
// get no row but keep a null entry, which keeps the indices aligned with the figure's.
void PlayerWindow::fillValues() {
  const geometry::Figure& f = component_->figure();
  values_->clear();
  rows_.assign(static_cast<size_t>(f.size()), nullptr);
  QList<QTreeWidgetItem*> items;
  for (int i = 0; i < f.size(); ++i) {
    if (f.node(i).internal) continue;
    const auto v = geometry::valueText(f, i);
    auto* item = new QTreeWidgetItem(
        {f.node(i).name, geometry::kindWord(f.node(i).kind), v ? *v : QStringLiteral("n'existe pas")});
    rows_[static_cast<size_t>(i)] = item;
    items << item;
  }
  values_->addTopLevelItems(items);
}

// While the list is hidden, changes are dropped; showValues() makes up for them by refilling.
void PlayerWindow::updateValues(const component::Session::Change& change) {
  if (!valuesShown()) return;
  if (change.everything) {
    fillValues();
    return;
  }
  // Only the rows of the objects that moved.
  const geometry::Figure& f = component_->figure();
  for (int i : change.objects) {
    if (i < 0 || static_cast<size_t>(i) >= rows_.size() || !rows_[static_cast<size_t>(i)]) continue;
    const auto v = geometry::valueText(f, i);
    rows_[static_cast<size_t>(i)]->setText(2, v ? *v : QStringLiteral("n'existe pas"));
  }
}

}  // namespace lv::player
