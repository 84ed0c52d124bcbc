// The figure player and checker: the files it is given read safely, a broken
// figure said at its place, a correct one counted, the window that holds
// the component alone, and the previews a file manager shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "component/canvas.h"
#include "platform/clock.h"
#include "player/check.h"
#include "player/figure_file.h"
#include "player/file_follower.h"
#include "player/player_window.h"
#include "player/thumbnail.h"
#include "tests/geometry/figures.h"

using namespace lv::player;
using lv::geometry::test::figureText;

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

// Where a picture is not its background, as fractions of its width and
// height.
QRectF drawnPart(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {double(left) / image.width(), double(top) / image.height(), double(right + 1 - left) / image.width(),
          double(bottom + 1 - top) / image.height()};
}

const QString kSegment = figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B point libre",
                                     "   Objet libre B, coordonnées: 4, 3", "s segment [AB]"});

}  // namespace

TEST(FigureFile, RefusesWhatIsNotARegularFileOfBoundedSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath("tube.fig");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QFile big(dir.filePath("grand.fig"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(kMaxFigureFileBytes + 1));  // sparse: nothing written
  big.close();
  const QString locked = write(dir, "interdit.fig", "Figure\r\nFin de la figure");
  QFile::setPermissions(locked, QFileDevice::Permissions());
  const bool root = geteuid() == 0;  // root reads a file of mode 000

  struct Case {
    QString path;
    const char* message;
  };
  const Case cases[] = {
      {dir.filePath("absent.fig"), "fichier introuvable"},
      {dir.path(), "c'est un dossier, pas un fichier"},
      {fifo, "ce n'est pas un fichier ordinaire"},  // a pipe would block the read
      {"/dev/zero", "ce n'est pas un fichier ordinaire"},
      {big.fileName(), "fichier trop grand (plus de 16 Mo)"},
      {dir.filePath("absent/sous.fig"), "fichier introuvable"},
      {"", "nom de fichier vide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    FileError e;
    EXPECT_FALSE(readFigureFile(c.path, &e));
    EXPECT_EQ(e.message.toStdString(), c.message);
    EXPECT_EQ(e.line, 0);
  }
  FileError e;
  EXPECT_EQ(readFigureFile(locked, &e).has_value(), root);
  if (!root) {
    EXPECT_EQ(e.message, "lecture refusée (droits d'accès)");
  }
}

TEST(FigureFile, ReadsUtf8WithOrWithoutItsMarkAndSaysWhereItIsNot) {
  QTemporaryDir dir;
  const QString marked = write(dir, "bom.fig",
                               "\xEF\xBB\xBF"
                               "Figure \xC3\xA9t\xC3\xA9\r\nFin de la figure");
  auto text = readFigureFile(marked, nullptr);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, QStringLiteral("Figure été\r\nFin de la figure"));

  struct Case {
    QByteArray bytes;
    int line, column;
    const char* byte;
  };
  const Case cases[] = {
      {"Figure \xE9t\xE9", 1, 8, "E9"},                   // Latin-1
      {"Figure\r\nA\xC3\xA9\xFF", 2, 3, "FF"},            // after a two-byte letter
      {"Figure\rA\nB\r\n\xC0\xAF", 4, 1, "C0"},           // CR, LF and CR LF ends; overlong
      {"Figure\n\xED\xA0\x80", 2, 1, "ED"},               // a surrogate
      {"Figure\n\xF0\x9F\x98\x80x\xE2\x82", 2, 4, "E2"},  // cut short, after a character beyond 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    FileError e;
    EXPECT_FALSE(decodeUtf8(c.bytes, &e));
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.column, c.column);
    EXPECT_EQ(e.message.toStdString(),
              "le fichier n'est pas écrit en UTF-8 (octet 0x" + std::string(c.byte) + "): l'enregistrer en UTF-8");
  }
}

