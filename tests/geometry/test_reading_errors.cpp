// What a figure text that does not read says: every fault at its line and
// column, not the faults that follow from one, a construction's fault at its
// own line, and the decimal comma named with the number to write instead.
#include <gtest/gtest.h>

#include "geometry/figure.h"
#include "tests/geometry/figures.h"

using namespace lv::geometry;
using lv::geometry::test::figureText;

namespace {

// Gives the errors as "LINE:COLUMN: message", in the order the reader reports them. A text that
// reads without error fails the test here but does not stop it, so callers that take front() first
// assert that the list is not empty.
QStringList errorsOf(const QString& text) {
  std::vector<ReadError> errors;
  EXPECT_FALSE(Figure::read(text, &errors));
  QStringList out;
  // The message goes in last: placed earlier, a % followed by a digit inside it would be taken for
  // a marker by the next arg().
  for (const ReadError& e : errors) out << QStringLiteral("%1:%2: %3").arg(e.line).arg(e.column).arg(e.message);
  return out;
}

}  // namespace

// Of the ten object lines and three rules, five faults are expected. C and D depend on B, and the
// first message depends on C, so these three stay silent. The unknown attribute-free lines around
// them are still read, which is how the faults further down are found.
TEST(ReadingErrors, EachFaultIsSaidOnceInLineOrderAndNotTheFaultsThatFollowFromIt) {
  const QString text = figureText(
      {
          "A point libre",                        // 3
          "   Objet libre A, coordonnées: 0, 0",  // 4
          "B milieu de [A,Q]",                    // 5: Q unknown
          "   Rouge",                             // 6: goes with B's line
          "C = B + (1, 0)",                       // 7: B failed: not said again
          "D milieu de [B,C]",                    // 8: nor here
          "E point libre",                        // 9: no value: said at its own line
          "F = A + W",                            // 10
          "G = H + (1, 0)",                       // 11: defined below
          "H = A",                                // 12
      },
      {"Le point C affiche le message: un",  // 14: C failed
       "Le point A affiche le message: un", "Le point A affiche le message: deux"});
  EXPECT_EQ(errorsOf(text).join(u'\n').toStdString(),
            "5:16: point inconnu: Q\n"
            "9:1: l'objet libre E n'a pas de valeur: écrire sa valeur sur la ligne suivante\n"
            "10:9: objet inconnu: W\n"
            "11:5: objet inconnu: H, défini plus bas (ligne 12): un objet se définit avant d'être utilisé\n"
            "16:10: le point A affiche déjà un message, ligne 15: un seul message par point");
  // The first of them is the one a single error gives.
  QString first;
  // The overload taking a QString keeps one error and writes it as "ligne N: message", without the
  // column.
  EXPECT_FALSE(Figure::read(text, &first));
  EXPECT_EQ(first, "ligne 5: point inconnu: Q");
}

// The limit counts errors, not lines: 500 faulty lines give twenty errors and one closing message.
TEST(ReadingErrors, ReadingStopsAfterTwentyErrors) {
  QStringList lines;
  // arg() replaces both markers, so every line names a missing object of its own and none of the
  // faults follows from another.
  for (int i = 0; i < 500; ++i) lines << QStringLiteral("x%1 = y%1").arg(i);
  const QStringList errors = errorsOf(figureText(lines));
  ASSERT_EQ(errors.size(), 21);
  EXPECT_EQ(errors[19].toStdString(), "22:7: objet inconnu: y19");
  EXPECT_EQ(errors[20].toStdString(), "22:1: trop d'erreurs: la lecture s'arrête ici");
}

