#include "component/figure_menu.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <memory>

#include "component/figure_export.h"

namespace lv::component {

namespace {

const QString kPngFilter = QStringLiteral("Image PNG (*.png)");
const QString kSvgFilter = QStringLiteral("Dessin SVG (*.svg)");

// The folder the last picture went to, for the next one of this run; the
// program keeps nothing between runs.
QString& lastFolder() {
  static QString folder;
  return folder;
}

QString startFolder() {
  if (!lastFolder().isEmpty() && QDir(lastFolder()).exists()) return lastFolder();
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return QDir(pictures).exists() ? pictures : QDir::homePath();
}

// The name the picture is written under: its own ending when it is one of
// the two kinds, otherwise that of the kind chosen in the dialog.
QString withEnding(const QString& path, bool svgChosen) {
  const QString ending = QFileInfo(path).suffix().toLower();
  if (ending == QLatin1String("png") || ending == QLatin1String("svg")) return path;
  return path + (svgChosen ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

void warn(QWidget* parent, const QString& title, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// The standard dialog, which gives a name typed without an ending that of
// the kind chosen, before it asks whether to replace a file of that name.
class SaveDialog final : public QFileDialog {
 public:
  SaveDialog(QWidget* parent, const QString& start)
      : QFileDialog(parent, QStringLiteral("Enregistrer la figure"), start) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({kPngFilter, kSvgFilter});
  }

 protected:
  void accept() override {
    setDefaultSuffix(selectedNameFilter() == kSvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
    QFileDialog::accept();
  }
};

void askWhereToSave(QWidget* canvas, const Session& session) {
  auto* dialog = new SaveDialog(canvas->window(), QDir(startFolder()).filePath(QStringLiteral("figure.png")));
  QPointer<QWidget> shown = canvas;
  QObject::connect(dialog, &QFileDialog::fileSelected, canvas, [shown, &session, dialog](const QString& chosen) {
    if (!shown) return;
    const QString path = withEnding(chosen, dialog->selectedNameFilter() == kSvgFilter);
    lastFolder() = QFileInfo(path).absolutePath();
    QString why;
    if (!saveFigure(session, shown->size(), shown->devicePixelRatioF(), path, &why))
      warn(shown->window(), QStringLiteral("Enregistrer la figure"),
           QStringLiteral("La figure n'a pas pu être enregistrée dans « %1 ».\n%2")
               .arg(QDir::toNativeSeparators(path), why));
  });
  dialog->open();
}

void askHowToPrint(QWidget* canvas, const Session& session) {
  // The dialog sets up the printer it is given; the printer lives as long
  // as the connection that prints with it.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(QStringLiteral("Figure"));
  printer->setPageOrientation(canvas->width() > canvas->height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  auto* dialog = new QPrintDialog(printer.get(), canvas->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Imprimer la figure"));
  QPointer<QWidget> shown = canvas;
  QObject::connect(dialog, &QDialog::accepted, canvas, [shown, &session, printer] {
    if (!shown) return;
    if (!printFigure(session, shown->size(), *printer))
      warn(shown->window(), QStringLiteral("Imprimer la figure"),
           QStringLiteral("La figure n'a pas pu être imprimée."));
  });
  dialog->open();
}

// Qt hands a finger's lifting to an open menu as a mouse release, which
// closes a menu that opened under the finger: the first one is not the
// teacher's choice.
class FingerLiftedOnce final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (lifted_ || e->type() != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(e)->deviceType() != QInputDevice::DeviceType::TouchScreen) return false;
    lifted_ = true;
    return true;
  }

 private:
  bool lifted_ = false;
};

}  // namespace

void openFigureMenu(QWidget* canvas, const Session& session, QPoint globalPos, bool byFinger,
                    const std::function<void(QMenu&)>& more) {
  auto* menu = new QMenu(canvas);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (byFinger) menu->installEventFilter(new FingerLiftedOnce(menu));
  QObject::connect(menu->addAction(kCopyFigure), &QAction::triggered, canvas,
                   [canvas, &session] { copyFigure(session, canvas->size(), canvas->devicePixelRatioF()); });
  QObject::connect(menu->addAction(kSaveFigure), &QAction::triggered, canvas,
                   [canvas, &session] { askWhereToSave(canvas, session); });
  QObject::connect(menu->addAction(kPrintFigure), &QAction::triggered, canvas,
                   [canvas, &session] { askHowToPrint(canvas, session); });
  if (more) {
    menu->addSeparator();
    more(*menu);
  }
  menu->popup(globalPos);
}

}  // namespace lv::component
