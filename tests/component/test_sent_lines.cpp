// A line means the same sent alone to the component as written inside a
// figure text: the same outcome, or the same error at the same column. Each
// row is sent through the component's public interface, and read by
// Figure::read in the place it would stand in the text: a value under its
// object, an assignment in place of the object's definition, a key line
// after the commands.
#include <gtest/gtest.h>

#include "component/component.h"
#include "geometry/figure.h"
#include "platform/clock.h"

using namespace lv::geometry;
using lv::component::Component;

namespace {

const QStringList kText = {
    "Figure Essai",                         // 1
    "",                                     // 2
    "v = 0",                                // 3
    "n entier libre de [0,50]",             // 4
    "   Objet libre n, paramètre: 10",      // 5
    "A point libre",                        // 6
    "   Objet libre A, coordonnées: 0, 0",  // 7
    "B point libre",                        // 8
    "   Objet libre B, coordonnées: 8, 0",  // 9
    "M point libre sur [AB]",               // 10
    "   Objet libre M, paramètre: 0.5",     // 11
    "P = A + (0, n/10)",                    // 12
    "",                                     // 13
    "C1 commande de la touche K: n = n + 1",
    "",
    "Fin de la figure",
};

struct Outcome {
  bool ok = false;
  QString text;  // the figure written back, when the line was carried out
  int line = 0;
  int column = 0;
  QString message;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  if (o.ok)
    *os << "carried out";
  else
    *os << o.line << ":" << o.column << ": " << o.message.toStdString();
}

Outcome sentAlone(const QString& line) {
  lv::SimulatedClock clock;
  lv::ScopedClock installed(clock);
  lv::ComponentSettings s;
  s.textedelafigure = kText.join("\r\n");
  Component c(s);
  c.executeligne(line);
  if (c.lastError().isEmpty()) return {true, c.textecourant(), 0, 0, {}};
  const ReadError& e = c.session().lastReadError();
  return {false, {}, e.line, e.column, e.message};
}

Outcome read(const QString& text) {
  std::vector<ReadError> errors;
  const auto f = Figure::read(text, &errors);
  if (f) return {true, f->write(), 0, 0, {}};
  return {false, {}, errors.front().line, errors.front().column, errors.front().message};
}

// The text with `line` in place of the line `replaced` (or after the
// commands), and the number of that line.
std::pair<QString, int> textWith(const QString& line, const char* replaced) {
  QStringList lines = kText;
  qsizetype at = replaced ? lines.indexOf(QString::fromUtf8(replaced))
                          : lines.indexOf("C1 commande de la touche K: n = n + 1") + 1;
  EXPECT_GE(at, 0) << replaced;
  if (replaced)
    lines[at] = line;
  else
    lines.insert(at, line);
  return {lines.join("\r\n"), static_cast<int>(at) + 1};
}

bool sameOutcome(const Outcome& a, const Outcome& b) {
  return a.ok == b.ok && a.text == b.text && a.column == b.column && a.message == b.message;
}

}  // namespace

