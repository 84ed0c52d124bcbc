/*
 * Holds the phrases of the object operations and the small pattern engine that reads and writes
 * them. compilePattern cuts a built-in phrase, and compileForm a construction's own form, into the
 * same alternation of literals and groups of slots; fillPattern then writes text from such items
 * and matchPattern reads it back. Slots that touch share one group, so a group is always followed
 * by a literal or by the end, and matchPattern relies on this to find where a group stops.
 */
#include "geometry/ops.h"

namespace lv::geometry {

namespace {

// "polygone {pn}" also matches the text of the longer polygon phrases, "ABC translaté de u" then
// being its group. A search that takes the first match therefore needs it after them, as it
// stands.
const OpInfo kOps[] = {
    {Op::FreeInteger, Kind::Number, u"entier libre de [{r},{r}]", Type::Number},
    {Op::FreeReal, Kind::Number, u"réel libre de [{r},{r}]", Type::Number},
    {Op::FreePoint, Kind::Point, u"point libre", Type::Number},
    {Op::PointOnSegment, Kind::Point, u"point libre sur [{pp}]", Type::Number},
    {Op::Rotation, Kind::Point, u"image de {p} par la rotation de centre {p} et d'angle {e}", Type::Number},
    {Op::Reflection, Kind::Point, u"symétrique de {p} par rapport à la droite ({l})", Type::Number},
    {Op::PointReflection, Kind::Point, u"symétrique de {p} par rapport au point {p}", Type::Number},
    {Op::ParallelPoint, Kind::Point, u"point de la droite ({l}) tel que ({p}{self}) soit parallèle à ({l})",
     Type::Number},
    {Op::Intersection, Kind::Point, u"intersection des droites ({l}) et ({l})", Type::Number},
    {Op::Midpoint, Kind::Point, u"milieu de [{pp}]", Type::Number},
    {Op::Centroid, Kind::Point, u"centre de gravité de {pn}", Type::Number},
    {Op::CoordinatePoint, Kind::Point, u"point de coordonnées {e}", Type::Vector},
    {Op::RayPoint, Kind::Point, u"point de la demi-droite [{pp}) à la distance {e}", Type::Number},
    {Op::Line, Kind::Line, u"droite ({pp})", Type::Number},
    {Op::ParallelLine, Kind::Line, u"droite parallèle à ({l}) passant par {p}", Type::Number},
    {Op::PerpendicularLine, Kind::Line, u"droite perpendiculaire à ({l}) passant par {p}", Type::Number},
    {Op::Segment, Kind::Segment, u"segment [{pp}]", Type::Number},
    {Op::RotatedPolygon, Kind::Polygon, u"polygone image de {pn} par la rotation de centre {p} et d'angle {e}",
     Type::Number},
    {Op::PointReflectedPolygon, Kind::Polygon, u"polygone symétrique de {pn} par rapport au point {p}", Type::Number},
    {Op::ReflectedPolygon, Kind::Polygon, u"polygone symétrique de {pn} par rapport à la droite ({l})", Type::Number},
    {Op::TranslatedPolygon, Kind::Polygon, u"polygone {pn} translaté de {e}", Type::Vector},
    {Op::Polygon, Kind::Polygon, u"polygone {pn}", Type::Number},
};

}  // namespace

std::span<const OpInfo> opInfos() { return kOps; }

std::vector<PatternItem> compilePattern(const QString& phrase) {
  std::vector<PatternItem> items;
  QString lit;
  auto flushLiteral = [&] {
    if (!lit.isEmpty()) items.push_back({true, lit, {}, {}});
    lit.clear();
  };
  for (qsizetype i = 0; i < phrase.size();) {
    if (phrase[i] == u'{') {
      const qsizetype end = phrase.indexOf(u'}', i);
      const QString s = phrase.mid(i + 1, end - i - 1);
      // A name not listed here, "r" among them, gives a Real slot, so a misspelt one raises no
      // error.
      Slot slot = s == u"p"      ? Slot::Point
                  : s == u"pp"   ? Slot::TwoPoints
                  : s == u"pn"   ? Slot::Points
                  : s == u"self" ? Slot::Self
                  : s == u"e"    ? Slot::Expr
                  : s == u"l"    ? Slot::Line
                                 : Slot::Real;
      // A slot opens a new group unless it directly follows another: in "({p}{self})" the first
      // slot opens a group and the second joins it, giving one item with Point and Self.
      if (!lit.isEmpty() || items.empty() || items.back().literal) {
        flushLiteral();
        items.push_back({false, {}, {slot}, {}});
      } else {
        items.back().group.push_back(slot);
      }
      i = end + 1;
    } else {
      lit += phrase[i++];
    }
  }
  flushLiteral();
  return items;
}

// Compiles a form such as "#1 milieu de #2#3": input 0 is the name, and the items are the literal
// "milieu de " and one group of two points fed by inputs 1 and 2. On failure `items` may be partly
// filled and `nameInput` may be -1, so neither is to be used; `error` may be null.
bool compileForm(const Construction& m, std::vector<PatternItem>* items, int* nameInput, QString* error) {
  items->clear();
  const QString& f = m.form;
  auto fail = [&](const char16_t* why) {
    if (error) *error = QString::fromUtf16(why);
    return false;
  };
  auto inputAt = [&](qsizetype& i) -> int {
    // "#" followed by the input's number, counted from 1.
    qsizetype j = i + 1;
    // Digits are taken greedily, so "#12" is input 12 and not input 1 followed by "2". The bound
    // on n stops it below 10000, well before an int overflows. A bad number returns -1 and leaves
    // i unmoved.
    int n = 0;
    while (j < f.size() && f[j].isDigit() && n < 1000) n = n * 10 + f[j++].digitValue();
    if (j == i + 1 || n < 1 || n > static_cast<int>(m.inputs.size())) return -1;
    i = j;
    return n - 1;
  };
  qsizetype i = 0;
  // The order of these tests matters: nameInput is set and found valid before it serves as an
  // index.
  if (f.isEmpty() || f[0] != u'#' || (*nameInput = inputAt(i)) < 0 ||
      !m.inputs[static_cast<size_t>(*nameInput)].isName || i >= f.size() || f[i] != u' ')
    return fail(u"la forme commence par le nom de l'objet défini");
  ++i;
  QString lit;
  // Each input must appear exactly once: a repeat is refused in the loop, an absence after it.
  std::vector<bool> used(m.inputs.size(), false);
  used[static_cast<size_t>(*nameInput)] = true;
  while (i < f.size()) {
    if (f[i] == u'#') {
      const int k = inputAt(i);
      if (k < 0 || used[static_cast<size_t>(k)]) return fail(u"entrée inconnue ou répétée dans la forme");
      used[static_cast<size_t>(k)] = true;
      const Construction::Input& in = m.inputs[static_cast<size_t>(k)];
      const Slot slot = in.isName ? Slot::Name : in.isNumber ? Slot::Expr : Slot::Point;
      if (!lit.isEmpty()) items->push_back({true, lit, {}, {}});
      // Points may touch, as in "#2#3", but a number or a name may not touch another input:
      // matchPattern returns a group as one text, with nothing to show where one input ends.
      // Looking at the group's first slot is enough, since only points can have joined it.
      const bool glued = lit.isEmpty() && !items->empty() && !items->back().literal;
      if (glued && (slot != Slot::Point || items->back().group.front() != Slot::Point))
        return fail(u"une entrée nombre ou nom se sépare des autres entrées par des mots");
      if (glued) {
        items->back().group.push_back(slot);
        items->back().inputs.push_back(k);
      } else {
        items->push_back({false, {}, {slot}, {k}});
      }
      lit.clear();
    } else {
      lit += f[i++];
    }
  }
  if (!lit.isEmpty()) items->push_back({true, lit, {}, {}});
  for (bool u : used)
    if (!u) return fail(u"une entrée manque dans la forme");
  // The first item after the name must be words: "#1 " and "#1 #2 et #3" are both refused.
  if (items->empty() || items->front().literal == false) return fail(u"la forme n'a pas de mots");
  return true;
}

// Takes one text per group, not per slot: two points that touch come as a single "AB". Texts that
// are missing leave nothing in their place.
QString fillPattern(const std::vector<PatternItem>& items, const QStringList& slotTexts) {
  QString out;
  qsizetype k = 0;
  for (const auto& it : items) {
    if (it.literal)
      out += it.text;
    else if (k < slotTexts.size())
      out += slotTexts[k++];
  }
  return out;
}

// "milieu de [AB]" against "milieu de [{pp}]" gives the group "AB" and the start 11. `starts` may
// be null; after a failure both lists may hold the groups found so far.
bool matchPattern(const std::vector<PatternItem>& items, const QString& text, QStringList* groups,
                  std::vector<qsizetype>* starts) {
  groups->clear();
  if (starts) starts->clear();
  qsizetype pos = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const PatternItem& it = items[i];
    if (it.literal) {
      if (!QStringView(text).mid(pos).startsWith(it.text)) return false;
      pos += it.text.size();
      continue;
    }
    qsizetype end = text.size();
    if (i + 1 < items.size()) {
      // The group ends at the first place the next literal stands, with no second try further on,
      // so a group cannot contain the words that follow it.
      end = text.indexOf(items[i + 1].text, pos);
      if (end < 0) return false;
    }
    const QString g = text.mid(pos, end - pos);
    // An empty group, or one with blanks at its edges, fails the match: "milieu de [ AB]" is
    // refused.
    if (g.trimmed().isEmpty() || g.trimmed() != g) return false;
    groups->push_back(g);
    if (starts) starts->push_back(pos);
    pos = end;
  }
  // A pattern that ends with a literal must also reach the end of the text, so "point libre" does
  // not match "point libre sur [AB]".
  return pos == text.size();
}

}  // namespace lv::geometry
