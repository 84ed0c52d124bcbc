// The engine on small figures: evaluation in order, objects that do not
// exist and come back, expressions, constrained points, sticking rules,
// constructions, and texts that must be refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/number_format.h"
#include "geometry/sent_line.h"
#include "tests/geometry/figures.h"

using namespace lv::geometry;
using lv::geometry::test::readObjects;

namespace {

const QStringList kTwoLines = {
    "A point libre",
    "   Objet libre A, coordonnées: 0, 0",
    "B point libre",
    "   Objet libre B, coordonnées: 4, 0",
    "C point libre",
    "   Objet libre C, coordonnées: 1, -1",
    "D point libre",
    "   Objet libre D, coordonnées: 1, 3",
    "I intersection des droites (AB) et (CD)",
    "J milieu de [AI]",
    "q = 1/distance(A, J)",
};

}  // namespace

TEST(Evaluation, WhatIsBuiltOnParallelLinesDoesNotExistAndComesBackWithThem) {
  auto f = readObjects(kTwoLines);
  ASSERT_TRUE(f);
  EXPECT_NEAR(f->point("J")->x, 0.5, 1e-12);
  EXPECT_NEAR(*f->number("q"), 2.0, 1e-12);

  // C is at (1, -1), so with D at (5, -1) both lines are horizontal and have no common point.
  f->movePoint(f->find("D"), {5, -1});  // (CD) now along (AB)
  f->evaluate();
  EXPECT_FALSE(f->point("I"));
  EXPECT_FALSE(f->point("J"));
  EXPECT_FALSE(f->number("q"));

  f->movePoint(f->find("C"), {0, -1});
  f->movePoint(f->find("D"), {0, 3});  // I at A: q divides by zero
  f->evaluate();
  ASSERT_TRUE(f->point("J"));
  EXPECT_FALSE(f->number("q"));

  // (CD) becomes x = 2: I = (2, 0), J = (1, 0) and q = 1/1, so the number that was missing twice
  // is back.
  f->movePoint(f->find("C"), {2, -1});
  f->movePoint(f->find("D"), {2, 3});
  f->evaluate();
  EXPECT_NEAR(*f->number("q"), 1.0, 1e-12);
}

TEST(Evaluation, ChangesNameEachObjectWhoseValueMovedOnceAndNothingElse) {
  auto f = readObjects(kTwoLines);
  ASSERT_TRUE(f);
  // Empties the list first, so that what reading the figure may have recorded does not count in
  // the checks below.
  f->clearChanges();
  // Sorted by name because the test makes no claim about the order in which changes are recorded;
  // the expected strings must therefore be in sorted order as well.
  auto changes = [&] {
    QStringList names;
    for (int i : f->changes()) names << f->node(i).name;
    names.sort();
    return names.join(u' ');
  };
  f->movePoint(f->find("B"), {4, 0});  // where it was
  f->evaluate();
  EXPECT_EQ(changes(), "");
  // Two moves with an evaluation after each, and no clearing between them: the list gathers over
  // evaluations, and C, I, J and q must still appear once each.
  f->movePoint(f->find("C"), {2, -1});  // I stays on (AB): only what reads C moves
  f->evaluate();
  f->movePoint(f->find("C"), {3, -1});
  f->evaluate();
  EXPECT_EQ(changes(), "C I J q");
  f->clearChanges();
  // C stayed at (3, -1), so (CD) becomes horizontal. Ceasing to exist counts as a change of value,
  // which is why I, J and q are named although they have no new value. C is absent because it has
  // not moved since the list was cleared.
  f->movePoint(f->find("D"), {7, -1});  // parallel: I, J and q stop existing
  f->evaluate();
  EXPECT_EQ(changes(), "D I J q");
}

