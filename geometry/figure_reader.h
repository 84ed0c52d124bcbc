// The reader of figure texts, shared by the files that read each kind of
// line: figure_reader.cpp (the whole text, settings, values, frame, rules),
// figure_reader_objects.cpp (object lines and the points they name),
// figure_reader_commands.cpp (commands and their places),
// figure_reader_constructions.cpp (named constructions and their
// application). Private to the geometry folder.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/faults.h"
#include "geometry/figure.h"
#include "geometry/limits.h"
#include "geometry/line_forms.h"
#include "geometry/ops.h"

namespace lv::geometry {

inline constexpr int kMaxErrors = 20;

// A name of an object, a command or a construction's input: a letter or "_",
// then letters, digits and "_"; not one of the words of conditions.
bool isName(const QString& s);
// A line that starts with a blank belongs to the line before it.
inline bool isIndented(const QString& line) { return !line.isEmpty() && (line[0] == u' ' || line[0] == u'\t'); }
// A comment line: "//" and any text, blanks before it allowed.
inline bool isCommentLine(const QString& line) { return line.trimmed().startsWith(headOf(LineForm::Comment)); }

class FigureReader {
 public:
  // What a whole reading may spend, shared with the readers that try the
  // constructions.
  struct Budget {
    int built = 0;        // objects built
    long work = 0;        // their cost in a pass, summed
    long nameTrials = 0;  // names tried by splitPoints
    long bodyLines = 0;   // lines of constructions applied
    long bodyChars = 0;   // and their characters
  };

  explicit FigureReader(Figure& f, Budget* budget = nullptr) : f_(f), budget_(budget ? budget : &ownBudget_) {}

  // Names visible to a line, and where the objects it defines go.
  struct Scope {
    std::function<int(const QString&)> find;
    std::function<bool(const QString&)> available;
    std::function<void(const QString&, int)> define;
    // The stored name and whether the object is a construction's inner one.
    std::function<std::pair<QString, bool>(const QString&)> stored;
    int constructionsVisible = 0;  // constructions this scope may apply
    bool inConstruction = false;
  };

  Scope mainScope() {
    Scope s;
    s.find = [this](const QString& n) { return names_.value(n, -1); };
    s.available = [this](const QString& n) { return !names_.contains(n); };
    s.define = [this](const QString& n, int i) {
      names_.insert(n, i);
      if (!f_.nodes_[static_cast<size_t>(i)].internal && !f_.index_.contains(n)) f_.index_.insert(n, i);
    };
    s.stored = [](const QString& n) { return std::pair{n, false}; };
    s.constructionsVisible = static_cast<int>(f_.constructions_.size());
    return s;
  }

  // The line's first fault is kept: why, and where (faults.h).
  bool fail(const QString& why, const QString& at = {}) {
    if (fault_.message.isEmpty()) fault_ = {why, at, 0, false, false, {}, false};
    return false;
  }
  bool failOnLine(int line, const QString& why, const QString& at = {}) {
    if (fault_.message.isEmpty()) fault_ = {why, at, line, false, false, {}, false};
    return false;
  }
  // A name that is not known here, at its place in the line.
  bool failUnknown(const QString& why, const QString& name, const QString& at) {
    if (fault_.message.isEmpty()) fault_ = {why + name, at, 0, false, false, name, false};
    return false;
  }
  // An expression that did not read: its error, at its place in `text`.
  bool failInExpression(const QString& text, const QString& why, qsizetype at) {
    if (fault_.message.isEmpty()) {
      fault_ = expressionFault(text, why, at);
      fault_.unknown = unknownInExpression_;
    }
    return false;
  }
  const QString& error() const { return fault_.message; }
  const Fault& fault() const { return fault_; }
  void clearFault() { fault_ = {}; }
  int line() const { return line_; }
  // Where `text` stands as a word in the line being read.
  SourceAt here(const QString& text = {}) const;

  // The whole text: true when every line is understood. Otherwise the
  // errors, each at its line and column, a failed line's name kept from
  // causing more of them.
  bool readAll(const QString& text);
  const std::vector<ReadError>& errors() const { return errors_; }

 private:
  // The whole text's parts: its first line, its lines one by one (true once
  // the closing line is read), one line or a construction's block, and what
  // is said at the end.
  bool readTitle(const QStringList& lines, qsizetype& i);
  bool readLines(const QStringList& lines, qsizetype i);
  bool readOne(const QStringList& lines, qsizetype& i);
  void sayMissingEnd(const QStringList& lines);
  void checkValuesAndPlaces(const QStringList& lines);
  void sayWhereUnknownsAreDefined();
  // " (ligne N)": where a name taken was defined, in the figure's own scope.
  QString takenAt(const QString& name, const Scope& scope) const;
  // The hint for a line that reads as no object: a section's line
  // misspelt, or the nearest word of the language to one it does not know.
  QString unknownLineMessage(const QString& line, const QString& rest, const Scope& scope);
  bool readLine(const QString& line);
  // Keeps the fault just found as an error of the text, and clears it.
  void record(const QStringList& lines);

