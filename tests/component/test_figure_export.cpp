// The figure for a worksheet: the PNG is the screen's picture, at any
// density; the SVG has the polygons as shapes and the names as text; a saved
// file is whole or absent; printing is vector; the menu opens by a right click
// or a finger's long press, copies to the clipboard and goes through the
// standard file and print dialogs. Files only in the test's own folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

#include "component/canvas.h"
#include "component/component.h"
#include "component/figure_export.h"
#include "component/figure_menu.h"
#include "platform/clock.h"
#include "tests/geometry/figures.h"
#include "tests/shots.h"

using namespace lv::geometry;
using namespace lv::component;

namespace {

const QColor kRed(200, 30, 30), kBlue(30, 30, 200), kGrey(229, 229, 229);

// A red triangle ABC and a blue square DEFG, their corners named.
lv::ComponentSettings settings() {
  lv::ComponentSettings s;
  s.textedelafigure = test::figureText({
      "A point libre",
      "   Objet libre A, coordonnées: 0, 0",
      "B point libre",
      "   Objet libre B, coordonnées: 6, 0",
      "C point libre",
      "   Objet libre C, coordonnées: 0, 6",
      "D point libre",
      "   Objet libre D, coordonnées: 8, 0",
      "E point libre",
      "   Objet libre E, coordonnées: 12, 0",
      "F point libre",
      "   Objet libre F, coordonnées: 12, 4",
      "G point libre",
      "   Objet libre G, coordonnées: 8, 4",
      "t polygone ABC",
      "   Couleur (200,30,30), plein",
      "q polygone DEFG",
      "   Couleur (30,30,200), plein",
  });
  s.backcolor = 15066597;  // the window's grey
  return s;
}

class FigureExport : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas()->resize(size.toSize());
    canvas()->show();
  }
  QWidget* canvas() { return c.widget(); }
  // Where a point of the frame is drawn in the canvas.
  QPointF at(Vec2 p) const { return View(c.world(), QRectF(QPointF(0, 0), size)).toPixels(p); }
  static QColor colourAt(const QImage& image, QPointF logical, double scale) {
    return image.pixelColor((logical * scale).toPoint());
  }

  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  Component c{settings()};
  const QSizeF size{400, 300};
  const QPointF triangle = at({2, 2}), square = at({10, 2});
};

TEST_F(FigureExport, ThePngIsTheScreensPictureOnWhiteAtAnyDensity) {
  // What the screen would show on a white background, at the screen's own
  // density; the screen keeps its grey.
  lv::ComponentSettings onWhite = settings();
  onWhite.backcolor = lv::RGB(255, 255, 255);
  Component white(onWhite);
  white.widget()->resize(size.toSize());
  white.widget()->show();
  const QImage screen = white.widget()->grab().toImage();
  const double dpr = canvas()->devicePixelRatioF();
  EXPECT_EQ(figureImage(c.session(), size, dpr).convertToFormat(screen.format()), screen);
  EXPECT_EQ(colourAt(canvas()->grab().toImage(), QPointF(3, 3), dpr), kGrey);

  for (double scale : {1.0, 2.0, 3.0}) {
    const QImage image = figureImage(c.session(), size, scale);
    ASSERT_EQ(image.size(), (size * scale).toSize()) << scale;
    EXPECT_EQ(colourAt(image, triangle, scale), kRed) << scale;
    EXPECT_EQ(colourAt(image, square, scale), kBlue) << scale;
    EXPECT_EQ(colourAt(image, QPointF(3, 3), scale), QColor(Qt::white)) << scale;
    // Placed at its size on screen by a program that reads its resolution.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 96 * scale, 0.5) << scale;
    lv::test::keepForALook(image, QStringLiteral("export-%1x").arg(scale));
  }
  // A large screen's picture stays within the largest side.
  EXPECT_LE(imageScale(QSizeF(3840, 2000), 1) * 3840, kLargestImageSide);
  EXPECT_EQ(imageScale(size, 1), 2);
  EXPECT_EQ(imageScale(size, 3), 3);
}