TEST(Check, SaysWhereABrokenFigureIsAtFault) {
  struct Case {
    QString text;
    const char* error;
  };
  const Case cases[] = {
      {"Figur\r\nFin de la figure", "essai.fig:1:1: le texte commence par « Figure »"},
      {figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B milieu de [A,C]"}),
       "essai.fig:5:16: point inconnu: C"},
      {"Figure\r\n\r\nA point libre\r\n   Objet libre A, coordonnées: 0, 0",
       "essai.fig:4:36: il manque « Fin de la figure »"},
      // Too long to be read at all: no line to name.
      {"Figure\r\n" + QString(1 << 20, u'/') + "\r\nFin de la figure",
       "essai.fig: texte trop long: plus de 1048576 caractères"},
  };
  for (const Case& c : cases) {
    const CheckReport r = checkFigureText("essai.fig", c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.out.isEmpty());
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors[0].toStdString(), c.error);
  }
  // A file that cannot be read has no line to name.
  const CheckReport r = checkFigureFile("/nulle/part.fig");
  ASSERT_EQ(r.errors.size(), 1);
  EXPECT_EQ(r.errors[0], "/nulle/part.fig: fichier introuvable");
}

TEST(Check, CountsTheObjectsOfACorrectFigureByKind) {
  const QString text =
      figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B = A + (1, 0)", "C = A + (0, 1)",
                  "v = B - A", "n = 2", "t polygone ABC", "s segment [AB]"},
                 {"K1 commande de la touche K: n = n + 1", "K2 commande de la touche R: n = 2", "K3 commande: n = 0",
                  "", "Le point A doit coller au point B", "", "Le point C affiche le message: bravo"});
  const CheckReport r = checkFigureText("essai.fig", text);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.errors.isEmpty());
  EXPECT_EQ(r.out.join(u'\n').toStdString(),
            "essai.fig: figure correcte\n"
            "  objets: 3 points, 1 nombre, 1 vecteur, 1 segment, 1 polygone\n"
            "  3 commandes (touches K, R), 1 règle de collage, 1 message");
}

namespace {

QString examplePath(const char* name) {
  return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../examples/") + name);
}

// The values a report prints, by name: "KIND = VALUE" or "KIND n'existe pas".
std::map<QString, QString> valuesOf(const CheckReport& r, QString* heading = nullptr) {
  std::map<QString, QString> out;
  const qsizetype at = r.out.indexOf(QRegularExpression("^  valeurs.*:$"));
  if (at < 0) return out;
  if (heading) *heading = r.out[at].trimmed();
  for (qsizetype i = at + 1; i < r.out.size(); ++i) {
    EXPECT_TRUE(r.out[i].startsWith("    ")) << r.out[i].toStdString();
    const QString line = r.out[i].trimmed();
    const qsizetype blank = line.indexOf(u' ');
    EXPECT_FALSE(out.count(line.left(blank))) << "twice: " << line.toStdString();
    out[line.left(blank)] = line.mid(blank + 1);
  }
  return out;
}

}  // namespace

TEST(Check, GivesWhatEveryNamedObjectOfPerigalsFigureComputesInTheOrderOfTheText) {
  const CheckReport r = checkFigureFile(examplePath("perigal.fig"), {true, {}, {}});
  ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
  EXPECT_TRUE(r.errors.isEmpty());
  EXPECT_EQ(r.out[0].toStdString(), examplePath("perigal.fig").toStdString() + ": figure correcte");
  QString heading;
  const auto values = valuesOf(r, &heading);
  EXPECT_EQ(heading, "valeurs:");
  // Every named object once, the construction's inner ones left out: the
  // frame, the points, numbers, lines, segments and polygons counted above.
  EXPECT_EQ(values.size(), 1u + 34 + 2 + 2 + 2 + 13);
  const std::pair<const char*, const char*> cases[] = {
      {"Rxy", "repère = Xmin: -6, Xmax: 12, Ymax: 8"},
      {"A", "point = (-2, 0)"},
      {"C", "point = (-2, 2.5)"},  // on its segment at 0.5
      {"D", "point = (2, -4)"},    // an output of the construction
      {"s3", "polygone = (2, 0) (-2, 2.5) (0.5, 6.5) (4.5, 4)"},
      {"d1", "droite = (0, -2) (-4, 0.5)"},
      {"l2", "segment = (1.25, 0) (-1.25, -4)"},
      {"m1", "point = (1.3125, -1.3125)"},
      {"n5", "point = (1.25, 3.25)"},
      {"h1", "point = (8.5, 5)"},
      {"k5", "polygone = (8.25, 3.75) (8.25, 1.25) (5.75, 1.25) (5.75, 3.75)"},
      {"ok1", "nombre = 0"},
      {"r2", "point n'existe pas"},  // no message until the pieces are in place
  };
  for (const auto& [name, value] : cases) {
    ASSERT_TRUE(values.count(name)) << name;
    EXPECT_EQ(values.at(name).toStdString(), value) << name;
  }
  // In the order of the text: the frame, then A, B, … r2.
  const qsizetype first = r.out.indexOf("  valeurs:") + 1;
  EXPECT_TRUE(r.out[first].startsWith("    Rxy "));
  EXPECT_TRUE(r.out[first + 1].startsWith("    A "));
  EXPECT_TRUE(r.out.back().startsWith("    r2 "));
  // Without --values the report stops at the counts.
  EXPECT_TRUE(valuesOf(checkFigureFile(examplePath("perigal.fig"))).empty());
}