// In the text q reads A and J; the sent line makes it read C and D. If the record of who reads
// what kept the old links, a move of D would leave q at its former value.
TEST(Evaluation, AnExpressionAssignedAgainFollowsWhatItNowReads) {
  // Only what reads a moved object is computed again: an expression that
  // reads other objects after an assignment must follow those.
  auto f = readObjects(kTwoLines);
  ASSERT_TRUE(f);
  const SentLine line = parseSentLine(*f, "q = distance(C, D)");
  ASSERT_EQ(line.kind, SentLine::Kind::Assignment);
  // Parsing leaves the figure alone; this call puts the new expression in, and the value is there
  // to read after evaluate(). The distance from (1, -1) to (1, 3) is 4.
  applySentLine(*f, line);
  f->evaluate();
  EXPECT_NEAR(*f->number("q"), 4.0, 1e-12);
  f->movePoint(f->find("D"), {1, 7});
  f->evaluate();
  EXPECT_NEAR(*f->number("q"), 8.0, 1e-12);
  // Both operands are tried, D above and C here, since a link could be missing for just one of
  // them: from (1, 1) to (1, 7) is 6.
  f->movePoint(f->find("C"), {1, 1});
  f->evaluate();
  EXPECT_NEAR(*f->number("q"), 6.0, 1e-12);
  // Reading less than before: it still follows what it reads.
  const SentLine fewer = parseSentLine(*f, "q = distance(D, D) + x(D)");
  // The distance from D to itself is 0, so q equals x(D), 1 at first. D is read twice in one
  // expression and C no longer at all; moving D to x = 5 must still give 5.
  ASSERT_EQ(fewer.kind, SentLine::Kind::Assignment);
  applySentLine(*f, fewer);
  f->evaluate();
  EXPECT_NEAR(*f->number("q"), 1.0, 1e-12);
  f->movePoint(f->find("D"), {5, 7});
  f->evaluate();
  EXPECT_NEAR(*f->number("q"), 5.0, 1e-12);
}

// R is A turned about O, so its y must be exactly 0. A sine and cosine taken from pi/2 in floating
// point would leave a remainder near 1e-16 and the angle would miss 90. The checks therefore use
// plain equality; a tolerance would hide the very error they look for. The turn of -270 must
// reduce to the same quarter turn.
TEST(Evaluation, AQuarterTurnIsExactSoSquaresKeepTheirRightAngles) {
  auto f = readObjects({"O point libre", "   Objet libre O, coordonnées: -3.3, 0", "A point libre",
                        "   Objet libre A, coordonnées: -3.3, 2.53307263",
                        "R image de A par la rotation de centre O et d'angle 90",
                        "S image de R par la rotation de centre O et d'angle -270", "a = angle(A, O, R)"});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->point("R")->y, 0.0);
  EXPECT_EQ(f->point("R")->x, -3.3 - 2.53307263);
  EXPECT_EQ(*f->number("a"), 90.0);
  EXPECT_EQ(f->point("S")->x, -3.3);
}

// One expression and the value expected of it. An empty value means that the text is well formed
// and is read, but the object has no value; a text that cannot be read is another matter, tested
// under Reading.
struct ExpressionCase {
  const char* text;
  std::optional<double> value;  // nothing: does not exist
};

