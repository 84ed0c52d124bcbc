#include "geometry/style_text.h"

#include <QStringList>

#include "geometry/line_forms.h"
#include "geometry/number_format.h"

namespace lv::geometry {

namespace {

struct NamedColour {
  const char16_t* name;
  Rgb rgb;
};
const NamedColour kColours[] = {
    {u"noir", {0, 0, 0}},     {u"blanc", {255, 255, 255}}, {u"rouge", {255, 0, 0}},    {u"vert foncé", {0, 128, 0}},
    {u"vert", {0, 255, 0}},   {u"bleu", {0, 0, 255}},      {u"jaune", {255, 255, 0}},  {u"gris", {128, 128, 128}},
    {u"cyan", {0, 255, 255}}, {u"magenta", {255, 0, 255}}, {u"orange", {255, 128, 0}},
};

struct NamedPlace {
  const char16_t* text;
  NamePlace place;
};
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

// Splits at the commas that are not inside parentheses.
QStringList splitTerms(const QString& s) {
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
    if (!ok || c[i] < 0 || c[i] > 255) return std::nullopt;
  }
  return Rgb{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2])};
}

}  // namespace

Style defaultStyle(Kind kind) {
  Style s;
  if (kind != Kind::Point) s.name = NamePlace::None;
  return s;
}

std::optional<Style> parseStyle(const QString& line, Style s, QString* unknown) {
  for (QString t : splitTerms(line.trimmed())) {
    if (unknown) *unknown = t;
    if (t.isEmpty()) return std::nullopt;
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
    if (t == u"non dessiné")
      s.drawn = false, known = true;
    else if (t == u"dessiné")
      s.drawn = true, known = true;
    else if (t == u"plein")
      s.filled = true, known = true;
    else if (t == u"contour")
      s.filled = false, known = true;
    else if (t == u"trait épais")
      s.thickLine = true, known = true;
    else if (t == u"trait fin")
      s.thickLine = false, known = true;
    else if (t == u"marque épaisse")
      s.mark = Mark::Thick, known = true;
    else if (t == u"marque fine")
      s.mark = Mark::Thin, known = true;
    else if (t == u"sans marque")
      s.mark = Mark::None, known = true;
    if (!known) return std::nullopt;
  }
  if (unknown) unknown->clear();
  return s;
}

QString writeStyle(const Style& s, const Style& base) {
  QStringList terms;
  if (!(s.colour == base.colour)) {
    QString name;
    for (const auto& c : kColours)
      if (c.rgb == s.colour && name.isEmpty()) name = QString::fromUtf16(c.name);
    if (name.isEmpty())
      name = writeForm(LineForm::Colour,
                       {QString::number(s.colour.r), QString::number(s.colour.g), QString::number(s.colour.b)});
    terms << name;
  }
  if (s.drawn != base.drawn) terms << (s.drawn ? QStringLiteral("dessiné") : QStringLiteral("non dessiné"));
  if (s.filled != base.filled) terms << (s.filled ? QStringLiteral("plein") : QStringLiteral("contour"));
  if (s.thickLine != base.thickLine)
    terms << (s.thickLine ? QStringLiteral("trait épais") : QStringLiteral("trait fin"));
  if (s.mark != base.mark)
    terms << (s.mark == Mark::Thick  ? QStringLiteral("marque épaisse")
              : s.mark == Mark::None ? QStringLiteral("sans marque")
                                     : QStringLiteral("marque fine"));
  if (s.name != base.name)
    for (const auto& p : kPlaces)
      if (p.place == s.name) terms << QString::fromUtf16(p.text);
  if (terms.isEmpty()) return {};
  QString out = terms.join(QStringLiteral(", "));
  out[0] = out[0].toUpper();
  return out;
}

}  // namespace lv::geometry
