/*
 * Reads a comma-separated line of drawing terms into a Style, and writes a Style back as terms.
 * Both directions use the same three tables, so a term added to a table is at once readable,
 * writable and offered as a hint. Only differences from a base are written, so reading the line
 * back gives the same look only over that same base. When parseStyle refuses a term it hands it
 * back as written, ready for unknownAttribute to explain.
 */
#include "geometry/style_text.h"

#include <QStringList>

#include "geometry/hints.h"
#include "geometry/line_forms.h"
#include "geometry/number_format.h"
#include "geometry/planted.h"

namespace lv::geometry {

namespace {

struct NamedColour {
  const char16_t* name;
  Rgb rgb;
};
// Names must begin with a small letter, since terms are compared after their first letter is
// lowered. Two names for one colour would both be read, but only the first would be written.
const NamedColour kColours[] = {
    {u"noir", {0, 0, 0}},     {u"blanc", {255, 255, 255}}, {u"rouge", {255, 0, 0}},    {u"vert foncé", {0, 128, 0}},
    {u"vert", {0, 255, 0}},   {u"bleu", {0, 0, 255}},      {u"jaune", {255, 255, 0}},  {u"gris", {128, 128, 128}},
    {u"cyan", {0, 255, 255}}, {u"magenta", {255, 0, 255}}, {u"orange", {255, 128, 0}},
};

struct NamedPlace {
  const char16_t* text;
  NamePlace place;
};
// Terms are matched whole, so it does not matter that "nom en haut" also begins longer entries.
const NamedPlace kPlaces[] = {
    {u"nom en haut à droite", NamePlace::TopRight},
    {u"nom en haut à gauche", NamePlace::TopLeft},
    {u"nom en bas à droite", NamePlace::BottomRight},
    {u"nom en bas à gauche", NamePlace::BottomLeft},
    {u"nom en haut", NamePlace::Top},
    {u"nom en bas", NamePlace::Bottom},
    {u"nom à gauche", NamePlace::Left},
    {u"nom à droite", NamePlace::Right},
    {u"sans nom", NamePlace::None},
};

// The terms that are neither colours nor places: each sets one property
// of the look, and says whether a look has its value (to write it back).
struct Flag {
  const char16_t* text;
  int property;  // drawn, filled, line, mark: in the order terms are written
  void (*set)(Style&);
  bool (*is)(const Style&);
};
// Within one property at most one `is` holds for a given look, so the order of its entries is
// free. A new property number also needs the loop bound in writeStyle raised.
const Flag kFlags[] = {
    {u"non dessiné", 0, [](Style& s) { s.drawn = false; }, [](const Style& s) { return !s.drawn; }},
    {u"dessiné", 0, [](Style& s) { s.drawn = true; }, [](const Style& s) { return s.drawn; }},
    {u"plein", 1, [](Style& s) { s.filled = true; }, [](const Style& s) { return s.filled; }},
    {u"contour", 1, [](Style& s) { s.filled = false; }, [](const Style& s) { return !s.filled; }},
    {u"trait épais", 2, [](Style& s) { s.thickLine = true; }, [](const Style& s) { return s.thickLine; }},
    {u"trait fin", 2, [](Style& s) { s.thickLine = false; }, [](const Style& s) { return !s.thickLine; }},
    {u"marque épaisse", 3, [](Style& s) { s.mark = Mark::Thick; },
     [](const Style& s) { return s.mark == Mark::Thick; }},
    {u"marque fine", 3, [](Style& s) { s.mark = Mark::Thin; }, [](const Style& s) { return s.mark == Mark::Thin; }},
    {u"sans marque", 3, [](Style& s) { s.mark = Mark::None; }, [](const Style& s) { return s.mark == Mark::None; }},
};

// The term of a property that a look has.
const Flag* flagOf(int property, const Style& s) {
  // The result points into kFlags, so two looks share a property's value exactly when the pointers
  // are equal.
  for (const Flag& f : kFlags)
    if (f.property == property && f.is(s)) return &f;
  return nullptr;
}

// Splits at the commas that are not inside parentheses.
QStringList splitTerms(const QString& s) {
  // "a, b(1, 2), c" gives three terms, the comma at depth 1 being kept. An empty line or a
  // trailing comma gives an empty term, which parseStyle refuses.
  QStringList out;
  int depth = 0;
  QString cur;
  for (QChar c : s) {
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    if (c == u',' && depth == 0) {
      out << cur.trimmed();
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur.trimmed();
  return out;
}

std::optional<Rgb> parseRgb(const QString& t) {
  const auto parts = readForm(LineForm::Colour, t);
  if (!parts) return std::nullopt;
  int c[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    c[i] = (*parts)[i].trimmed().toInt(&ok);
    // Checked before the cast to eight bits, where 256 would silently become 0.
    if (!ok || c[i] < 0 || c[i] > 255) return std::nullopt;
  }
  return Rgb{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2])};
}

}  // namespace

// Only points show their name by default.
Style defaultStyle(Kind kind) {
  Style s;
  if (kind != Kind::Point) s.name = NamePlace::None;
  return s;
}

// Works on its own copy of the base, so a refused line leaves no half-applied look. Terms apply in
// order and the last one wins: "rouge, bleu" gives blue.
std::optional<Style> parseStyle(const QString& line, Style s, QString* unknown) {
  for (QString t : splitTerms(line.trimmed())) {
    // Set before the term is tested and before its capital is lowered, so each failure below
    // leaves it as written.
    if (unknown) *unknown = t;
    if (t.isEmpty()) return std::nullopt;
    // Only the first letter is lowered: "Rouge" is known, "ROUGE" is not. The empty term has to be
    // refused first, as it has no first letter.
    t[0] = t[0].toLower();
    bool known = false;
    for (const auto& c : kColours)
      if (t == QStringView(c.name)) {
        s.colour = c.rgb;
        known = true;
      }
    if (auto rgb = parseRgb(t)) {
      s.colour = *rgb;
      known = true;
    }
    for (const auto& p : kPlaces)
      if (t == QStringView(p.text)) {
        s.name = p.place;
        known = true;
      }
    for (const Flag& f : kFlags)
      if (t == QStringView(f.text)) {
        f.set(s);
        known = true;
      }
    if (!known) return std::nullopt;
  }
  if (unknown) unknown->clear();
  return s;
}

QString unknownAttribute(const QString& term) {
  QString t = term;
  const bool capital = !t.isEmpty() && t[0].isUpper();
  if (!t.isEmpty()) t[0] = t[0].toLower();
  // A colour by its numbers whose numbers do not fit.
  if (readForm(LineForm::Colour, t))
    return QStringLiteral("couleur: trois nombres entiers de 0 à 255 dans « %1 »").arg(term);
  QStringList colours, others;
  for (const auto& c : kColours) colours << QString::fromUtf16(c.name);
  for (const auto& p : kPlaces) others << QString::fromUtf16(p.text);
  for (const Flag& f : kFlags) others << QString::fromUtf16(f.text);
  QString near = nearestWord(t, colours + others);
  // The nearest word decides whether the message speaks of a colour; with none near, the term is
  // called an attribute.
  const bool colour = !near.isEmpty() && colours.contains(near);
  // Written back as it was written: a capital where there was one.
  if (capital && !near.isEmpty()) near[0] = near[0].toUpper();
  return (colour ? QStringLiteral("couleur inconnue: ") : QStringLiteral("attribut inconnu: ")) + term + hintFor(near);
}

// Terms come out in a fixed order: colour, flags by property number, then the name's place. Red
// with a thick line, over a black base with a thin one, gives "Rouge, trait épais".
QString writeStyle(const Style& s, const Style& base) {
  QStringList terms;
  if (!(s.colour == base.colour)) {
    QString name;
    for (const auto& c : kColours)
      if (c.rgb == s.colour && name.isEmpty()) name = QString::fromUtf16(c.name);
    // A colour outside the table is written by its three numbers, which parseRgb reads back.
    if (name.isEmpty())
      name = writeForm(LineForm::Colour,
                       {QString::number(s.colour.r), QString::number(s.colour.g), QString::number(s.colour.b)});
    terms << name;
  }
  for (int property = 0; property < 4; ++property)
    if (const Flag* f = flagOf(property, s); f && f != flagOf(property, base)) {
      if (LV_PLANTED(WriterDropsFill) && f->text == QStringView(u"plein")) continue;
      terms << QString::fromUtf16(f->text);
    }
  if (s.name != base.name)
    for (const auto& p : kPlaces)
      if (p.place == s.name) terms << QString::fromUtf16(p.text);
  if (terms.isEmpty()) return {};
  QString out = terms.join(QStringLiteral(", "));
  // Needs at least one letter, which the return on an empty list ensures.
  out[0] = out[0].toUpper();
  return out;
}

}  // namespace lv::geometry
