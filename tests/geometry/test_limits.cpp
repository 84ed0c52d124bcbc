// The limits of what a figure text may hold: each one refuses the text at
// the line that passes it, with its error, and lets through what stays
// within it; numbers out of the range a figure can draw are refused like any
// malformed value.
#include <gtest/gtest.h>

#include "geometry/figure.h"
#include "geometry/limits.h"
#include "tests/geometry/figures.h"

using namespace lv::geometry;
using lv::geometry::test::figureText;

namespace {

const QStringList kPoint = {"A point libre", "   Objet libre A, coordonnées: 0, 0"};

QStringList repeated(int n, const QString& pattern) {
  QStringList lines;
  for (int i = 0; i < n; ++i) lines << pattern.arg(i);
  return lines;
}

QString constructions(int n) {
  QStringList lines{"Figure", ""};
  for (int i = 0; i < n; ++i)
    lines << QString("Début de [C%1]").arg(i) << "Entrée P: point"
          << "Entrée m: nom" << QString("Forme: #2 c%1 de #1").arg(i) << "m = P + (1, 0)"
          << QString("Fin de [C%1]").arg(i);
  lines << "Fin de la figure";
  return lines.join("\r\n");
}

// Fifty constructions, each applying the one before, with `body` besides:
// the trial of the k-th reads the bodies of all those below it.
QString chain(const QString& body) {
  QStringList lines{"Figure", ""};
  for (int i = 0; i < 50; ++i) {
    lines << QString("Début de [C%1]").arg(i) << "Entrée P: point"
          << "Entrée m: nom" << QString("Forme: #2 c%1 de #1").arg(i) << body
          << (i == 0 ? QString("m = P + (1, 0)") : QString("m c%1 de P").arg(i - 1)) << QString("Fin de [C%1]").arg(i);
  }
  lines << "" << kPoint << "B c49 de A"
        << ""
        << "Fin de la figure";
  return lines.join("\r\n");
}

QString sum(int terms) { return "1" + QString("+1").repeated(terms - 1); }

}  // namespace