TEST(SentLines, MeanTheSameAloneAndInsideAText) {
  const struct {
    const char* line;
    const char* replaced;  // the line of the text it takes the place of; null: after the commands
    const char* error;     // the error both give (its start), or null when both carry the line out
  } rows[] = {
      // Values.
      {"   Objet libre n, paramètre: 20", "   Objet libre n, paramètre: 10", nullptr},
      {"   Objet libre n,paramètre: 20", "   Objet libre n, paramètre: 10", nullptr},
      {"   Objet libre n, paramètre: 99", "   Objet libre n, paramètre: 10", nullptr},  // kept within its bounds
      {"   Objet libre A,  coordonnées: 1, 2", "   Objet libre A, coordonnées: 0, 0", nullptr},
      {"   Objet libre A, coordonnées: 1,5", "   Objet libre A, coordonnées: 0, 0", nullptr},
      {"   Objet libre M, paramètre: 1", "   Objet libre M, paramètre: 0.5", nullptr},
      {"   Objet libre n, paramètre: 1,5", "   Objet libre n, paramètre: 10", "virgule décimale dans « 1,5 »"},
      {"   Objet libre n, paramètre: 2.5", "   Objet libre n, paramètre: 10",
       "valeur incorrecte: le paramètre d'un entier"},
      {"   Objet libre M, paramètre: abc", "   Objet libre M, paramètre: 0.5",
       "valeur incorrecte: paramètre illisible"},
      {"   Objet libre A, paramètre: 1", "   Objet libre A, coordonnées: 0, 0", "valeur incorrecte: un point libre"},
      {"   Objet libre A, coordonnées: 1", "   Objet libre A, coordonnées: 0, 0", "valeur incorrecte: un point libre"},
      {"   Objet libre A, coordonnées: 3e9, 0", "   Objet libre A, coordonnées: 0, 0",
       "valeur incorrecte: coordonnées illisibles"},
      {"   Objet libre n paramètre: 4", "   Objet libre n, paramètre: 10",
       "valeur illisible: écrire « Objet libre n, paramètre: v »"},
      // Assignments.
      {"v = 1", "v = 0", nullptr},
      {"v=1", "v = 0", nullptr},
      {"P = B  +  (0, n)", "P = A + (0, n/10)", nullptr},
      {"v = 2,5", "v = 0", "virgule décimale dans « 2,5 »"},
      {"v = w + 1", "v = 0", "objet inconnu: w"},
      {"P = a + (0, n)", "P = A + (0, n/10)", "objet inconnu: a — vouliez-vous dire « A » ?"},
      {"v = 1/", "v = 0", "expression incomplète"},
      {"v = 1e12", "v = 0", "nombre illisible ou hors des limites"},
      {"P = A + (0, n", "P = A + (0, n/10)", "parenthèse fermante attendue"},
      // Key lines that do not read.
      {"Exécuter 1 fois la ou les commandes associées à la touche", nullptr, "commande de touche: une lettre"},
      {"Exécuter 1 fois la ou les commandes associées à la touche KL", nullptr, "commande de touche: une lettre"},
      {"Exécuter -1 fois la ou les commandes associées à la touche K", nullptr, "commande de touche: de 0 à"},
      {"Exécuter deux fois la ou les commandes associées à la touche K", nullptr, "commande de touche: de 0 à"},
      {"Exécuter 1 fois les commandes de la touche K", nullptr, "commande de touche illisible"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    const Outcome alone = sentAlone(QString::fromUtf8(r.line));
    const auto [text, lineNo] = textWith(QString::fromUtf8(r.line), r.replaced);
    Outcome inside = read(text);
    EXPECT_EQ(alone.ok, r.error == nullptr) << ::testing::PrintToString(alone);
    if (r.error) {
      EXPECT_TRUE(alone.message.startsWith(QString::fromUtf8(r.error))) << alone.message.toStdString();
    }
    // In the text, the error is said at the line's own number.
    EXPECT_EQ(inside.line, inside.ok ? 0 : lineNo);
    inside.line = 0;
    EXPECT_TRUE(sameOutcome(alone, inside))
        << "alone: " << ::testing::PrintToString(alone) << "\ninside: " << ::testing::PrintToString(inside);
  }
}

TEST(SentLines, AWholeTextSentSaysWhatReadingItSays) {
  const QString good = kText.join("\r\n");
  QString unknown = good, comma = good, unended = good;
  unknown.replace("P = A + (0, n/10)", "P = Q + (0, 1)");
  comma.replace("coordonnées: 8, 0", "coordonnées: 8,5, 0");
  unended.replace("Fin de la figure", "Fin de la figur");
  for (const QString& text : {good, unknown, comma, unended}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(sameOutcome(sentAlone(text), read(text)));
    EXPECT_EQ(sentAlone(text).line, read(text).line);
  }
  EXPECT_TRUE(sentAlone(good).ok);
  EXPECT_EQ(sentAlone(unknown).message, "objet inconnu: Q");
  // A name that is not the figure's, with the one most likely meant.
  EXPECT_EQ(sentAlone("N = 3").message, "objet inconnu: N — vouliez-vous dire « n » ?");
}

TEST(SentLines, AKeyLineIsSentNotWritten) {
  const QString line = "Exécuter 2 fois la ou les commandes associées à la touche K";
  const Outcome alone = sentAlone(line);
  ASSERT_TRUE(alone.ok);
  EXPECT_TRUE(alone.text.contains("Objet libre n, paramètre: 12\r\n"));
  const Outcome inside = read(textWith(line, nullptr).first);
  EXPECT_FALSE(inside.ok);
  EXPECT_EQ(inside.message, "une commande de touche s'envoie au composant, seule: une figure ne l'écrit pas");
  // A key without commands is the figure's fault, not the line's: the
  // error says which keys it has.
  EXPECT_EQ(sentAlone("Exécuter 1 fois la ou les commandes associées à la touche Z").message,
            "aucune commande associée à la touche Z: touches de la figure: K");
}
