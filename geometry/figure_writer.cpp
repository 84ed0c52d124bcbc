// Writing a figure back: the same line format it was read in, sections in
// their usual order separated by an empty line, every current value.
#include <array>

#include "geometry/figure.h"
#include "geometry/number_format.h"
#include "geometry/ops.h"
#include "geometry/style_text.h"

namespace lv::geometry {

namespace {

// Each operation's phrase, compiled once: the figure is written back once a
// second while the animation runs.
const std::vector<PatternItem>& patternOf(Op op) {
  static const auto table = [] {
    std::array<std::vector<PatternItem>, 256> t;
    for (const OpInfo& info : opInfos())
      t[static_cast<size_t>(info.op)] = compilePattern(QString::fromUtf16(info.phrase));
    return t;
  }();
  return table[static_cast<size_t>(op)];
}

QString objectLine(const Figure& f, const Node& n) {
  if (n.construction < 0 && n.op == Op::Expression) return n.name + QStringLiteral(" = ") + n.exprs[0].text();
  if (n.construction >= 0) {
    std::vector<PatternItem> items;
    int nameInput = -1;
    compileForm(f.constructions()[static_cast<size_t>(n.construction)], &items, &nameInput, nullptr);
    return n.name + u' ' + fillPattern(items, n.slotTexts);
  }
  return n.name + u' ' + fillPattern(patternOf(n.op), n.slotTexts);
}

QString valueLine(const Node& n) {
  const QString head = QStringLiteral("   Objet libre ") + n.name;
  switch (n.op) {
    case Op::FreePoint:
      return head + QStringLiteral(", coordonnées: ") + formatNumber(n.place.x) + QStringLiteral(", ") +
             formatNumber(n.place.y);
    case Op::FreeInteger:
    case Op::FreeReal:
    case Op::PointOnSegment:
      return head + QStringLiteral(", paramètre: ") + formatNumber(n.param);
    default:
      return {};
  }
}

void styleLine(QStringList& out, const Node& n) {
  // A construction's output is written as it differs from what its body
  // makes of it.
  const QString s = writeStyle(n.style, n.construction >= 0 ? n.bodyStyle : defaultStyle(n.kind));
  if (!s.isEmpty()) out << QStringLiteral("   ") + s;
}

}  // namespace

QString Figure::write() const {
  QStringList out;
  out << (title_.isEmpty() ? QStringLiteral("Figure") : QStringLiteral("Figure ") + title_);
  if (!version_.isEmpty()) out << QStringLiteral("Numéro de version: ") + version_;
  out << QString();

  for (const Construction& m : constructions_) {
    out << m.comments;
    out << QStringLiteral("Début de [") + m.title + u']';
    out << m.headerComments;
    if (!m.description.isEmpty()) out << QStringLiteral("Description: ") + m.description;
    for (const auto& in : m.inputs) {
      QString line = QStringLiteral("Entrée ") + in.formal + QStringLiteral(": ") +
                     (in.isName     ? QStringLiteral("nom")
                      : in.isNumber ? QStringLiteral("nombre")
                                    : QStringLiteral("point"));
      if (!in.description.isEmpty()) line += QStringLiteral(", ") + in.description;
      out << line;
    }
    out << QStringLiteral("Forme: ") + m.form;
    out << m.body;
    out << QStringLiteral("Fin de [") + m.title + u']' << QString();
  }

  if (frame_ >= 0) {
    const Node& fr = node(frame_);
    out << fr.comments;
    out << QStringLiteral("Position de ") + fr.name + QStringLiteral(": Xmin: ") + formatNumber(window_.xmin) +
               QStringLiteral(", Xmax: ") + formatNumber(window_.xmax) + QStringLiteral(", Ymax: ") +
               formatNumber(window_.ymax);
    styleLine(out, fr);
    out << QString();
  }

  bool any = false;
  for (const Node& n : nodes_) {
    // A construction's further outputs are written by the line of its first.
    if (n.internal || n.op == Op::Frame || n.writtenWith >= 0) continue;
    any = true;
    out << n.comments;
    out << objectLine(*this, n);
    const QString v = valueLine(n);
    if (!v.isEmpty()) out << v;
    styleLine(out, n);
  }
  if (any) out << QString();

  if (!commands_.empty()) {
    for (const Command& c : commands_) {
      out << c.comments;
      out << c.name +
                 (c.key.isNull() ? QStringLiteral(" commande: ")
                                 : QStringLiteral(" commande de la touche ") + c.key + QStringLiteral(": ")) +
                 c.body;
      if (c.kind == Command::Kind::Reset) {
        QStringList nums;
        for (double v : c.places) nums << formatNumber(v);
        out << QStringLiteral("   Places mémorisées de ") + c.name + QStringLiteral(": ") + nums.join(u' ');
      }
    }
    out << QString();
  }
  if (angleLine_ != AngleLine::None)
    out << (angleLine_ == AngleLine::Degrees ? QStringLiteral("Angles en degrés par défaut")
                                             : QStringLiteral("Angles en radians par défaut"))
        << QString();
  if (!sticks_.empty()) {
    for (const StickRule& r : sticks_) {
      out << r.comments;
      out << QStringLiteral("Le point ") + node(r.point).name + QStringLiteral(" doit coller au point ") +
                 node(r.target).name + (r.within ? QStringLiteral(" à moins de ") + r.within->text() : QString());
    }
    out << QString();
  }
  if (!messages_.empty()) {
    for (size_t k = 0; k < messages_.size(); ++k) {
      const Node& m = node(messages_[k]);
      out << messageComments_[k];
      out << QStringLiteral("Le point ") + m.name + QStringLiteral(" affiche le message: ") + m.message;
    }
    out << QString();
  }
  if (barredOptions_) out << QStringLiteral("Options interdites: ") + *barredOptions_ << QString();
  out << lastComments_;
  if (comment_) out << QStringLiteral("Commentaire") << *comment_;
  out << QStringLiteral("Fin de la figure");
  return out.join(QStringLiteral("\r\n"));
}

}  // namespace lv::geometry
