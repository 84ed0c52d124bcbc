#include "player/check.h"

#include <QSet>
#include <map>

#include "player/figure_file.h"

namespace lv::player {

using geometry::Figure;
using geometry::Kind;

namespace {

QString counted(qsizetype n, const char16_t* one, const char16_t* many) {
  return QString::number(n) + u' ' + QString::fromUtf16(n == 1 ? one : many);
}

}  // namespace

QString countObjects(const Figure& f) {
  std::map<Kind, qsizetype> byKind;
  for (int i = 0; i < f.size(); ++i)
    if (!f.node(i).internal) ++byKind[f.node(i).kind];
  struct Name {
    Kind kind;
    const char16_t *one, *many;
  };
  static const Name kNames[] = {
      {Kind::Point, u"point", u"points"},       {Kind::Number, u"nombre", u"nombres"},
      {Kind::Vector, u"vecteur", u"vecteurs"},  {Kind::Line, u"droite", u"droites"},
      {Kind::Segment, u"segment", u"segments"}, {Kind::Polygon, u"polygone", u"polygones"},
      {Kind::Frame, u"repère", u"repères"},
  };
  QStringList parts;
  for (const Name& n : kNames)
    if (byKind[n.kind] > 0) parts << counted(byKind[n.kind], n.one, n.many);
  return parts.isEmpty() ? QStringLiteral("aucun objet") : parts.join(QStringLiteral(", "));
}

QString errorLine(const QString& fileName, int line, int column, const QString& message) {
  QString where = printable(fileName);
  if (line > 0) where += QStringLiteral(":%1:%2").arg(line).arg(std::max(column, 1));
  return where + QStringLiteral(": ") + printable(message);
}

CheckReport checkFigureText(const QString& fileName, const QString& text) {
  CheckReport r;
  std::vector<geometry::ReadError> errors;
  auto f = Figure::read(text, &errors);
  if (!f) {
    for (const auto& e : errors) r.errors << errorLine(fileName, e.line, e.column, e.message);
    return r;
  }
  r.ok = true;
  r.out << printable(fileName) + QStringLiteral(": figure correcte");
  r.out << QStringLiteral("  objets: ") + countObjects(*f);
  qsizetype inner = 0;
  for (int i = 0; i < f->size(); ++i) inner += f->node(i).internal ? 1 : 0;
  if (inner > 0) r.out << QStringLiteral("  objets intérieurs aux constructions appliquées: %1").arg(inner);
  QStringList more;
  if (!f->constructions().empty())
    more << counted(static_cast<qsizetype>(f->constructions().size()), u"construction définie",
                    u"constructions définies");
  if (!f->commands().empty()) {
    QSet<QChar> seen;
    QStringList keys;
    for (const auto& c : f->commands())
      if (!c.key.isNull() && !seen.contains(c.key)) {
        seen.insert(c.key);
        keys << QString(c.key);
      }
    keys.sort();
    QString c = counted(static_cast<qsizetype>(f->commands().size()), u"commande", u"commandes");
    if (!keys.isEmpty())
      c += (keys.size() == 1 ? QStringLiteral(" (touche ") : QStringLiteral(" (touches ")) +
           keys.join(QStringLiteral(", ")) + u')';
    more << c;
  }
  if (!f->stickRules().empty())
    more << counted(static_cast<qsizetype>(f->stickRules().size()), u"règle de collage", u"règles de collage");
  if (!f->messages().empty()) more << counted(static_cast<qsizetype>(f->messages().size()), u"message", u"messages");
  if (!more.isEmpty()) r.out << QStringLiteral("  ") + more.join(QStringLiteral(", "));
  return r;
}

CheckReport checkFigureFile(const QString& path) {
  FileError fe;
  auto text = readFigureFile(path, &fe);
  if (!text) {
    CheckReport r;
    r.errors << errorLine(path, fe.line, fe.column, fe.message);
    return r;
  }
  return checkFigureText(path, *text);
}

}  // namespace lv::player
