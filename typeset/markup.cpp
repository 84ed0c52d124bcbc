/*
 * Reads marked-up text without drawing or changing it. readAt classifies the construct at a
 * position and says how far to move on, while codeLetter and vectorName fetch what follows a "$".
 * Before each construct the renderers measure the rest of the word with wordAt, which the
 * construction box first passes through withoutCodes.
 */
#include "typeset/markup.h"

namespace lv::markup {

QString characterAt(const QString& text, qsizetype i) {
  if (i < 1 || i > text.size()) return QString();
  return QString(text.at(i - 1));
}

QString codeLetter(const QString& text, qsizetype i) { return characterAt(text, i + 1).toUpper(); }

QString vectorName(const QString& text, qsizetype i) {
  const QString first = characterAt(text, i + 2);
  const QString second = characterAt(text, i + 3);
  if (second == u"$") return first;
  return first + second;
}

Reading readAt(const QString& text, qsizetype i, Reader reader) {
  const QChar c = text.at(i - 1);
  const bool followed = i < text.size();
  const QChar n = followed ? text.at(i) : QChar();
  if (reader == Reader::Construction && c == u'$') {
    // The 3 covers "$", "F" and the character after the name: "$FAB$" consumes 2 + 3 = 5, "$Fu$" 1
    // + 3 = 4. Near the end of the text the count can pass the length, which ends the walk.
    if (codeLetter(text, i) == u"F") return {Construct::Vector, vectorName(text, i).size() + 3};
    return {Construct::Code, 2};
  }
  switch (c.unicode()) {
    case u'>':
      if (followed && n == u'=') return {Construct::GreaterOrEqual, 2};
      return {Construct::Greater, 1};
    case u'_':
      return {Construct::Subscript, 2};
    case u'.':
      return {Construct::Point, 1};
    case u'\u00B0':
      return {Construct::Degree, 1};
    case u'/':
      if (followed && n == u'/') return {Construct::Parallel, 2};
      return {Construct::Slash, 1};
    case u'^':
      return {Construct::Hat, 1};
    case u'~':
      return {Construct::Arc, 1};
    case u'=':
      return {Construct::LongEquals, 1};
    case u'&':
      if (reader == Reader::Construction) return {Construct::Ampersand, 1};
      break;
    default:
      break;
  }
  return {Construct::Character, 1};
}

QString wordAt(const QString& text, qsizetype i) {
  const qsizetype start = i - 1;
  if (start < 0 || start >= text.size()) return QString();
  if (text.at(start) == u' ') return QStringLiteral(" ");
  const qsizetype space = text.indexOf(u' ', start);
  // A length of -1 makes mid take everything to the end.
  return text.mid(start, space < 0 ? -1 : space - start);
}

QString withoutCodes(const QString& word) {
  // One pass left to right removes the same characters as taking away the
  // leftmost "$" and its follower again and again.
  if (!word.contains(u'$')) return word;
  QString rest;
  rest.reserve(word.size());
  for (qsizetype k = 0; k < word.size(); ++k) {
    if (word.at(k) == u'$') {
      // Skips the follower too, even another "$"; after a "$" that ends the word the loop simply
      // stops.
      ++k;
      continue;
    }
    rest.append(word.at(k));
  }
  return rest;
}

}  // namespace lv::markup