TEST_F(FigureExport, TheSvgHasThePolygonsAsShapesTheNamesAsTextAndDrawsTheSame) {
  const QByteArray svg = figureSvg(c.session(), size);
  QXmlStreamReader xml(svg);
  QStringList texts, fills;
  QString viewBox;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) viewBox = xml.attributes().value("viewBox").toString();
    if (xml.name() == QLatin1String("g")) fills << xml.attributes().value("fill").toString();
    if (xml.name() == QLatin1String("text")) texts << xml.readElementText().trimmed();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(viewBox, QStringLiteral("0 0 400 300"));
  EXPECT_TRUE(fills.contains(kRed.name())) << fills.join(' ').toStdString();
  EXPECT_TRUE(fills.contains(kBlue.name()));
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) EXPECT_TRUE(texts.contains(name)) << name;

  // Drawn back, the shapes are where the screen has them, on white.
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage drawn(size.toSize(), QImage::Format_ARGB32);
  drawn.fill(Qt::black);
  QPainter qp(&drawn);
  renderer.render(&qp, QRectF(QPointF(0, 0), size));
  qp.end();
  EXPECT_EQ(drawn.pixelColor(triangle.toPoint()), kRed);
  EXPECT_EQ(drawn.pixelColor(square.toPoint()), kBlue);
  EXPECT_EQ(drawn.pixelColor(3, 3), QColor(Qt::white));
}

TEST_F(FigureExport, ASavedFileIsOfTheKindItsNameSaysWholeOrNotThereAtAll) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* name;
    const char* begins;
  } cases[] = {{"figure.png", "\x89PNG"}, {"figure.svg", "<?xml"}, {"FIGURE.SVG", "<?xml"}, {"sans-fin", "\x89PNG"}};
  for (const auto& k : cases) {
    const QString path = dir.filePath(k.name);
    QString why;
    ASSERT_TRUE(saveFigure(c.session(), size, 1, path, &why)) << k.name << why.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << k.name;
    EXPECT_TRUE(f.readAll().startsWith(k.begins)) << k.name;
  }
  const QImage back(dir.filePath("figure.png"));
  EXPECT_EQ(back.size(), (size * 2).toSize());
  EXPECT_EQ(back.pixelColor((triangle * 2).toPoint()), kRed);
  EXPECT_EQ(back.pixelColor(3, 3), QColor(Qt::white));

  // A folder that is not there: an error to show, and no file anywhere.
  QString why;
  EXPECT_FALSE(saveFigure(c.session(), size, 1, dir.filePath("absent/figure.png"), &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("absent")));
}