  // Object lines (figure_reader_objects.cpp).
  std::optional<QStringList> splitPoints(const QString& text, int count, const QString& self, const Scope& scope);
  // Names written one after the other ("ABCD"): there must be exactly one
  // way to cut the text into that many names of points seen here.
  std::optional<QStringList> cutGluedNames(const QString& text, int count, const QString& self, const Scope& scope);
  int resolvePoint(const QString& name, const Scope& scope);
  // The points an object gives where a line or corners are asked for.
  int width(int i) const;
  // The line (or segment) or the polygon named by `text`, or -1; -2, with a
  // fault, when `text` reads as points too.
  int namedShape(const QString& text, const Scope& scope, bool line);
  Expression::Lookup lookupIn(const Scope& scope);
  bool addNode(Node nd, const QString& name, Scope& scope);
  bool objectLine(const QString& line, Scope& scope);
  bool expressionObject(const QString& name, const QString& text, Scope& scope);
  // The points an operation's slot gives: a line or a list of corners, by
  // points or by name; a group of points written together.
  bool readShapeSlot(const QString& text, bool line, const Scope& scope, Node& nd);
  bool readPointGroup(const PatternItem& it, const QString& text, const QString& name, const Scope& scope, Node& nd);
  bool buildOp(const OpInfo& info, const std::vector<PatternItem>& items, const QStringList& groups,
               const QString& name, Scope& scope);

  // Indented lines, the frame and the rules (figure_reader.cpp).
  bool readIndented(const QString& t);
  bool readValue(const QString& t, int index);
  bool readFrame(const FormFields& fields);
  bool readRule(LineForm form, const FormFields& fields);

  // Commands (figure_reader_commands.cpp).
  int findCommand(const QString& name) const;
  bool readCommand(const QString& name, QChar key, const QString& body);
  bool readPlaces(const QString& t);

  // Named constructions (figure_reader_constructions.cpp).
  struct CompiledForm {
    bool compiled = false;
    bool ok = false;
    std::vector<PatternItem> items;
    int nameInput = -1;
  };
  // A construction's form, compiled once.
  const CompiledForm& form(int m);
  bool readConstruction(const QStringList& lines, qsizetype& i);
  // readConstruction's parts: its header and body lines, one input line,
  // and the trial of its body on stand-ins.
  bool readConstructionLines(const QStringList& lines, qsizetype from, qsizetype to, Construction& m, int* formLine,
                             int* firstBodyLine);
  bool readInput(const QString& line, int lineNo, Construction& m);
  bool tryConstruction(const Construction& m, const std::vector<PatternItem>& items, int nameInput, int formLine,
                       int firstBodyLine);
  // The names an application gives the objects it defines, but the first.
  static QStringList outputsNamed(const std::vector<PatternItem>& items, const std::vector<Construction::Input>& inputs,
                                  const QStringList& groups);
  bool applyConstruction(int m, const std::vector<PatternItem>& items, int nameInput, const QStringList& groups,
                         const QString& name, Scope& outer);
  // One application: the construction, the line's name, the scope it stands
  // in, the names it gives the outputs, the object bound to each input, and
  // what the body defines, seen by the body's own scope.
  struct Application {
    int construction;
    const Construction& c;
    QString name;
    Scope& outer;
    QHash<QString, QString> outputs;  // formal -> name given
    std::vector<int> bound;
    QHash<QString, int> local;
    Scope scope;
  };
  Scope bodyScope(Application& a);
  bool bindInputs(Application& a, const std::vector<PatternItem>& items, const QStringList& groups);
  bool readBody(Application& a);
  bool defineOutputs(Application& a, int nameInput, const QStringList& groups);

  enum class Last { None, Object, Frame, Command };
  Figure& f_;
  Budget ownBudget_;
  Budget* budget_;
  QHash<QString, int> names_;
  QHash<QString, int> commandNames_;
  std::vector<CompiledForm> forms_;
  // The forms of the constructions whose definition failed, to know their
  // applications again.
  struct FailedForm {
    std::vector<PatternItem> items;
    std::vector<Construction::Input> inputs;
  };
  std::vector<FailedForm> failedForms_;
  long cost_ = 0;  // the figure's pass cost so far
  Fault fault_;
  std::vector<ReadError> errors_;
  std::vector<int> nodeLines_;       // the line of each object, for faults found at the end
  std::vector<int> commandLines_;    // likewise for each command
  std::vector<QString> unknowns_;    // for each error, the name it says is unknown, if any
  std::vector<char> atOwnLine_;      // and whether it was found at its own line (not a construction's)
  QHash<QString, int> failedAt_;     // names lines that failed would have defined, and those lines
  QStringList wouldDefine_;          // the names the line being read defines besides its first word
  QSet<QString> failedCommands_;     // likewise for commands
  bool full_ = false;                // too many errors: nothing more is said
  QString unknownInExpression_;      // the last name an expression's lookup did not find
  QSet<int> placesRead_;             // the commands whose places line was read
  QHash<int, int> messageLines_;     // the line of each point's message
  int bodyLine_ = 0;                 // the line of a construction's first body line, while it is tried
  int applying_ = 0;                 // constructions being applied, one inside the other
  bool stopped_ = false;             // nothing more can be read (a construction without its end)
  bool failedConstruction_ = false;  // a construction's definition failed before its form was read
  QStringList pendingComments_;      // comment lines waiting for the line they stand before
  QStringList groupTails_;           // an application's inputs, each to the end of its line
  Last last_ = Last::None;
  int lastObject_ = -1;
  int defined_ = -1;  // the object the last object line defined
  int line_ = 0;
  const QString* raw_ = nullptr;  // the line being read, as it stands
};

}  // namespace lv::geometry