TEST(Check, GivesTheValuesAfterTheCommandsOfKeysRunToTheirEnd) {
  const QString text = figureText(
      {"n entier libre de [0,20]", "   Objet libre n, paramètre: 2", "A point libre",
       "   Objet libre A, coordonnées: 5, 5", "B = A + (n, 0)"},
      {"C1 commande de la touche K: n = n + 1", "C2 commande de la touche A: répéter 10 fois C1 toutes les 20 ms",
       "C0 commande de la touche R: remettre n, A à leurs places mémorisées", "   Places mémorisées de C0: 0 1 2"});
  struct Case {
    QString keys;
    const char* heading;
    const char* n;
    const char* b;
  };
  const Case cases[] = {
      {"", "valeurs:", "nombre = 2", "point = (7, 5)"},
      {"K", "valeurs après la touche K:", "nombre = 3", "point = (8, 5)"},
      {"a", "valeurs après la touche A:", "nombre = 12", "point = (17, 5)"},  // all ten runs
      {"RAK", "valeurs après les touches R, A, K:", "nombre = 11", "point = (12, 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    const CheckReport r = checkFigureText("essai.fig", text, {true, c.keys, {}});
    ASSERT_TRUE(r.ok);
    QString heading;
    const auto values = valuesOf(r, &heading);
    EXPECT_EQ(heading.toStdString(), c.heading);
    EXPECT_EQ(values.at("n").toStdString(), c.n);
    EXPECT_EQ(values.at("B").toStdString(), c.b);
  }
  // A key without commands, or whose runs would take too long, gives no
  // values: the error says which keys there are.
  const CheckReport none = checkFigureText("essai.fig", text, {true, "KQ", {}});
  EXPECT_FALSE(none.ok);
  EXPECT_TRUE(none.out.isEmpty());
  EXPECT_EQ(none.errors,
            QStringList{"essai.fig: aucune commande associée à la touche Q: touches de la figure: A, K, R"});
  // A million runs of a pass over three hundred numbers.
  QString loop = figureText(
      {"n = 0", "A point libre", "   Objet libre A, coordonnées: 5, 5"},
      {"C1 commande de la touche K: n = n + 1", "C2 commande de la touche A: répéter 1000000 fois C1 toutes les 1 ms"});
  for (int i = 0; i < 300; ++i) loop.replace("n = 0", QStringLiteral("n = 0\r\nm%1 = n").arg(i));
  const CheckReport tooMuch = checkFigureText("essai.fig", loop, {true, "A", {}});
  EXPECT_FALSE(tooMuch.ok);
  EXPECT_EQ(tooMuch.errors, QStringList{"essai.fig: trop de travail pour les commandes de la touche A"});
}

TEST(Check, WarnsOfWhatWillNotWorkAsMeantAndTheShippedFiguresHaveNothingToSay) {
  // A message as the window writes it, wider than the figure as it opens.
  const QString text = figureText(
      {"Position de Rxy: Xmin: -6, Xmax: 6, Ymax: 4", "   Non dessiné", "r point de coordonnées (0, 3)",
       "   Vert foncé, sans marque, nom à droite", "s point de coordonnées (0, 2)",
       "   Vert foncé, sans marque, nom à droite"},
      {"Le point r affiche le message: Les cinq pièces recouvrent exactement le carré construit sur l'hypoténuse "
       "du triangle rectangle, et rien ne dépasse",
       "Le point s affiche le message: Bravo"});
  const CheckReport r = checkFigureText("essai.fig", text);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.errors.isEmpty());
  EXPECT_EQ(r.warnings, QStringList{"essai.fig:10:32: attention: le message est plus long que la place à côté de son "
                                    "point quand la figure s'ouvre: il s'écrit sur 2 lignes"});
  for (const QString& shipped : {examplePath("perigal.fig"), examplePath("bhaskara.fig"),
                                 QFileInfo(QStringLiteral(__FILE__)).dir().filePath("../../activity/dissection.fig")}) {
    SCOPED_TRACE(shipped.toStdString());
    const CheckReport s = checkFigureFile(shipped);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.warnings, QStringList());
  }
}

