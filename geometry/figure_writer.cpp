// Writing a figure back: the same line format it was read in, sections in
// their usual order separated by an empty line, every current value.
#include <array>

#include "geometry/figure.h"
#include "geometry/line_forms.h"
#include "geometry/number_format.h"
#include "geometry/ops.h"
#include "geometry/planted.h"
#include "geometry/style_text.h"

namespace lv::geometry {

namespace {

// Each operation's phrase, compiled once: the figure is written back once a
// second while the animation runs.
const std::vector<PatternItem>& patternOf(Op op) {
  // Filled on the first call and indexed by the operation's numeric value; an operation absent
  // from opInfos() keeps an empty pattern.
  static const auto table = [] {
    std::array<std::vector<PatternItem>, 256> t;
    for (const OpInfo& info : opInfos())
      t[static_cast<size_t>(info.op)] = compilePattern(QString::fromUtf16(info.phrase));
    return t;
  }();
  return table[static_cast<size_t>(op)];
}

QString objectLine(const Figure& f, const Node& n) {
  // The construction is tested too, because an object made by one may itself have the operation
  // Expression and must still be written as an application of that construction.
  if (n.construction < 0 && n.op == Op::Expression) return writeForm(LineForm::Expression, {n.name, n.exprs[0].text()});
  if (n.construction >= 0) {
    std::vector<PatternItem> items;
    int nameInput = -1;
    compileForm(f.constructions()[static_cast<size_t>(n.construction)], &items, &nameInput, nullptr);
    // The slots take back the texts kept in slotTexts when the line was read, so points and
    // expressions return as they were typed.
    return n.name + u' ' + fillPattern(items, n.slotTexts);
  }
  return n.name + u' ' + fillPattern(patternOf(n.op), n.slotTexts);
}

QString valueLine(const Node& n) {
  QString value;
  switch (n.op) {
    case Op::FreePoint:
      value = LV_PLANTED(WriterPutsPointsAtOrigin)
                  ? writeForm(LineForm::Coordinates, {formatNumber(0), formatNumber(0)})
                  : writeForm(LineForm::Coordinates, {formatNumber(n.place.x), formatNumber(n.place.y)});
      break;
    case Op::FreeInteger:
    case Op::FreeReal:
    case Op::PointOnSegment:
      // The current parameter, not the starting one: a point on a segment is read with 0.5 and a
      // free number with its lower bound, and this line carries what they have become since.
      value = writeForm(LineForm::Parameter, {formatNumber(n.param)});
      break;
    default:
      // Other objects follow from their definition; the empty string tells write() to add no value
      // line.
      return {};
  }
  return indented(writeForm(LineForm::Value, {n.name, value}));
}

void styleLine(QStringList& out, const Node& n) {
  // A construction's output is written as it differs from what its body
  // makes of it.
  const QString s = writeStyle(n.style, n.construction >= 0 ? n.bodyStyle : defaultStyle(n.kind));
  if (!s.isEmpty()) out << indented(s);
}

}  // namespace

// Gathers the lines in a list and joins them at the end, an empty string in the list giving the
// blank line that closes a section. Optional sections add their blank line only when they have
// content, so an absent one leaves no gap.
QString Figure::write() const {
  QStringList out;
  out << writeForm(LineForm::Title, {title_});
  if (!version_.isEmpty()) out << writeForm(LineForm::Version, {version_});
  out << QString();

  // Constructions come before the objects, since an object line is matched only against the
  // constructions already visible when it is read.
  for (const Construction& m : constructions_) {
    out << m.comments;
    out << writeForm(LineForm::ConstructionStart, {m.title});
    out << m.headerComments;
    if (!m.description.isEmpty()) out << writeForm(LineForm::Description, {m.description});
    for (const auto& in : m.inputs) {
      // A name input is recognised before a number, and an input that is neither is a point. The
      // description, if there is one, follows the kind after a comma in the same field.
      QString kind = wordOf(in.isName ? InputKind::Name : in.isNumber ? InputKind::Number : InputKind::Point);
      if (!in.description.isEmpty()) kind += QStringLiteral(", ") + in.description;
      out << writeForm(LineForm::Input, {in.formal, kind});
    }
    out << writeForm(LineForm::ConstructionForm, {m.form});
    out << m.body;
    out << writeForm(LineForm::ConstructionEnd, {m.title}) << QString();
  }

  // A negative index means the figure has no frame. The frame is a node as well, so the loop over
  // objects below passes over it.
  if (frame_ >= 0) {
    const Node& fr = node(frame_);
    out << fr.comments;
    out << writeForm(LineForm::Frame,
                     {fr.name, formatNumber(window_.xmin), formatNumber(window_.xmax), formatNumber(window_.ymax)});
    styleLine(out, fr);
    out << QString();
  }

  bool any = false;
  // Nodes are stored in the order they were defined, and a line may name only objects already
  // known; keeping this order lets each line find what it refers to when read again.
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
      // A null key marks a command without one, which takes the form with two fields instead of
      // three.
      out << (c.key.isNull() ? writeForm(LineForm::Command, {c.name, c.body})
                             : writeForm(LineForm::KeyCommand, {c.name, QString(c.key), c.body}));
      if (c.kind == Command::Kind::Reset) {
        QStringList nums;
        // All the places go into one field, separated by spaces, so their order in c.places is
        // what gives each number its meaning.
        for (double v : c.places) nums << formatNumber(v);
        out << indented(writeForm(LineForm::Places, {c.name, nums.join(u' ')}));
      }
    }
    out << QString();
  }
  if (angleLine_ != AngleLine::None)
    out << writeForm(angleLine_ == AngleLine::Degrees ? LineForm::Degrees : LineForm::Radians) << QString();
  if (!sticks_.empty()) {
    for (const StickRule& r : sticks_) {
      out << r.comments;
      // Rules hold node indices, so the names are looked up here; the condition is written only
      // when the rule has one.
      out << (r.within ? writeForm(LineForm::StickWithin, {node(r.point).name, node(r.target).name, r.within->text()})
                       : writeForm(LineForm::Stick, {node(r.point).name, node(r.target).name}));
    }
    out << QString();
  }
  if (!messages_.empty()) {
    for (size_t k = 0; k < messages_.size(); ++k) {
      const Node& m = node(messages_[k]);
      // messageComments_ runs parallel to messages_: entry k belongs to message k, so both must
      // grow and shrink together.
      out << messageComments_[k];
      out << writeForm(LineForm::Message, {m.name, m.message});
    }
    out << QString();
  }
  // Tests whether the value is present, not whether it is empty: options set to an empty text
  // still write their line.
  if (barredOptions_) out << writeForm(LineForm::BarredOptions, {*barredOptions_}) << QString();
  out << lastComments_;
  if (comment_) out << writeForm(LineForm::CommentSection) << *comment_;
  out << writeForm(LineForm::End);
  // Lines are separated by CR LF, with none after the last.
  return out.join(QStringLiteral("\r\n"));
}

}  // namespace lv::geometry