TEST_F(FigureExport, APrintedPageIsVectorWithItsNamesAsText) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("figure.pdf"));
  ASSERT_TRUE(printFigure(c.session(), size, printer));
  QFile f(dir.filePath("figure.pdf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_FALSE(pdf.contains("/Subtype /Image"));  // shapes, not a picture of them
  EXPECT_TRUE(pdf.contains("/FontFile"));         // the names, as text
}

// The menu, as the teacher opens it.
class FigureMenu : public FigureExport {
 protected:
  void SetUp() override {
    FigureExport::SetUp();
    // Qt's file dialog writes its history into the user's settings: here,
    // into the test's own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != canvas()) w->close();
    QApplication::processEvents();
  }
  template <class T>
  static T* shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  QMenu* rightClick() {
    QContextMenuEvent e(QContextMenuEvent::Mouse, triangle.toPoint(), canvas()->mapToGlobal(triangle.toPoint()));
    QApplication::sendEvent(canvas(), &e);
    return shown<QMenu>();
  }
  static QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  QTemporaryDir settingsDir;
};

TEST_F(FigureMenu, ARightClickOffersCopySaveAndPrintAndTheCopyReachesTheClipboard) {
  QMenu* menu = rightClick();
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  EXPECT_EQ(texts, (QStringList{"Copier la figure", "Enregistrer la figure…", "Imprimer la figure…"}));

  QApplication::clipboard()->clear();
  entry(menu, kCopyFigure)->trigger();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  ASSERT_TRUE(copied->hasImage());
  const QImage image = qvariant_cast<QImage>(copied->imageData());
  EXPECT_EQ(image.size(), (size * imageScale(size, canvas()->devicePixelRatioF())).toSize());
  EXPECT_EQ(colourAt(image, square, imageScale(size, canvas()->devicePixelRatioF())), kBlue);
  EXPECT_TRUE(copied->data("image/svg+xml").contains("<svg"));
}

TEST_F(FigureMenu, SaveGoesThroughTheStandardDialogAndWritesTheKindChosen) {
  QTemporaryDir dir;
  entry(rightClick(), kSaveFigure)->trigger();
  auto* dialog = shown<QFileDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Enregistrer la figure"));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  // A name typed with no ending takes that of the kind chosen.
  dialog->setDirectory(dir.path());
  dialog->selectNameFilter(QStringLiteral("Dessin SVG (*.svg)"));
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(QStringLiteral("pythagore"));
  QMetaObject::invokeMethod(dialog, "accept");
  QFile f(dir.filePath("pythagore.svg"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QDir(dir.path()).entryList().join(' ').toStdString();
  EXPECT_TRUE(f.readAll().contains("<svg"));
}

TEST_F(FigureMenu, PrintOpensTheStandardPrintDialog) {
  entry(rightClick(), kPrintFigure)->trigger();
  auto* dialog = shown<QPrintDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Imprimer la figure"));
  // A figure wider than high is laid on a landscape page.
  EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
  dialog->reject();
}

TEST_F(FigureMenu, AFingerThatRestsAwayFromThePointsOpensItAndADragDoesNot) {
  std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
  const QPoint empty(20, 280);
  QTest::touchEvent(canvas(), finger.get()).press(0, empty);
  clock.advance(0.3);
  EXPECT_EQ(shown<QMenu>(), nullptr);  // not yet
  clock.advance(1);
  QPointer<QMenu> menu = shown<QMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().size(), 3);
  // Lifting the finger leaves the menu open for it to choose.
  QTest::touchEvent(canvas(), finger.get()).release(0, empty);
  QApplication::processEvents();
  ASSERT_TRUE(menu && menu->isVisible());
  // A tap on an entry chooses it.
  QApplication::clipboard()->clear();
  const QPoint copy = menu->actionGeometry(entry(menu, kCopyFigure)).center();
  QTest::touchEvent(menu, finger.get()).press(0, copy);
  QTest::touchEvent(menu, finger.get()).release(0, copy);
  QApplication::processEvents();
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
  if (menu) menu->close();
  QApplication::processEvents();

  // A finger that moves on, or one that holds a point, is not asking.
  QTest::touchEvent(canvas(), finger.get()).press(0, empty);
  QTest::touchEvent(canvas(), finger.get()).move(0, empty + QPoint(60, -40));
  clock.advance(2);
  EXPECT_EQ(shown<QMenu>(), nullptr);
  QTest::touchEvent(canvas(), finger.get()).release(0, empty + QPoint(60, -40));
  const QPoint b = at({6, 0}).toPoint();
  QTest::touchEvent(canvas(), finger.get()).press(0, b);
  clock.advance(2);
  EXPECT_EQ(shown<QMenu>(), nullptr);
  QTest::touchEvent(canvas(), finger.get()).move(0, b + QPoint(20, 0));
  QTest::touchEvent(canvas(), finger.get()).release(0, b + QPoint(20, 0));
  EXPECT_NEAR(at(*c.figure().point("B")).x(), b.x() + 20, 1.0);  // dragged as before
}

}  // namespace