TEST(ReadingErrors, AFaultInAConstructionIsSaidAtItsOwnLine) {
  const QStringList construction = {
      "Début de [Milieu]",               // 3
      "Entrée P: point, premier point",  // 4
      "Entrée Q: point, second point",   // 5
      "Entrée m: nom, milieu",           // 6
      "Forme: #3 milieu bis de #1#2",    // 7
      "I milieu de [PQ]",                // 8
      "m = I + Z",                       // 9
      "Fin de [Milieu]",                 // 10
  };
  const QStringList use = {"A point libre", "   Objet libre A, coordonnées: 0, 0", "M milieu bis de AA",
                           "N = A + (1, 0)", "O = N + V"};
  EXPECT_EQ(errorsOf(figureText(construction + QStringList{""} + use)).join(u'\n').toStdString(),
            "9:9: construction [Milieu]: objet inconnu: Z\n"  // the application (line 14) is not said
            "16:9: objet inconnu: V");

  const struct {
    const char* why;
    QStringList lines;
    const char* error;
  } cases[] = {
      {"input of no kind",
       {"Début de [X]", "Entrée P: cercle", "Forme: #1 x", "Fin de [X]"},
       "4:11: genre d'entrée inconnu: cercle (point, nombre ou nom)"},
      {"no form",
       {"Début de [X]", "Entrée m: nom", "Fin de [X]"},
       "3:1: la construction n'a pas de forme (« Forme: … »)"},
      {"form without the defined name",
       {"Début de [X]", "Entrée P: point", "Entrée m: nom", "Forme: x #1", "m = P", "Fin de [X]"},
       "6:1: la forme commence par le nom de l'objet défini"},
      {"output never defined",
       {"Début de [X]", "Entrée P: point", "Entrée m: nom", "Forme: #2 x de #1", "n = P", "Fin de [X]"},
       "6:1: construction [X]: la construction ne définit pas m"},
      {"unknown attribute in the body",
       {"Début de [X]", "Entrée P: point", "Entrée m: nom", "Forme: #2 x de #1", "m = P", "   Mauve", "Fin de [X]"},
       "8:4: construction [X]: attribut inconnu: Mauve"},
  };
  // Only the first error is compared, so a case does not say whether others come after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const QStringList errors = errorsOf(figureText(c.lines));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.front().toStdString(), c.error);
  }
  // Applications that do not fit: a name taken, twice the same name, a
  // number that is not one.
  const QStringList defs = {"Début de [Carré]",
                            "Entrée A: point",
                            "Entrée r: nombre",
                            "Entrée q: nom",
                            "Entrée C: nom",
                            "Entrée D: nom",
                            "Forme: #3 carré sur #1 de côté #2 et de sommets #4 et #5",
                            "C = A + (r, 0)",
                            "D = A + (0, r)",
                            "q polygone A, C, D",
                            "Fin de [Carré]",
                            "",
                            "P point libre",
                            "   Objet libre P, coordonnées: 0, 0"};
  const struct {
    const char* line;
    const char* error;
  } uses[] = {
      {"k carré sur P de côté 2 et de sommets P et S", "17:39: nom déjà pris: P (ligne 15)"},
      {"k carré sur P de côté 2 et de sommets R et R", "17:44: nom déjà pris: R"},
      {"k carré sur P de côté P + (1, 0) et de sommets R et S", "17:23: un nombre attendu: P + (1, 0)"},
      {"k carré sur P de côté z et de sommets R et S", "17:23: objet inconnu: z"},
  };
  for (const auto& u : uses) {
    SCOPED_TRACE(u.line);
    const QStringList errors = errorsOf(figureText(defs + QStringList{u.line}));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.front().toStdString(), u.error);
  }
  EXPECT_EQ(errorsOf(figureText({"Début de [X]", "Entrée P: point", "Entrée r: nombre", "Entrée m: nom",
                                 "Forme: #3 x de #1#2", "m = P", "Fin de [X]"}))
                .front()
                .toStdString(),
            "7:1: une entrée nombre ou nom se sépare des autres entrées par des mots");
  // Without its end line, nothing after the construction can be read.
  EXPECT_EQ(errorsOf(figureText({"Début de [X]", "Entrée P: point", "A = (1, 1"})),
            QStringList{"3:1: il manque « Fin de [X] »"});
}