TEST(Check, PrintsTheControlCharactersOfAFileNameEscaped) {
  // A file name must not drive the terminal it is printed on.
  EXPECT_EQ(errorLine("a\x1b[2Jb.fig", 3, 4, "fin\rligne"), "a\\x1B[2Jb.fig:3:4: fin\\x0Dligne");
  // Nor turn the text around it, hide a part of it or run over two lines:
  // every bidi control, invisible format character and separator is shown
  // by its code, a pair of surrogates by its one character.
  const struct {
    const char16_t* text;
    const char* shown;
  } cases[] = {
      {u"Été \u202Egif.fig", "Été \\u202Egif.fig"},
      {u"a\u202Ab\u202Bc\u202Cd\u202De", "a\\u202Ab\\u202Bc\\u202Cd\\u202De"},
      {u"\u2066x\u2067y\u2068z\u2069", "\\u2066x\\u2067y\\u2068z\\u2069"},
      {u"\u200Eg\u200Fd\u061Ca", "\\u200Eg\\u200Fd\\u061Ca"},
      {u"in\u200Bvi\u200Dsi\u2060ble\uFEFF", "in\\u200Bvi\\u200Dsi\\u2060ble\\uFEFF"},
      {u"ligne\u2028paragraphe\u2029fin\u0085", "ligne\\u2028paragraphe\\u2029fin\\x85"},
      {u"tag\U000E0041 \U0001D400 ok", "tag\\U000E0041 \U0001D400 ok"},
      {u"μ(x) ≤ 5 — « AB »", "μ(x) ≤ 5 — « AB »"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(QString::fromUtf16(c.text)).toStdString(), c.shown);
}

TEST(Check, AFileNameThatIsNotUtf8IsOpenedByItsBytesAndShownByThem) {
  QTemporaryDir dir;
  const QByteArray bytes = QFile::encodeName(dir.path()) + "/caf\xe9 \xff.fig";
  const QString name = fileNameFromArgument(bytes.constData());
  EXPECT_EQ(fileNameBytes(name), bytes);
  EXPECT_EQ(fileNameBytes(fileNameFromArgument("Été \xf0\x9f\x98\x80.fig")), "Été \xf0\x9f\x98\x80.fig");
  EXPECT_TRUE(printable(name).endsWith("/caf\\xE9 \\xFF.fig")) << printable(name).toStdString();
  // Absent, then there.
  EXPECT_EQ(checkFigureFile(name).errors, QStringList{printable(name) + ": fichier introuvable"});
  {
    std::FILE* f = std::fopen(bytes.constData(), "wb");
    ASSERT_TRUE(f);
    const QByteArray text = figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0"}).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), f);
    std::fclose(f);
  }
  const CheckReport r = checkFigureFile(name);
  EXPECT_TRUE(r.ok);
  ASSERT_FALSE(r.out.isEmpty());
  EXPECT_EQ(r.out[0], printable(name) + ": figure correcte");
  // A preview is written under such a name too.
  QStringList errors;
  const QString image = fileNameFromArgument((QFile::encodeName(dir.path()) + "/vignette \xfe.png").constData());
  EXPECT_TRUE(writeThumbnail(name, image, 64, &errors)) << errors.join("\n").toStdString();
  struct stat st {};
  EXPECT_EQ(::stat(fileNameBytes(image).constData(), &st), 0);
  EXPECT_GT(st.st_size, 0);
}

TEST(PlayerWindow, HoldsTheComponentAloneAndTakesKeysAtOnce) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  const QString text = figureText({"n = 0", "A point libre", "   Objet libre A, coordonnées: 0, 0"},
                                  {"C1 commande de la touche K: n = n + 1"});
  PlayerWindow w("/dossier/essai.fig", text, {}, false);
  EXPECT_EQ(w.windowTitle(), "Essai — essai.fig");
  EXPECT_EQ(w.component().textecourant(), text);
  w.show();
  // The component alone shows: nothing else of the window (its values, its
  // warnings, the errors over it) until there is something to say.
  QWidget* canvas = w.component().widget();
  for (QWidget* c : w.findChildren<QWidget*>())
    if (c->isVisible() && c != canvas && !c->isAncestorOf(canvas) && !canvas->isAncestorOf(c))
      ADD_FAILURE() << "also shown: " << c->metaObject()->className();
  EXPECT_EQ(canvas->geometry().size(), w.size());
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(w.windowHandle(), Qt::Key_K);  // no click on the figure first
  EXPECT_EQ(*w.component().figure().number("n"), 1);
}