TEST(Evaluation, Expressions) {
  // With A = (1, 2), B = (4, 6), C = (-3, 5) and k = 3. Powers group from the right, 2^(3^2) =
  // 512, and bind tighter than the minus sign. Comparisons have a tolerance: 0.1 + 0.2 equals 0.3,
  // and a value 1e-12 under 0.04 is not less than it. ent rounds down, so ent(-2.5) is -3 and the
  // sum is -3 + 1 + 2 + 1 = 1. Angles are in degrees.
  const ExpressionCase cases[] = {
      {"1 + 2*3 - 4/8", 6.5},
      {"2^3^2", 512},
      {"-2^2", -4},
      {"distance(A, B)", 5},
      {"x(B - A) + y(B)", 9},
      {"norme((3, 4))", 5},
      {"angle(B, A, C)", 90},
      {"µ(1 < k ≤ 3)", 1},
      {"µ(3 < k ≤ 5)", 0},
      {"mu(k = 3 et non (k ≠ 3) ou k > 10)", 1},
      {"µ(0.1 + 0.2 = 0.3)", 1},
      {"µ(0.04 - 1e-12 < 0.04)", 0},
      {"µ(0.0399 < 0.04)", 1},
      {"1/µ(k > 5)", std::nullopt},
      {"racine(0 - 1)", std::nullopt},
      {"1/(k - 3)", std::nullopt},
      {"10^400", std::nullopt},
      {"ent(-2.5) + abs(-1) + max(1, 2) + min(1, 2)", 1},
      {"cos(60) + sin(30)", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = readObjects({"A point libre", "   Objet libre A, coordonnées: 1, 2", "B = A + (3, 4)", "C = A + (-4, 3)",
                          "k = 3", QStringLiteral("r = ") + QString::fromUtf8(c.text)});
    // The figure must read even in the cases without a value: dividing by zero, a root of -1 or an
    // overflow such as 10^400 makes r absent and does not refuse the text.
    ASSERT_TRUE(f);
    auto v = f->number("r");
    // An assertion, not an expectation: it ends the test on a mismatch, so that *c.value below is
    // not read when empty.
    ASSERT_EQ(v.has_value(), c.value.has_value());
    if (v) {
      EXPECT_NEAR(*v, *c.value, 1e-9);
    }
  }
}

// Steps of 15 degrees over two full turns meet each quarter and half turn from both sides, and the
// turns beyond a half that must be brought back: 270 has to come out as -90.
TEST(Evaluation, ASignedAngleTurnsTheFirstDirectionOntoTheSecondWithinAHalfTurnEachWay) {
  // The second vector a turn of `turn` degrees from the first, longer, both
  // in a slanted direction: the angle is the turn brought into (−180, 180],
  // and the same of three points at the middle one.
  for (int turn = -360; turn <= 360; turn += 15) {
    SCOPED_TRACE(turn);
    const double r = turn * std::numbers::pi / 180;
    // u has length 1 and direction 0.3 radian; v has length 3 and direction 0.3 plus the turn, so
    // the lengths must not matter. The numbers go through formatNumber because they become part of
    // the figure's text. In that text cos and sin take degrees, hence the conversion in u.
    const QString v =
        QStringLiteral("(%1, %2)").arg(formatNumber(3 * std::cos(r + 0.3)), formatNumber(3 * std::sin(r + 0.3)));
    auto f = readObjects({"S point libre", "   Objet libre S, coordonnées: 1, 2",
                          "u = (cos(0.3 * 180 / 3.14159265358979), sin(0.3 * 180 / 3.14159265358979))", "A = S + u",
                          "B = S + " + v, "a = angle orienté(u, " + v + ")", "b = angle orienté(A, S, B)",
                          "c = angle orienté(B, S, A)", "z = angle orienté(u, (0, 0))"});
    ASSERT_TRUE(f);
    // Within (−180, 180], and the turn there: near a half turn, rounding
    // may give either end's side.
    auto turnOf = [](double a) {
      EXPECT_GT(a, -180);
      EXPECT_LE(a, 180);
      return a;
    };
    // Compares modulo a full turn: for a = -180 + 1e-12 and b = 180 the difference is close to
    // -360, whose remainder is close to 0. A plain difference would fail at half turns, where
    // either end may come out.
    auto same = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 1e-9; };
    EXPECT_TRUE(same(turnOf(*f->number("a")), turn));
    EXPECT_TRUE(same(turnOf(*f->number("b")), turn));
    EXPECT_TRUE(same(turnOf(*f->number("c")), -turn));  // the other way round
    // The zero vector has no direction, so there is no angle to it. The object is absent, rather
    // than 0.
    EXPECT_FALSE(f->number("z"));
  }
  // Quarter and half turns are exact; in radians, a half turn is π.
  auto f = readObjects({"q = angle orienté((2, 0), (0, 5))", "m = angle orienté((2, 0), (0, -5))",
                        "h = angle orienté((2, 0), (-7, 0))", "e = angle orienté((2, 0), (7, -0))"});
  ASSERT_TRUE(f);
  EXPECT_EQ(*f->number("q"), 90);
  EXPECT_EQ(*f->number("m"), -90);
  // The half turn belongs to the upper end of the range: 180, not -180.
  EXPECT_EQ(*f->number("h"), 180);
  EXPECT_EQ(*f->number("e"), 0);
  auto g = readObjects({"h = angle orienté((2, 0), (-7, 0))", "t = angle orienté((1, 0), (-1, -1))"},
                       {"Angles en radians par défaut"});
  // The section after the objects changes the unit for the whole figure, so the same expressions
  // now give pi and, for the direction (-1, -1), -135 degrees as -3 pi/4.
  ASSERT_TRUE(g);
  EXPECT_EQ(*g->number("h"), std::numbers::pi);
  EXPECT_NEAR(*g->number("t"), -3 * std::numbers::pi / 4, 1e-12);
  // Its arguments: two vectors or three points, nothing else.
  for (const char* wrong : {"angle orienté((1, 0))", "angle orienté(S, (1, 0))", "angle orienté((1, 0), (0, 1), S)",
                            "angle oriente((1, 0), (0, 1))"}) {
    SCOPED_TRACE(wrong);
    // S is defined so that the refusal comes from the kind or number of arguments and not from an
    // unknown name. The last text lacks the accent, and the name is not recognised without it.
    EXPECT_FALSE(readObjects({"S point libre", "   Objet libre S, coordonnées: 1, 2", QStringLiteral("a = ") + wrong}));
  }
}

