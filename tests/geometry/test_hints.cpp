// The nearest known word to one written: accents and capitals aside, within
// slips that grow with the word's length, and only when one alone is that
// near.
#include <gtest/gtest.h>

#include "geometry/hints.h"

using namespace lv::geometry;

TEST(Hints, TheNearestKnownWordIsTheOneWithinTheFewestSlipsWhenItAloneIs) {
  const QString longName = QStringLiteral("abcdefghijklmnopqrstuvwxyz_abcdefghijklmnopqrstuvwxyz_0123456789");
  QString swapped = longName, lastChanged = longName, firstLeftOut = longName.mid(1);
  std::swap(swapped[30], swapped[31]);
  lastChanged[63] = u'x';
  const struct {
    QString written;
    QStringList known;
    QString nearest;
  } cases[] = {
      {"symetrique", {"symétrique", "milieu"}, "symétrique"},  // accents
      {"Milieu", {"milieu", "mileu2"}, "milieu"},              // capitals, before one slip
      {"mileu", {"milieu", "image"}, "milieu"},                // a letter left out
      {"mliieu", {"milieu"}, "milieu"},                        // two swapped
      {"bleue", {"bleu", "blanc"}, "bleu"},                    // a letter added
      {"a", {"A", "à"}, ""},                                   // two as near: none
      {"a", {"A", "B"}, "A"},
      {"w", {"v"}, ""},         // one or two letters: no slip allowed
      {"abc", {"abd"}, "abd"},  // three letters: one slip
      {"abc", {"bcd"}, ""},
      {"longeur", {"longueur", "largeur"}, "longueur"},
      {"longuer", {"longueur", "longue"}, ""},  // one slip from each
      {"triangle", {"rectangle"}, ""},          // three slips for eight letters
      {"milieu", {"milieu", "mileu"}, ""},      // known as written: nothing to mend
      {swapped, {longName}, longName},
      {lastChanged, {longName}, longName},
      {firstLeftOut, {longName}, longName},
      {longName.left(60), {longName}, ""},  // four left out
      {"", {"a"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written.toStdString());
    EXPECT_EQ(nearestWord(c.written, c.known).toStdString(), c.nearest.toStdString());
    EXPECT_EQ(nearestWord(c.written, knownWords(c.known)).toStdString(), c.nearest.toStdString());
  }
  EXPECT_EQ(slips("kitten", "sitting"), 3);
  EXPECT_EQ(slips("Écrire", "ecrire"), 0);
  EXPECT_EQ(hintFor("milieu"), QStringLiteral(" — vouliez-vous dire « milieu » ?"));
  EXPECT_EQ(hintFor({}), QString());
}