TEST(PlayerWindow, ListsTheErrorsOfAFigureThatDoesNotRead) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  PlayerWindow w("/dossier/essai.fig", figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B = C"}),
                 {}, false);
  w.show();
  EXPECT_FALSE(w.reads());
  EXPECT_EQ(w.windowTitle(), "essai.fig — figure incorrecte");
  auto* text = w.findChild<QPlainTextEdit*>();
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->isVisible());
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(text->toPlainText(), "essai.fig:5:5: objet inconnu: C");
  // A file that cannot be read at all says why, in the same place.
  PlayerWindow gone("/dossier/absente.fig", std::nullopt, {"fichier introuvable"}, false);
  EXPECT_EQ(gone.findChild<QPlainTextEdit*>()->toPlainText(), "absente.fig: fichier introuvable");
}

namespace {

// A figure with its frame, a point to drag and a number, for the file that
// is followed.
QString followed(const char* a, const char* extra = "n = 1", const char* frame = "Xmin: -5, Xmax: 5, Ymax: 4") {
  return figureText({QStringLiteral("Position de Rxy: ") + frame, "   Non dessiné", "A point libre",
                     QStringLiteral("   Objet libre A, coordonnées: ") + a, extra, "B = A + (n, 0)"});
}

}  // namespace

TEST(PlayerWindow, FollowsItsFileThroughWriteRenameBreakAndMendWithinHalfASecond) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = write(dir, "suivie.fig", followed("1, 1").toUtf8());
  PlayerWindow w(path, followed("1, 1"));
  int reloads = 0;
  w.onReload = [&] { ++reloads; };
  w.resize(600, 400);
  w.show();
  auto point = [&](const char* name) {
    return w.component().figure().point(name).value_or(lv::geometry::Vec2{99, 99});
  };
  EXPECT_EQ(point("B"), (lv::geometry::Vec2{2, 1}));
  const lv::geometry::WorldRect view = w.component().world();

  struct Step {
    const char* how;
    std::function<void()> save;
    bool reads;
    lv::geometry::Vec2 b;  // where B is then (the last figure that read)
  };
  auto inPlace = [&](const QString& text) { return [&, text] { write(dir, "suivie.fig", text.toUtf8()); }; };
  auto renamed = [&](const QString& text) {
    return [&, text] {
      // As an editor saves: the whole text beside, then renamed over it.
      const QString beside = write(dir, ".suivie.fig.tmp", text.toUtf8());
      ASSERT_EQ(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
    };
  };
  const Step steps[] = {
      {"written in place", inPlace(followed("3, 1")), true, {4, 1}},
      {"written beside and renamed over it", renamed(followed("3, 2", "n = 2")), true, {5, 2}},
      {"broken", inPlace(followed("3, 2", "n = m")), false, {5, 2}},
      {"removed", [&] { QFile::remove(path); }, false, {5, 2}},
      {"back, still broken", renamed(followed("3, 2", "n = 2,5")), false, {5, 2}},
      {"mended", renamed(followed("0, 0", "n = 2")), true, {2, 0}},
  };
  int expected = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.how);
    // A point the teacher dragged: the file is the truth again.
    w.component().drag(w.component().figure().find("A"), {-4, -3}, view);
    s.save();
    clock.advance(0.5);
    EXPECT_EQ(reloads, ++expected);
    EXPECT_EQ(w.reads(), s.reads);
    auto* errors = w.findChild<QPlainTextEdit*>();
    EXPECT_EQ(errors->isVisible(), !s.reads);
    EXPECT_EQ(w.component().widget()->isEnabled(), s.reads);
    if (s.reads) {
      EXPECT_EQ(point("B"), s.b);
      EXPECT_EQ(w.windowTitle(), "Essai — suivie.fig");
    } else {
      // The last figure that read stays under the errors, as it was left.
      EXPECT_EQ(point("A"), (lv::geometry::Vec2{-4, -3}));
      EXPECT_EQ(w.windowTitle(), "suivie.fig — figure incorrecte");
      EXPECT_FALSE(errors->toPlainText().isEmpty());
      EXPECT_EQ(errors->toPlainText(), w.errors().join(u'\n'));
    }
    // The same frame's window: the view stays.
    EXPECT_EQ(w.component().world(), view);
  }
  // Saved again as it is, the file is not read again into the window: the
  // points stay where they were dragged.
  w.component().drag(w.component().figure().find("A"), {-4, -3}, view);
  inPlace(followed("0, 0", "n = 2"))();
  clock.advance(1);
  EXPECT_EQ(reloads, expected);
  EXPECT_EQ(point("A"), (lv::geometry::Vec2{-4, -3}));
  // Another frame's window: the view is fitted again.
  inPlace(followed("0, 0", "n = 2", "Xmin: -50, Xmax: 50, Ymax: 40"))();
  clock.advance(0.5);
  EXPECT_EQ(reloads, expected + 1);
  EXPECT_NE(w.component().world(), view);
}