TEST(Evaluation, PointOnASegmentFollowsTheProjectionAndNeverLeavesTheSegment) {
  auto f = readObjects({"A point libre", "   Objet libre A, coordonnées: 1, 1", "B point libre",
                        "   Objet libre B, coordonnées: 5, 1", "M point libre sur [AB]",
                        "   Objet libre M, paramètre: 0.5"});
  ASSERT_TRUE(f);
  const int m = f->find("M");
  const struct {
    Vec2 pointer;
    double t;
  } cases[] = {
      {{2, 7}, 0.25}, {{4, -3}, 0.75}, {{-10, 1}, 0}, {{40, 2}, 1}, {{5, 1}, 1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(f->movePoint(m, c.pointer));
    f->evaluate();
    EXPECT_DOUBLE_EQ(f->node(m).param, c.t);
    EXPECT_DOUBLE_EQ(f->point("M")->y, 1);
  }
  // The segment moves; the point keeps its parameter.
  f->movePoint(f->find("B"), {1, 9});
  f->evaluate();
  // The last pointer left the parameter at 1, so M must be at B wherever B goes. Had the position
  // been kept instead, M would still be at (5, 1).
  EXPECT_EQ(*f->point("M"), (Vec2{1, 9}));
}

// In the first figure B must reach A + (1, 0) and A must reach B + (1, 0), which cannot both hold:
// each round pushes the pair further right. Without a bound on the rounds, reading this figure
// would not return.
TEST(Evaluation, StickingRulesPutAFreePointOnItsTargetAndChasingRulesStillEnd) {
  auto f = readObjects({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B point libre",
                        "   Objet libre B, coordonnées: 9, 9", "Q = A + (1, 0)", "W = B + (1, 0)"},
                       {"Le point B doit coller au point Q", "Le point A doit coller au point W"});
  ASSERT_TRUE(f);
  // Each rule moves the other's target: the evaluation stops after a few
  // rounds with both points where the last round left them.
  EXPECT_TRUE(f->point("A") && f->point("B"));
  auto g = readObjects({"A point libre", "   Objet libre A, coordonnées: 2, 3", "B point libre",
                        "   Objet libre B, coordonnées: 9, 9", "Q = A + (1, 0)"},
                       {"Le point B doit coller au point Q"});
  ASSERT_TRUE(g);
  // Q = (2, 3) + (1, 0), so the rule has already been applied when the figure has been read; no
  // evaluate() is needed first.
  EXPECT_EQ(*g->point("B"), (Vec2{3, 3}));
  g->movePoint(g->find("B"), {-5, -5});
  // The rule has no distance, so it holds from anywhere: B is dragged to (-5, -5) and the
  // evaluation puts it back on Q.
  g->evaluate();
  EXPECT_EQ(*g->point("B"), (Vec2{3, 3}));
}

TEST(Constructions, EachApplicationBuildsItsOwnObjectsAndShowsOnlyItsOutput) {
  const QStringList mac = {"Début de [Milieu décalé]",
                           "Entrée P: point, premier point",
                           "Entrée Q: point, second point",
                           "Entrée m: nom, nom du point",
                           "Forme: #3 décale le milieu de #1#2",
                           "I milieu de [PQ]",
                           "   Non dessiné",
                           "m = I + (0, 1)",
                           "Fin de [Milieu décalé]",
                           ""};
  QStringList lines{"Figure", ""};
  lines << mac
        << QStringList{"A point libre",
                       "   Objet libre A, coordonnées: 0, 0",
                       "B point libre",
                       "   Objet libre B, coordonnées: 2, 0",
                       "C point libre",
                       "   Objet libre C, coordonnées: 2, 4",
                       "X décale le milieu de AB",
                       "Y décale le milieu de BC",
                       "",
                       "Fin de la figure"};
  const QString text = lines.join("\r\n");
  QString err;
  auto f = Figure::read(text, &err);
  ASSERT_TRUE(f) << err.toStdString();
  EXPECT_EQ(*f->point("X"), (Vec2{1, 1}));
  EXPECT_EQ(*f->point("Y"), (Vec2{2, 3}));
  // -1 is the answer for a name the figure does not know; the inner midpoint exists for the
  // calculation but cannot be reached by name.
  EXPECT_EQ(f->find("I"), -1);
  // Writing must give back the line of each application, not the objects it built, and the
  // construction itself with its order and indents.
  EXPECT_EQ(f->write(), text);
  // What a construction builds takes no other expression: its line is the
  // construction's, and a new expression would be lost once written.
  EXPECT_EQ(parseSentLine(*f, "X = A + (5, 5)").kind, SentLine::Kind::Error);
  EXPECT_EQ(f->write(), text);
  // The inner objects are nobody else's: naming one outside is an error.
  QStringList bad = lines;
  bad.insert(bad.size() - 2, "Z = I + (1, 1)");
  EXPECT_FALSE(Figure::read(bad.join("\r\n")));
}

// Quart applies Milieu twice: M is the midpoint (2, 0) of PQ, then q the midpoint (1, 0) of PM.
// The second result must bear the name X given outside. Y reads X, which shows that the output can
// be used by that name.
TEST(Constructions, OneAppliedInsideAnotherBuildsInnerObjectsAndTheOutputKeepsItsName) {
  // Regression: the inner application's objects came out as objects of the
  // figure, and the outer output took the inner one's name, so the text
  // written back no longer read.
  const QString text = QStringList{"Figure",
                                   "",
                                   "Début de [Milieu]",
                                   "Entrée A: point",
                                   "Entrée B: point",
                                   "Entrée m: nom",
                                   "Forme: #3 milieu bis de #1#2",
                                   "m milieu de [AB]",
                                   "Fin de [Milieu]",
                                   "",
                                   "Début de [Quart]",
                                   "Entrée A: point",
                                   "Entrée B: point",
                                   "Entrée q: nom",
                                   "Forme: #3 quart de #1#2",
                                   "M milieu bis de AB",
                                   "q milieu bis de AM",
                                   "Fin de [Quart]",
                                   "",
                                   "P point libre",
                                   "   Objet libre P, coordonnées: 0, 0",
                                   "Q point libre",
                                   "   Objet libre Q, coordonnées: 4, 0",
                                   "X quart de PQ",
                                   "Y = X + (0, 1)",
                                   "",
                                   "Fin de la figure"}
                           .join("\r\n");
  QString err;
  auto f = Figure::read(text, &err);
  ASSERT_TRUE(f) << err.toStdString();
  EXPECT_EQ(*f->point("X"), (Vec2{1, 0}));
  EXPECT_EQ(*f->point("Y"), (Vec2{1, 1}));
  EXPECT_EQ(f->find("M"), -1);
  // q is the name of the output inside the construction; outside, the same object answers to X
  // alone.
  EXPECT_EQ(f->find("q"), -1);
  EXPECT_EQ(f->write(), text);
}

// Besides its main output q, the construction has two more name inputs, C and D, which the
// application fills with R and S. S is P's side turned: Q = (1, 0) turned by 90 degrees about P
// gives (0, 1).
TEST(Constructions, FurtherOutputsAreTheConstructionsOwn) {
  const QStringList construction = {"Début de [Carré]",
                                    "Entrée A: point",
                                    "Entrée B: point",
                                    "Entrée q: nom",
                                    "Entrée C: nom",
                                    "Entrée D: nom",
                                    "Forme: #3 carré sur #1#2 de sommets #4 et #5",
                                    "C image de A par la rotation de centre B et d'angle -90",
                                    "D image de B par la rotation de centre A et d'angle 90",
                                    "q polygone ABCD",
                                    "Fin de [Carré]"};
  const QStringList points = {"P point libre", "   Objet libre P, coordonnées: 0, 0", "Q point libre",
                              "   Objet libre Q, coordonnées: 1, 0"};
  auto f = readObjects(construction + QStringList{""} + points + QStringList{"k carré sur PQ de sommets R et S"});
  ASSERT_TRUE(f);
  ASSERT_EQ(*f->point("S"), (Vec2{0, 1}));
  // The refusal must cover the further outputs as well as the object that opens the line, here k.
  // An expression put into S would have no place in the written text.
  EXPECT_EQ(parseSentLine(*f, "S = P + (5, 5)").error.message, "S est construit par une construction");
  // Refused assignments aside, S goes on following the points: Q = (0, 2) turned by 90 degrees
  // about P is (-2, 0).
  f->movePoint(f->find("Q"), {0, 2});
  f->evaluate();
  EXPECT_EQ(*f->point("S"), (Vec2{-2, 0}));
}

TEST(Reading, ValuesAreWrittenBackSoThatTheyReadAsTheSameNumbers) {
  auto f = readObjects({"A point libre", "   Objet libre A, coordonnées: 0, 0", "t réel libre de [0,1]",
                        "   Objet libre t, paramètre: 0.5"});
  ASSERT_TRUE(f);
  // These values have no short decimal form: 0.1 + 0.2 is 0.30000000000000004, so fewer digits
  // than needed would read back as another number. The checks on g are exact for that reason.
  f->movePoint(f->find("A"), {0.1 + 0.2, -1.0 / 3.0});
  f->setParameter(f->find("t"), 2.0 / 3.0);
  f->evaluate();
  auto g = Figure::read(f->write());
  ASSERT_TRUE(g);
  EXPECT_EQ(*g->point("A"), *f->point("A"));
  EXPECT_EQ(*g->number("t"), 2.0 / 3.0);
  // Enough digits to read back the same, but no more: a number typed with eleven decimals must not
  // gain a tail. Negative zero is written without its sign.
  EXPECT_EQ(formatNumber(0.23797871025), "0.23797871025");
  EXPECT_EQ(formatNumber(-0.0), "0");
  EXPECT_EQ(formatNumber(147), "147");
}

TEST(Reading, ATextWithAnyFaultIsRefusedWhole) {
  const QString ok = lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0"});
  // Shows that the frame reads when nothing is wrong with it. Two cases are made from this text:
  // one cuts the 16 characters of its closing line, the other adds a line after it.
  ASSERT_TRUE(Figure::read(ok));
  const struct {
    const char* why;
    QString text;
    const char* error;  // LINE:COLUMN: message
  } cases[] = {
      {"unknown name", lv::geometry::test::figureText({"B = Z + (1, 0)"}), "3:5: objet inconnu: Z"},
      {"used before defined",
       lv::geometry::test::figureText({"B = A + (1, 0)", "A point libre", "   Objet libre A, coordonnées: 0, 0"}),
       "3:5: objet inconnu: A, défini plus bas (ligne 4): un objet se définit avant d'être utilisé"},
      {"name taken",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "A = (1, 1)"}),
       "5:1: nom déjà pris: A (ligne 3)"},
      {"free object without value", lv::geometry::test::figureText({"A point libre"}),
       "3:1: l'objet libre A n'a pas de valeur: écrire sa valeur sur la ligne suivante"},
      {"value of another object",
       lv::geometry::test::figureText({"A point libre", "   Objet libre B, coordonnées: 0, 0"}),
       "4:16: valeur d'un autre objet: B au lieu de A"},
      {"coordinates for a number",
       lv::geometry::test::figureText({"k entier libre de [0,5]", "   Objet libre k, coordonnées: 0, 0"}),
       "4:19: valeur incorrecte: « paramètre: v » attendu"},
      {"whole number not whole",
       lv::geometry::test::figureText({"k entier libre de [0,5]", "   Objet libre k, paramètre: 2.5"}),
       "4:30: valeur incorrecte: le paramètre d'un entier est un nombre entier"},
      {"bounds reversed", lv::geometry::test::figureText({"k entier libre de [5,0]", "   Objet libre k, paramètre: 2"}),
       "3:1: bornes dans le désordre"},
      {"unknown construction",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B cercle de centre A"}),
       "5:3: construction inconnue: cercle de centre A"},
      {"unknown attribute",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "   Violet"}),
       "5:4: attribut inconnu: Violet"},
      {"condition as object", lv::geometry::test::figureText({"c = 1 < 2"}),
       "3:5: une condition n'est pas un objet: écrire µ(condition)"},
      {"point plus point",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B = A + A"}),
       "5:7: somme impossible"},
      {"unbalanced", lv::geometry::test::figureText({"c = (1 + 2"}), "3:11: parenthèse fermante attendue"},
      {"nested too deep",
       lv::geometry::test::figureText({QString("c = ") + QString(2000, '(') + "1" + QString(2000, ')')}),
       "3:69: expression trop imbriquée: plus de 64 niveaux"},
      // An error names the text it stops at.
      {"a bracket out of place", lv::geometry::test::figureText({"t = µ(1 <)"}), "3:10: caractère inattendu: )"},
      {"a number run on", lv::geometry::test::figureText({"t = 0x10"}), "3:6: texte en trop après l'expression: x10"},
      {"two numbers", lv::geometry::test::figureText({"t = 1 2"}), "3:7: texte en trop après l'expression: 2"},
      {"no end", ok.left(ok.size() - 16), "4:36: il manque « Fin de la figure »"},
      {"text after end", ok + "\r\nA point libre", "7:1: texte après « Fin de la figure »"},
      {"not a figure", "A point libre\r\n   Objet libre A, coordonnées: 0, 0\r\nFin de la figure",
       "1:1: le texte commence par « Figure »"},
      {"sticking a built point",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B = A + (1, 0)"},
                                      {"Le point B doit coller au point A"}),
       "7:10: seul un point libre colle: B est construit"},
      {"a distance that is no number",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B point libre",
                                       "   Objet libre B, coordonnées: 1, 0"},
                                      {"Le point B doit coller au point A à moins de A + (1, 0)"}),
       "8:46: la distance est un nombre: A + (1, 0)"},
      {"command on nothing", lv::geometry::test::figureText({}, {"C1 commande de la touche K: z = z + 1"}),
       "4:29: objet inconnu: z"},
      {"places missing",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0"},
                                      {"C0 commande de la touche R: remettre A à leurs places mémorisées"}),
       "6:1: la commande C0 n'a pas ses places mémorisées sur la ligne suivante"},
      {"too few places",
       lv::geometry::test::figureText(
           {"A point libre", "   Objet libre A, coordonnées: 0, 0"},
           {"C0 commande de la touche R: remettre A à leurs places mémorisées", "   Places mémorisées de C0: 1"}),
       "7:29: 2 nombres attendus, 1 donné"},
      {"ambiguous names",
       lv::geometry::test::figureText({"A point libre", "   Objet libre A, coordonnées: 0, 0", "B point libre",
                                       "   Objet libre B, coordonnées: 1, 0", "AB point libre",
                                       "   Objet libre AB, coordonnées: 2, 0", "BA point libre",
                                       "   Objet libre BA, coordonnées: 3, 0", "M milieu de [ABA]"}),
       "11:14: points illisibles: ABA se lit de plusieurs façons; séparer les noms par des virgules"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    lv::geometry::ReadError e;
    EXPECT_FALSE(Figure::read(c.text, &e));
    // Built in the LINE:COLUMN form of the table. If a text were accepted by mistake, the
    // expectation above reports it and this one still runs, so the two failures come together.
    EXPECT_EQ(QStringLiteral("%1:%2: %3").arg(e.line).arg(e.column).arg(e.message).toStdString(), c.error);
  }
}