// The column is that of the comma itself, not of the number: in "t = 2,5" the comma is the sixth
// character. The sign is left out of the number quoted, so -4,5 is reported as « 4,5 ».
TEST(ReadingErrors, ADecimalCommaIsRefusedWithTheNumberToWrite) {
  const struct {
    // What gives the comma away is one number too many for the place: "(0,5, 1)" holds three
    // numbers where a point has two coordinates, and sin takes a single argument. In "[0,2,5]" the
    // first comma separates the bounds and the second, at column 21, is the one refused. max does
    // take several arguments, so "max(1,2" is only missing its parenthesis, expected at column 12,
    // just past the end of the line.
    QStringList lines;
    const char* error;
  } cases[] = {
      {{"A point libre", "   Objet libre A, coordonnées: 1,5, 2"},
       "4:33: virgule décimale dans « 1,5 »: écrire 1.5 avec un point"},
      {{"t = 2,5"}, "3:6: virgule décimale dans « 2,5 »: écrire 2.5 avec un point"},
      {{"t = 3*12,25 + 1"}, "3:9: virgule décimale dans « 12,25 »: écrire 12.25 avec un point"},
      {{"v = (0,5, 1)"}, "3:7: virgule décimale dans « 0,5 »: écrire 0.5 avec un point"},
      {{"t = sin(0,5)"}, "3:10: virgule décimale dans « 0,5 »: écrire 0.5 avec un point"},
      {{"k réel libre de [0,1]", "   Objet libre k, paramètre: 0,25"},
       "4:31: virgule décimale dans « 0,25 »: écrire 0.25 avec un point"},
      {{"k réel libre de [0,2,5]", "   Objet libre k, paramètre: 0"},
       "3:21: virgule décimale dans « 2,5 »: écrire 2.5 avec un point"},
      {{"Position de R: Xmin: -4,5, Xmax: 5, Ymax: 3"},
       "3:24: virgule décimale dans « 4,5 »: écrire 4.5 avec un point"},
      // Not a decimal comma: the parenthesis is missing.
      {{"t = max(1,2"}, "3:12: parenthèse fermante attendue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const QStringList errors = errorsOf(figureText(c.lines));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.front().toStdString(), c.error);
  }
  // Where a comma separates two numbers, it stays a separator.
  auto f = Figure::read(figureText({"v = (1,5)", "k entier libre de [0,500]", "   Objet libre k, paramètre: 2"}));
  // "(1,5)" has exactly two coordinates and "[0,500]" exactly two bounds, so neither comma may be
  // taken for a decimal one. Only the reading is checked here, not the values.
  ASSERT_TRUE(f);
}

TEST(ReadingErrors, ALineOrAPolygonNamedLikeItsPointsIsRefused) {
  const QStringList points = {"A point libre", "   Objet libre A, coordonnées: 0, 0",
                              "B point libre", "   Objet libre B, coordonnées: 1, 0",
                              "C point libre", "   Objet libre C, coordonnées: 0, 1"};
  const struct {
    QStringList lines;
    const char* error;
  } cases[] = {
      {{"AB droite (AC)", "P droite parallèle à (AB) passant par C"},
       "10:23: AB se lit comme le nom d'une droite et comme des points: séparer les points par des virgules ou "
       "renommer"},
      {{"ABC polygone ABC", "G centre de gravité de ABC"},
       "10:24: ABC se lit comme le nom d'un polygone et comme des points: séparer les points par des virgules ou "
       "renommer"},
      {{"t polygone ABC", "d droite (t)"}, "10:11: point inconnu: t"},  // a polygon is no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const QStringList errors = errorsOf(figureText(points + c.lines));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.front().toStdString(), c.error);
  }
  // Written apart, the points read.
  EXPECT_TRUE(
      Figure::read(figureText(points + QStringList{"AB droite (AC)", "P droite parallèle à (A,B) passant par C"})));
}

// Each case compares the whole list of errors with a single one, so an error that merely follows
// from the first makes it fail. Most lines after the slip are there to use what failed and must
// stay silent.
TEST(ReadingErrors, OneSlipGivesOneErrorAtItsLineAndColumn) {
  // Lines 3 to 8 of each text: three free points, then each case's lines
  // from line 9 on.
  const QStringList points = {"A point libre", "   Objet libre A, coordonnées: 0, 0",
                              "B point libre", "   Objet libre B, coordonnées: 2, 0",
                              "C point libre", "   Objet libre C, coordonnées: 0, 2"};
  const QStringList square = {"Début de [Carré]",
                              "Entrée P: point",
                              "Entrée Q: point",
                              "Entrée q: nom",
                              "Entrée R: nom",
                              "Entrée S: nom",
                              "Forme: #3 carré sur #1#2 de sommets #4 et #5",
                              "R image de P par la rotation de centre Q et d'angle -90",
                              "S image de Q par la rotation de centre P et d'angle 90",
                              "q polygone PQRS",
                              "Fin de [Carré]",
                              ""};
  // In a circle only the first definition is at fault: k1 uses k2, which is defined below it, then
  // k2 uses k1, which has failed, and so says nothing. The same holds along a chain of commands,
  // where C2 repeats the failed C1 and C3 repeats C2. For points written side by side, the column
  // is where the group begins: "[AZ]" gives column 14, that of A, though the message names Z.
  const struct {
    const char* slip;
    QStringList before;  // lines before the points (constructions)
    QStringList lines;   // after them
    const char* error;
  } cases[] = {
      {"a construction applied to an unknown point: its outputs are not said again",
       square,
       {"k carré sur AZ de sommets R et S", "I milieu de [RS]", "J = R + (1, 0)", "t polygone k translaté de (1, 0)",
        "Le point R doit coller au point S"},
       "21:13: point inconnu: Z"},
      {"a name that failed, glued to others",
       {},
       {"G milieu de [AZ]", "t polygone ABG", "H centre de gravité de GAB"},
       "9:14: point inconnu: Z"},
      {"numbers defined in a circle",
       {},
       {"k1 = k2 + 1", "k2 = k1 + 1", "k3 = k2"},
       "9:6: objet inconnu: k2, défini plus bas (ligne 10): un objet se définit avant d'être utilisé"},
      {"points defined in a circle",
       {},
       {"P milieu de [AQ]", "Q milieu de [BP]", "R milieu de [PQ]"},
       "9:14: point inconnu: Q, défini plus bas (ligne 10): un objet se définit avant d'être utilisé"},
      {"a wrong value line",
       {},
       {"D point libre", "   Objet libre D, coordonnées: x, 2", "E = D + (1, 0)"},
       "10:32: valeur incorrecte: coordonnées illisibles ou hors des limites"},
      {"a value line of another object",
       {},
       {"D point libre", "   Objet libre E, coordonnées: 1, 2"},
       "10:16: valeur d'un autre objet: E au lieu de D"},
      {"a command that failed, repeated and reset",
       {},
       {"n = 0", "", "C1 commande de la touche K: n = w + 1",
        "C2 commande de la touche A: répéter 10 fois C1 toutes les 20 ms",
        "C3 commande: répéter 2 fois C2 toutes les 5 ms"},
       "11:33: objet inconnu: w"},
      {"a frame that failed, put back by a command",
       {"Position de Rxy: Xmin: a, Xmax: 5, Ymax: 3", ""},
       {"", "C0 commande de la touche R: remettre Rxy, A à leurs places mémorisées",
        "   Places mémorisées de C0: 1 2 3 0 0"},
       "3:24: Xmin: un nombre"},
      {"a construction whose body fails, applied twice",
       {"Début de [Milieu]", "Entrée P: point", "Entrée Q: point", "Entrée m: nom", "Forme: #3 milieu bis de #1#2",
        "m = P + Z", "Fin de [Milieu]", ""},
       {"M milieu bis de AB", "N milieu bis de BC", "K milieu de [MN]"},
       "8:9: construction [Milieu]: objet inconnu: Z"},
      {"a line built on points that failed",
       square,
       {"k carré sur AZ de sommets R et S", "I milieu de [AR]", "d droite parallèle à (BC) passant par I",
        "J intersection des droites (d) et (RS)"},
       "21:13: point inconnu: Z"},
      {"a point that failed, given a message",
       {},
       {"r milieu de [AW]", "Le point r affiche le message: bravo"},
       "9:14: point inconnu: W"},
      {"an unknown attribute", {}, {"D = A + (1, 1)", "   Mauve", "E = D + (1, 0)"}, "10:4: attribut inconnu: Mauve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slip);
    QStringList lines{"Figure Essai", ""};
    lines << c.before << points << c.lines << ""
          << "Fin de la figure";
    // A second error would add a line to the joined text and break the equality, which is how "one
    // error only" is checked.
    EXPECT_EQ(errorsOf(lines.join("\r\n")).join(u'\n').toStdString(), c.error);
  }
}

// The closing line must match exactly, capitals included. One that is nearly right is quoted back
// at its own line, while one that is absent is reported at the end of the last line written.
TEST(ReadingErrors, AMisspeltOrMissingClosingLineIsSaidAtTheTextsLastLine) {
  const QStringList start = {"Figure Essai", "", "A point libre", "   Objet libre A, coordonnées: 0, 0", ""};
  EXPECT_EQ(errorsOf((start + QStringList{"Fin de la figur"}).join("\r\n")).join(u'\n').toStdString(),
            "6:1: « Fin de la figure » attendu: « Fin de la figur »");
  EXPECT_EQ(errorsOf((start + QStringList{"fin de la figure", ""}).join("\r\n")).join(u'\n').toStdString(),
            "6:1: « Fin de la figure » attendu: « fin de la figure »");
  // Without it, the error stands at the end of the last line, not past it.
  EXPECT_EQ(errorsOf((start + QStringList{"B = A", ""}).join("\r\n")).join(u'\n').toStdString(),
            "6:6: il manque « Fin de la figure »");
}

// The message has two parts: what is unknown, quoted as written, and the nearest known word when
// there is a single one near enough. Where the name exists but cannot be used, its line is given
// instead of a suggestion.
TEST(ReadingErrors, AnUnknownWordIsSaidWithTheNearestKnownOneAndATakenNameWithItsLine) {
  // Lines 3 to 8: two free points, a number and a command; each case's
  // lines from line 9 on.
  const QStringList above = {"A point libre",    "   Objet libre A, coordonnées: 0, 0",
                             "Bord point libre", "   Objet libre Bord, coordonnées: 2, 0",
                             "longueur = 3",     "C2 commande de la touche K: longueur = longueur + 1"};
  const struct {
    const char* slip;
    QStringList lines;
    const char* error;
  } cases[] = {
      {"a letter left out",
       {"M mileu de [A,Bord]"},
       "9:3: construction inconnue: mileu de [A,Bord] — vouliez-vous dire « milieu » ?"},
      {"an accent",
       {"S symetrique de A par rapport au point Bord"},
       "9:3: construction inconnue: symetrique de A par rapport au point Bord — vouliez-vous dire « symétrique » ?"},
      {"a capital: constructions are written as they stand",
       {"M Milieu de [A,Bord]"},
       "9:3: construction inconnue: Milieu de [A,Bord] — vouliez-vous dire « milieu » ?"},
      {"a word the line's points are not taken for",
       {"S symétrique de A par rapport a la droite (A,Bord)"},
       "9:3: construction inconnue: symétrique de A par rapport a la droite (A,Bord) — vouliez-vous dire « à » ?"},
      {"nothing near", {"Z cercle de centre A"}, "9:3: construction inconnue: cercle de centre A"},
      {"a colour",
       {"M milieu de [A,Bord]", "   Bleue"},
       "10:4: couleur inconnue: Bleue — vouliez-vous dire « Bleu » ?"},
      {"an attribute, its first letter as written",
       {"M milieu de [A,Bord]", "   rouge, marque epaisse"},
       "10:11: attribut inconnu: marque epaisse — vouliez-vous dire « marque épaisse » ?"},
      {"a colour's numbers",
       {"M milieu de [A,Bord]", "   Couleur (300,0,0)"},
       "10:4: couleur: trois nombres entiers de 0 à 255 dans « Couleur (300,0,0) »"},
      {"an object's name: capitals count", {"W = a + (1, 0)"}, "9:5: objet inconnu: a — vouliez-vous dire « A » ?"},
      {"a longer name", {"W = A + (longeur, 0)"}, "9:10: objet inconnu: longeur — vouliez-vous dire « longueur » ?"},
      {"a point where a point is asked, not a number",
       {"M milieu de [A,Bor]"},
       "9:16: point inconnu: Bor — vouliez-vous dire « Bord » ?"},
      {"a name defined below is said so, not mended",
       {"W = Bords + (1, 0)", "Bords = A"},
       "9:5: objet inconnu: Bords, défini plus bas (ligne 10): un objet se définit avant d'être utilisé"},
      {"a function", {"r = racin(longueur)"}, "9:5: fonction inconnue: racin — vouliez-vous dire « racine » ?"},
      {"a name taken", {"longueur = 4"}, "9:1: nom déjà pris: longueur (ligne 7)"},
      {"a command's name taken", {"", "C2 commande: longueur = 1"}, "10:1: commande déjà définie: C2 (ligne 8)"},
      {"a command repeated",
       {"", "C3 commande de la touche A: répéter 10 fois C22 toutes les 20 ms"},
       "10:45: répétition d'une commande inconnue ou répétée: C22 — vouliez-vous dire « C2 » ?"},
      {"a word of a command's line",
       {"", "C3 commande de la touch A: longueur = 1"},
       "10:4: construction inconnue: commande de la touch A: longueur = 1 — vouliez-vous dire « touche » ?"},
      {"a section's line",
       {"", "Angles en degré par défaut"},
       "10:1: ligne illisible — vouliez-vous dire « Angles en degrés par défaut » ?"},
      {"a section's head",
       {"", "Option interdites: 2,3"},
       "10:1: ligne illisible — vouliez-vous dire « Options interdites: 2,3 » ?"},
      {"a rule's head",
       {"", "le point A doit coller au point Bord"},
       "10:1: ligne illisible — vouliez-vous dire « Le point A doit coller au point Bord » ?"},
      {"a rule's word",
       {"", "Le point A doit coler au point Bord"},
       "10:1: règle illisible — vouliez-vous dire « coller » ?"},
      {"a rule's target",
       {"", "Le point A doit coller au point bord"},
       "10:33: point cible inconnu: bord — vouliez-vous dire « Bord » ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slip);
    QStringList lines{"Figure Essai", ""};
    lines << above << c.lines << ""
          << "Fin de la figure";
    // The whole list is compared, so the unknown word must give this one error and no other, with
    // its hint or, for "cercle de centre A", with none.
    EXPECT_EQ(errorsOf(lines.join("\r\n")).join(u'\n').toStdString(), c.error);
  }
}