TEST(PlayerWindow, ShowsTheValuesOnDemandBesideTheFigureAndTheirChanges) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  PlayerWindow w("/dossier/essai.fig", followed("1, 1"), {}, false);
  w.show();
  EXPECT_FALSE(w.valuesShown());
  // F2, anywhere in the window, or the figure's menu.
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(w.windowHandle(), Qt::Key_F2);
  ASSERT_TRUE(w.valuesShown());
  QTreeWidget* list = w.valuesList();
  auto rowOf = [&](const char* name) {
    const auto found = list->findItems(name, Qt::MatchExactly, 0);
    return found.isEmpty() ? QStringList() : QStringList{found[0]->text(1), found[0]->text(2)};
  };
  EXPECT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(rowOf("Rxy"), (QStringList{"repère", "Xmin: -5, Xmax: 5, Ymax: 4"}));
  EXPECT_EQ(rowOf("A"), (QStringList{"point", "(1, 1)"}));
  EXPECT_EQ(rowOf("B"), (QStringList{"point", "(2, 1)"}));
  EXPECT_EQ(rowOf("n"), (QStringList{"nombre", "1"}));
  // As points move, and as lines are sent.
  w.component().drag(w.component().figure().find("A"), {-1.5, 2}, w.component().world());
  EXPECT_EQ(rowOf("B"), (QStringList{"point", "(-0.5, 2)"}));
  w.component().executeligne("n = 0/0");
  EXPECT_EQ(rowOf("B"), (QStringList{"point", "n'existe pas"}));
  QTest::keyClick(w.windowHandle(), Qt::Key_F2);
  EXPECT_FALSE(w.valuesShown());
  // The same entry in the figure's menu, and only the player's.
  QMenu menu;
  auto* canvas = static_cast<lv::component::Canvas*>(w.component().widget());
  ASSERT_TRUE(canvas->menuEntries);
  canvas->menuEntries(menu);
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(menu.actions()[0]->text(), QString::fromUtf16(PlayerWindow::kValuesEntry));
  menu.actions()[0]->trigger();
  EXPECT_TRUE(w.valuesShown());
}