TEST(Reading, AConstructionThatGrowsWithoutBoundIsRefused) {
  // Each construction applies the one before twice: 2^30 objects if unchecked.
  QStringList lines{"Figure", ""};
  lines << "Début de [C0]"
        << "Entrée P: point"
        << "Entrée m: nom"
        << "Forme: #2 c0 de #1"
        << "m = P + (1, 0)"
        << "Fin de [C0]";
  // C1 applies C0 to P and then to the result, so it costs two objects, C2 four, and C30 2^30,
  // over a thousand million, from a text of 224 lines. Defining them is cheap; the growth comes
  // with the one application below.
  for (int i = 1; i <= 30; ++i)
    lines << QString("Début de [C%1]").arg(i) << "Entrée P: point"
          << "Entrée m: nom" << QString("Forme: #2 c%1 de #1").arg(i) << QString("a c%1 de P").arg(i - 1)
          << QString("m c%1 de a").arg(i - 1) << QString("Fin de [C%1]").arg(i);
  lines << ""
        << "A point libre"
        << "   Objet libre A, coordonnées: 0, 0"
        << "B c30 de A"
        << ""
        << "Fin de la figure";
  // The limit has to act while the objects are being built. A check made after the building would
  // come too late, with memory and time already spent.
  EXPECT_FALSE(Figure::read(lines.join("\r\n")));
}
