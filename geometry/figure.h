// A figure: an ordered list of objects, each built from objects defined
// before it, evaluated in one pass in that order; with the commands bound to
// keys, the sticking rules, the messages and the settings of its text.
//
// Every object is a node: what it is (its kind), how it is built (its
// operation and the indices of its inputs), its cached value, which may be
// "does not exist", and how it is drawn. Nothing here knows any particular
// figure.
#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/expression.h"
#include "geometry/vec2.h"

namespace lv::geometry {

struct SentLine;

enum class Kind : std::uint8_t { Number, Point, Vector, Line, Segment, Polygon, Frame };

enum class Op : std::uint8_t {
  Expression,       // name = expression (a number, a point or a vector)
  FreeInteger,      // k entier libre de [0,500]
  FreeReal,         // x réel libre de [0,1]
  FreePoint,        // O point libre
  PointOnSegment,   // U point libre sur [A,B]: A + t·(B − A), t in [0, 1]
  Rotation,         // image of a point by a rotation (centre, angle)
  Reflection,       // reflection of a point in a line
  PointReflection,  // reflection of a point in a point
  ParallelPoint,    // the point of a line such that (QX) is parallel to a line
  Intersection,     // intersection of two lines
  Midpoint,
  Centroid,
  CoordinatePoint,  // point of given coordinates
  RayPoint,         // point of a half-line at a given distance from its origin
  Line,
  Segment,
  Polygon,
  TranslatedPolygon,      // polygon moved by a vector
  Frame,                  // the frame of reference and its view
  ParallelLine,           // the line through a point parallel to a line
  PerpendicularLine,      // the line through a point perpendicular to a line
  RotatedPolygon,         // image of a polygon by a rotation (centre, angle)
  PointReflectedPolygon,  // image of a polygon by a point reflection (a half turn)
  ReflectedPolygon,       // image of a polygon by the reflection in a line
};

// The type an expression gives when it reads an object of this kind, if any.
std::optional<Type> typeOfKind(Kind k);

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

enum class Mark : std::uint8_t { Thin, Thick, None };
enum class NamePlace : std::uint8_t { TopRight, Top, TopLeft, Left, BottomLeft, Bottom, BottomRight, Right, None };

struct Style {
  Rgb colour;
  bool drawn = true;
  bool filled = false;
  bool thickLine = false;
  Mark mark = Mark::Thin;
  NamePlace name = NamePlace::TopRight;
  friend bool operator==(const Style&, const Style&) = default;
};

// The cached value of a node: a number in n; a point or a vector in p; a line
// or a segment from p to q; a polygon's corners in pts.
struct Value {
  bool exists = false;
  double n = 0;
  Vec2 p, q;
  std::vector<Vec2> pts;
  friend bool operator==(const Value&, const Value&) = default;
};

// Where a line of the figure's text stands, counted from 1 (0: not read
// from a text), and the column of what it names there.
struct SourceAt {
  int line = 0;
  int column = 1;
};

struct Node {
  QString name;
  Kind kind = Kind::Point;
  Op op = Op::FreePoint;
  // Indices of the inputs, in pattern order: points, and where a line or a
  // polygon may be named, lines, segments and polygons, which give their two
  // points or their corners in their place.
  std::vector<int> args;
  int inputWidth = 0;  // the points its inputs give, lines and polygons counted out
  int corners = 0;     // a polygon's corners
  std::vector<Expression> exprs;
  QStringList slotTexts;  // the inputs as written, for writing back
  // Free state: a free point's place; a number's or a point on a segment's
  // parameter; the bounds of a free number.
  Vec2 place;
  double param = 0;
  double lo = 0, hi = 0;
  bool hasValue = false;  // a free object's value line has been read
  Style style;
  Style bodyStyle;        // a construction's output: the style its body gives it
  QString message;        // shown in place of the name
  QStringList comments;   // the comment lines written just before its line
  int construction = -1;  // the construction applied, for its outputs
  int writtenWith = -1;   // another output of the same application, whose line writes this one too
  bool internal = false;  // built inside a construction: never written
  SourceAt at;            // its line (for a construction's object, the line that applied it)
};

struct FrameWindow {
  double xmin = -10, xmax = 10, ymax = 10;
  friend bool operator==(const FrameWindow&, const FrameWindow&) = default;
};

struct Command {
  enum class Kind : std::uint8_t { Assign, Repeat, Reset };
  QString name;
  QChar key;  // null when bound to no key
  Kind kind = Kind::Assign;
  QString body;     // as written after the colon
  int target = -1;  // Assign
  std::optional<Expression> expr;
  int repeated = -1;  // Repeat: index of the command repeated
  int times = 0;
  int intervalMs = 0;
  std::vector<int> objects;  // Reset: the objects and their places
  std::vector<double> places;
  QStringList comments;
  SourceAt at;
};

// "Le point P doit coller au point Q", and "… à moins de d": put on Q only
// while it lies nearer to Q than d (a number, in the frame's units).
struct StickRule {
  int point = -1;
  int target = -1;
  QStringList comments;
  std::optional<Expression> within;
  SourceAt at;  // the column of its target
};

// A named construction: its inputs, the phrase that applies it, its body.
struct Construction {
  struct Input {
    QString formal;
    bool isName = false;    // the name of an object the application defines
    bool isNumber = false;  // a number, written as an expression
    QString description;
  };
  QString title;
  QString description;
  std::vector<Input> inputs;
  QString form;  // e.g. "#4 marque l'angle #2#1#3 s'il est droit"
  QStringList body;
  QStringList comments;        // before its first line
  QStringList headerComments;  // among its inputs, written after its first line
};

// Where a figure text is at fault and why: its line and column, counted from
// 1, and a French message.
struct ReadError {
  int line = 0;
  int column = 0;
  QString message;
};

class Figure {
 public:
  // Reads a whole figure text; nothing unless every line of it is understood.
  static std::optional<Figure> read(const QString& text, QString* error = nullptr);
  // The same, saying where the text is at fault: its first error, or all of
  // them (a line that fails is passed over and reading goes on, up to a
  // bound).
  static std::optional<Figure> read(const QString& text, ReadError* error);
  static std::optional<Figure> read(const QString& text, std::vector<ReadError>* errors);
  // The whole text with every current value, lines separated by CR LF.
  QString write() const;