TEST(Limits, TheTrialsOfConstructionsAreChargedToTheReadingsBudget) {
  // Each construction is tried as it is read: what the trials build and
  // read counts with the figure's own, however deep they go.
  const struct {
    const char* what;
    QString body;
    const char* error;  // empty: the text reads
  } cases[] = {
      {"light bodies", "h = " + sum(20) + "\r\n// " + QString(100, 'x'), ""},
      {"heavy bodies", "h = " + sum(600), "constructions trop lourdes à lire: plus de 120000 unités de travail"},
      {"long bodies", repeated(400, "h%1 = 1").join("\r\n"),
       "constructions trop longues à appliquer: plus de 20000 lignes ou 1048576 caractères"},
      {"wide bodies", "// " + QString(8000, 'x'),
       "constructions trop longues à appliquer: plus de 20000 lignes ou 1048576 caractères"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString error;
    const bool read = Figure::read(chain(c.body), &error).has_value();
    EXPECT_EQ(read, *c.error == 0) << error.toStdString();
    if (!read) {
      EXPECT_TRUE(error.endsWith(c.error)) << error.toStdString();
    }
  }
}

TEST(Limits, EachCapRefusesTheTextThatPassesItAndTakesTheOneAtIt) {
  const auto sticks = [](int n) {
    return figureText(kPoint + repeated(n, "P%1 point libre\r\n   Objet libre P%1, coordonnées: 1, 1"),
                      repeated(n, "Le point P%1 doit coller au point A"));
  };
  const auto messages = [](int n) {
    return figureText(repeated(n, "P%1 point libre\r\n   Objet libre P%1, coordonnées: 1, 1"),
                      repeated(n, "Le point P%1 affiche le message: ici"));
  };
  const auto commands = [](int n) { return lv::geometry::test::manyCommands(n); };
  const auto numbers = [](int n) { return lv::geometry::test::chainedNumbers(n, 0); };
  // Each parenthesis, call, sign or power opens one level of an expression.
  const auto nested = [](const QString& open, const QString& inner, const QString& close) {
    return [=](int n) { return figureText({"c = " + open.repeated(n) + inner + close.repeated(n)}); };
  };
  const struct {
    const char* what;
    std::function<QString(int)> text;
    int cap;
    const char* error;
  } cases[] = {
      {"commands", commands, kMaxCommands, "trop de commandes"},
      {"sticking rules", sticks, kMaxStickRules, "trop de règles"},
      {"messages", messages, kMaxMessages, "trop de messages"},
      {"constructions", constructions, kMaxConstructions, "trop de constructions"},
      {"parentheses", nested("(", "1", ")"), kMaxExpressionDepth, "expression trop imbriquée: plus de 64 niveaux"},
      {"calls", nested("abs(", "1", ")"), kMaxExpressionDepth, "expression trop imbriquée: plus de 64 niveaux"},
      {"signs", nested("-", "1", ""), kMaxExpressionDepth, "expression trop imbriquée: plus de 64 niveaux"},
      {"powers", nested("1^", "1", ""), kMaxExpressionDepth, "expression trop imbriquée: plus de 64 niveaux"},
      // Each chained number costs four units of a pass: itself and three terms.
      {"work of a pass", numbers, static_cast<int>(kMaxPassCost / 4), "figure trop lourde à calculer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString error;
    EXPECT_TRUE(Figure::read(c.text(c.cap), &error)) << error.toStdString();
    EXPECT_FALSE(Figure::read(c.text(c.cap + 1), &error));
    EXPECT_TRUE(error.startsWith("ligne ")) << error.toStdString();
    EXPECT_TRUE(error.endsWith(c.error)) << error.toStdString();
  }
}

TEST(Limits, AHundredThousandCommandsAndOverlongTextsAreRefusedAtOnce) {
  // Refused on its size, before a line is read: nothing is compared name to
  // name, which made such a text take half a minute.
  QString error;
  EXPECT_FALSE(Figure::read(lv::geometry::test::manyCommands(100000), &error));
  EXPECT_EQ(error, "texte trop long: plus de 1048576 caractères");
  EXPECT_FALSE(Figure::read(figureText({"x = 1" + QString(kMaxLineChars, ' ')}), &error));
  EXPECT_EQ(error, "ligne 3: ligne trop longue: plus de 8192 caractères");
  // Points written one after the other are cut by trying names: bounded too,
  // though each line here has its one way to be cut.
  QStringList points{"b point libre", "   Objet libre b, coordonnées: 0, 0"};
  points << repeated(8, "q%1 polygone " + QString(kMaxLineChars / 2, 'b'));
  EXPECT_FALSE(Figure::read(figureText(points), &error));
  EXPECT_TRUE(error.contains("points trop longs à lire")) << error.toStdString();
}

TEST(Limits, NumbersBeyondTheDrawableRangeAreRefusedLikeMalformedOnes) {
  const struct {
    QStringList objects;
    QStringList after;
  } cases[] = {
      {{"A point libre", "   Objet libre A, coordonnées: 1e308, 1e308"}, {}},
      {{"A point libre", "   Objet libre A, coordonnées: 2e9, 0"}, {}},
      {{"A point libre", "   Objet libre A, coordonnées: nan, 0"}, {}},
      {{"k entier libre de [0,1e10]", "   Objet libre k, paramètre: 1"}, {}},
      {{"x = 1e10"}, {}},
      {{"x = -1.5e9 + 1"}, {}},
      {{"Position de R: Xmin: -1e10, Xmax: 1, Ymax: 1"}, {}},
      {kPoint,
       {"C0 commande de la touche R: remettre A à leurs places mémorisées", "   Places mémorisées de C0: 0 1e12"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.objects + c.after).join(" / ").toStdString());
    QString error;
    EXPECT_FALSE(Figure::read(figureText(c.objects, c.after), &error));
    EXPECT_TRUE(error.startsWith("ligne ")) << error.toStdString();
  }
  EXPECT_TRUE(Figure::read(figureText({"A point libre", "   Objet libre A, coordonnées: -1e9, 1e9", "x = 1e9"})));
}

TEST(Limits, APointIsNeverPutOutOfRangeSoTheTextWrittenAlwaysReadsBack) {
  // A sticking rule whose target lies too far leaves its point where it is.
  auto f = Figure::read(
      figureText(kPoint + QStringList{"D point libre", "   Objet libre D, coordonnées: 1, 1", "E = A + (1e9, 0)*3"},
                 {"Le point D doit coller au point E"}));
  ASSERT_TRUE(f);
  EXPECT_EQ(*f->point("D"), (Vec2{1, 1}));
  EXPECT_FALSE(f->movePoint(f->find("D"), {2e9, 0}));
  EXPECT_TRUE(Figure::read(f->write()));
}
