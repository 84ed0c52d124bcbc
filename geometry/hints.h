// The hint an error gives for a word it does not know: the known word
// nearest to it, accents and capitals aside, within a small number of
// slips (a letter left out, added, changed, or two swapped), when exactly
// one is that near: "mileu" gives "milieu", "symetrique" "symétrique",
// "Bleue" "Bleu".
#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace lv::geometry {

// The word of `known` nearest to `written`, or an empty string when none
// is near enough or two are equally near. A word that differs only by its
// accents or capitals is nearest of all.
QString nearestWord(const QString& written, const QStringList& known);
// The same over words folded once (see folded()), for many questions on
// the same words.
struct KnownWord {
  QString word;
  QString folded;
};
std::vector<KnownWord> knownWords(const QStringList& words);
QString nearestWord(const QString& written, std::span<const KnownWord> known);

// The slips that part two words once their accents and capitals are set
// aside (each letter left out, added or changed, or two neighbours swapped,
// counts one).
int slips(const QString& a, const QString& b);

// A word without its accents, in small letters: "Symétrique" → "symetrique".
QString folded(const QString& word);

// " — vouliez-vous dire « WORD » ?", or nothing for an empty word.
QString hintFor(const QString& word);

}  // namespace lv::geometry