TEST(PlayerWindow, ShowsTheFiguresWarningsInABandUnderIt) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed{clock};
  QString unused = followed("1, 1");
  unused.replace("n = 1", "n = 1\r\nm = 3");
  PlayerWindow w("/dossier/essai.fig", unused, {}, false);
  w.show();
  EXPECT_EQ(w.warnings(), QStringList{"8:1: attention: m est défini mais ni utilisé ni dessiné"});
  auto* band = w.findChild<QLabel*>();
  ASSERT_TRUE(band);
  EXPECT_TRUE(band->isVisible());
  EXPECT_EQ(band->text(), w.warnings().join(u'\n'));
  PlayerWindow quiet("/dossier/essai.fig", followed("1, 1"), {}, false);
  quiet.show();
  EXPECT_TRUE(quiet.warnings().isEmpty());
  EXPECT_FALSE(quiet.findChild<QLabel*>()->isVisible());
}

TEST(PlayerWindow, FirstSizeIsThreeByTwoWithinTheScreen) {
  EXPECT_EQ(initialSize({1600, 900}), QSize(1012, 674));
  EXPECT_EQ(initialSize({1080, 1920}), QSize(810, 540));  // portrait
  EXPECT_EQ(initialSize({200, 100}), QSize(300, 200));
}

TEST(Thumbnail, ShowsTheWholeFigureThreeByTwoAtEverySize) {
  QRectF first;
  for (int size : {128, 256, 1024}) {
    SCOPED_TRACE(size);
    const QImage image = thumbnailImage(kSegment, size);
    ASSERT_EQ(image.size(), QSize(size, qRound(size * 2.0 / 3.0)));
    // The whole figure scaled, never a corner of it: the same part of the
    // picture at every size.
    const QRectF drawn = drawnPart(image);
    ASSERT_FALSE(drawn.isEmpty());
    if (first.isNull()) first = drawn;
    EXPECT_NEAR(drawn.left(), first.left(), 0.03);
    EXPECT_NEAR(drawn.top(), first.top(), 0.03);
    EXPECT_NEAR(drawn.right(), first.right(), 0.03);
    EXPECT_NEAR(drawn.bottom(), first.bottom(), 0.03);
    EXPECT_GT(drawn.width(), 0.5);
  }
  for (int size : {0, -1, kLargestThumbnail + 1}) EXPECT_TRUE(thumbnailImage(kSegment, size).isNull()) << size;
  EXPECT_EQ(thumbnailImage(kSegment, 1).size(), QSize(1, 1));
  EXPECT_TRUE(thumbnailImage("Figure\r\nB milieu de [A,Z]\r\nFin de la figure", 128).isNull());
}

TEST(Thumbnail, WritesAWholePngOrNothingAndSaysWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = write(dir, "bonne.fig", kSegment.toUtf8());
  const QString broken =
      write(dir, "cassee.fig",
            figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B milieu de [A,Z]"}).toUtf8());
  const QString image = dir.filePath("vignette.png");
  QStringList errors;
  ASSERT_TRUE(writeThumbnail(good, image, 128, &errors));
  EXPECT_TRUE(errors.isEmpty());
  QImageReader reader(image);
  EXPECT_EQ(reader.format(), "png");
  EXPECT_EQ(reader.size(), QSize(128, 85));

  struct Case {
    QString figure, image;
    QString error;
  };
  const Case cases[] = {
      {broken, dir.filePath("b.png"), broken + ":5:16: point inconnu: Z"},
      {dir.filePath("absente.fig"), dir.filePath("c.png"), dir.filePath("absente.fig") + ": fichier introuvable"},
      {good, dir.filePath("absent/d.png"), dir.filePath("absent/d.png") + ": image impossible à écrire"},
      {good, dir.path(), dir.path() + ": image impossible à écrire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure.toStdString());
    QStringList e;
    EXPECT_FALSE(writeThumbnail(c.figure, c.image, 128, &e));
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e[0].startsWith(c.error)) << e[0].toStdString();
    EXPECT_FALSE(QFileInfo(c.image).isFile());
  }
  // An image already there stays as it was when the figure does not read,
  // and no half-written file is left beside it.
  QFile before(image);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray bytes = before.readAll();
  before.close();
  EXPECT_FALSE(writeThumbnail(broken, image, 256, &errors));
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  EXPECT_EQ(before.readAll(), bytes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"bonne.fig", "cassee.fig", "vignette.png"}));
}