  // One pass over the objects in order, the sticking rules, and the passes
  // they make necessary. Returns whether any value changed. A pass computes
  // only the objects whose own value was set since the last one (a free
  // object moved, an expression assigned) and those built on an object
  // whose value changed in it: the others cannot change.
  bool evaluate();
  // The same, every object computed again whatever changed: what
  // evaluate() gives, the long way.
  bool evaluateAll();
  // The work of one pass, in the units of geometry/limits.h, and of a whole
  // evaluation at most (the sticking rules' passes included).
  long passCost() const;
  long evaluationCost() const;
  // The objects whose value changed in the evaluations since the last
  // clearChanges(), each once, in no particular order: what a view of the
  // figure has to draw again.
  const std::vector<int>& changes() const { return changes_; }
  void clearChanges();

  int size() const { return static_cast<int>(nodes_.size()); }
  const Node& node(int i) const { return nodes_[static_cast<size_t>(i)]; }
  const Value& value(int i) const { return values_[static_cast<size_t>(i)]; }
  // Index of a named object (constructions' inner objects have no name here).
  int find(const QString& name) const { return index_.value(name, -1); }
  // The names of the objects seen by name, in no particular order.
  QStringList names() const { return index_.keys(); }
  std::optional<Vec2> point(const QString& name) const;
  std::optional<double> number(const QString& name) const;

