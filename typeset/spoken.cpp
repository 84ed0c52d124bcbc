#include "typeset/spoken.h"

namespace lv::markup {

namespace {

// What each construct is said as. A sign stands between two blanks so that
// "OU>OF" reads "OU > OF"; the words that mark a symbol over a name go
// before the word that holds it.
struct Spoken {
  Construct construct;
  const char16_t* text;  // said in place of the construct
  bool beforeWord;       // said before the word rather than in place
};
constexpr Spoken kSpoken[] = {
    {Construct::GreaterOrEqual, u" \u2265 ", false},  // ≥
    {Construct::Greater, u" > ", false},
    {Construct::Parallel, u" \u2225 ", false},  // ∥
    {Construct::Slash, u"/", false},
    {Construct::Degree, u"\u00B0", false},
    {Construct::LongEquals, u" = ", false},
    {Construct::Hat, u"angle ", true},
    {Construct::Arc, u"arc ", true},
    {Construct::Vector, u"vecteur ", false},
    {Construct::Code, u"", false},
    {Construct::Ampersand, u"", false},
};

const Spoken* spokenFor(Construct c) {
  for (const Spoken& s : kSpoken)
    if (s.construct == c) return &s;
  return nullptr;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; }

// Where the word being said began: after the last blank or opening bracket.
qsizetype wordStart(const QString& out) {
  qsizetype k = out.size();
  while (k > 0 && !isBlank(out.at(k - 1)) && out.at(k - 1) != u'(' && out.at(k - 1) != u'[') --k;
  return k;
}

}  // namespace

QString spokenText(const QString& text, Reader reader) {
  QString out;
  out.reserve(text.size() + 16);
  for (qsizetype i = 1; i <= text.size();) {
    const Reading r = readAt(text, i, reader);
    const QChar c = text.at(i - 1);
    switch (r.construct) {
      case Construct::Character:
        out += c == u'\r' ? QChar(u'\n') : c;
        break;
      case Construct::Subscript:
        out += characterAt(text, i + 1);
        break;
      case Construct::Point: {
        const QString n = characterAt(text, i + 1);
        out += n.size() == 1 && n.at(0) >= u'0' && n.at(0) <= u'9' ? u',' : u'.';
        break;
      }
      case Construct::Vector:
        out += QString::fromUtf16(spokenFor(r.construct)->text) + vectorName(text, i);
        break;
      default: {
        const Spoken* s = spokenFor(r.construct);
        if (!s) break;
        const QString said = QString::fromUtf16(s->text);
        if (s->beforeWord) {
          // Once a word: "F^O^U" is one angle.
          const qsizetype at = wordStart(out);
          if (!QStringView(out).left(at).endsWith(said)) out.insert(at, said);
        } else {
          out += said;
        }
        break;
      }
    }
    i += r.consumed;
  }
  return out;
}

QString tidySpoken(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    if (!isBlank(text.at(i))) {
      out += text.at(i++);
      continue;
    }
    bool lineEnd = false;
    for (; i < text.size() && isBlank(text.at(i)); ++i) lineEnd = lineEnd || text.at(i) == u'\n' || text.at(i) == u'\r';
    out += lineEnd ? u'\n' : u' ';
  }
  return out;
}

}  // namespace lv::markup