  bool movable(int i) const;
  // Moves a free point, or a point on a segment to the pointer's projection
  // kept within the segment; refuses a place out of the figure's range
  // (kMaxMagnitude). Does not evaluate.
  bool movePoint(int i, Vec2 to);
  // Sets a free number (rounded for a whole number) or a parameter, kept
  // within its bounds. Does not evaluate.
  bool setParameter(int i, double v);

  // The current value of an expression of this figure's objects.
  Quantity valueOf(const Expression& e) const;

  const std::vector<Command>& commands() const { return commands_; }
  std::vector<int> commandsForKey(QChar key) const;
  // The work of running a key's commands once, the evaluation after each
  // counted (geometry/limits.h).
  long long keyWork(QChar key) const;
  // Runs an assignment or a reset at once (a repetition is the caller's: it
  // owns the timer). Returns whether the frame's view was put back.
  bool runCommand(int c);

  const FrameWindow& window() const { return window_; }
  int frame() const { return frame_; }
  const std::vector<StickRule>& stickRules() const { return sticks_; }
  // A copy to try moves on without the rules that hold points in place.
  void dropStickRules() { sticks_.clear(); }
  const std::vector<int>& messages() const { return messages_; }
  // Where the k-th message's line stands: the column of its text.
  SourceAt messageAt(size_t k) const { return k < messageAt_.size() ? messageAt_[k] : SourceAt{}; }
  const std::vector<Construction>& constructions() const { return constructions_; }
  const QString& title() const { return title_; }
  // The unit of the figure's angles: what a rotation's angle is counted in.
  AngleUnit angleUnit() const { return unit_; }

 private:
  friend class FigureReader;
  friend void applySentLine(Figure& figure, const SentLine& line);

  void compute(int i, Value& v);
  // compute's parts: the inputs' points, and what the operations that give
  // a point, and those that give a line or a polygon, make of them.
  bool gatherInputs(const Node& nd);
  void computePoint(const Node& nd, Value& v);
  void computeShape(const Node& nd, Value& v);
  Quantity quantity(int i) const;
  bool pass();
  bool stick();
  // An object whose own value was set: computed at the next pass.
  void touch(int i);
  // An object defined by an expression takes another, which may read other
  // objects than the last.
  void replaceExpression(int i, const Expression& e);
  // What each object is computed from: its inputs and the objects its
  // expressions read, made again when an expression changes.
  void linkInputs();

  QString title_;
  QString version_;
  std::vector<Construction> constructions_;
  std::vector<Node> nodes_;
  std::vector<Value> values_;
  QHash<QString, int> index_;  // the objects seen by name
  // Scratch of the evaluation, kept so that a pass allocates nothing.
  Value next_;
  std::vector<Vec2> inputs_;
  std::vector<char> changedFlags_;
  std::vector<int> changes_;
  // What a pass computes: the objects touched since the last one, those
  // whose inputs (readsFrom_, from readsAt_[i] to readsAt_[i + 1]) changed
  // in it (touched as it goes, through readers_, from readersAt_[j] to
  // readersAt_[j + 1] for object j), and those that read an object defined
  // after them (late_); everything when `allTouched_`.
  std::vector<char> touched_;
  std::vector<int> readsFrom_;
  std::vector<int> readsAt_;
  std::vector<int> readers_;
  std::vector<int> readersAt_;
  std::vector<char> late_;
  bool allTouched_ = true;
  bool linked_ = false;
  int frame_ = -1;
  FrameWindow window_;
  FrameWindow homeWindow_;
  std::vector<Command> commands_;
  std::vector<StickRule> sticks_;
  std::vector<int> messages_;
  std::vector<QStringList> messageComments_;
  std::vector<SourceAt> messageAt_;
  QStringList lastComments_;  // the comment lines that no line follows
  enum class AngleLine : std::uint8_t { None, Degrees, Radians } angleLine_ = AngleLine::None;
  AngleUnit unit_ = AngleUnit::Degrees;
  std::optional<QString> barredOptions_;
  std::optional<QStringList> comment_;
};

}  // namespace lv::geometry
