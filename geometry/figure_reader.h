// The reader of figure texts, shared by the files that read each kind of
// line: figure_reader.cpp (the whole text, settings, values, frame, rules),
// figure_reader_objects.cpp (object lines and the points they name),
// figure_reader_commands.cpp (commands and their places),
// figure_reader_constructions.cpp (named constructions and their
// application). Private to the geometry folder.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/figure.h"
#include "geometry/limits.h"
#include "geometry/ops.h"

namespace lv::geometry {

// A name of an object, a command or a construction's input: a letter or "_",
// then letters, digits and "_"; not one of the words of conditions.
bool isName(const QString& s);
// A line that starts with a blank belongs to the line before it.
inline bool isIndented(const QString& line) { return !line.isEmpty() && (line[0] == u' ' || line[0] == u'\t'); }
// The type an expression gives when it reads an object of this kind, if any.
std::optional<Type> typeOfKind(Kind k);

class FigureReader {
 public:
  // What a whole reading may spend, shared with the readers that try the
  // constructions.
  struct Budget {
    int built = 0;        // objects built
    long nameTrials = 0;  // names tried by splitPoints
    long bodyLines = 0;   // lines of constructions applied
  };

  explicit FigureReader(Figure& f, Budget* budget = nullptr) : f_(f), budget_(budget ? budget : &ownBudget_) {}

  // Names visible to a line, and where the objects it defines go.
  struct Scope {
    std::function<int(const QString&)> find;
    std::function<bool(const QString&)> available;
    std::function<void(const QString&, int)> define;
    // The stored name and whether the object is a construction's inner one.
    std::function<std::pair<QString, bool>(const QString&)> stored;
    int macrosVisible = 0;  // constructions this scope may apply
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
    s.macrosVisible = static_cast<int>(f_.macros_.size());
    return s;
  }

  bool fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
    return false;
  }
  const QString& error() const { return error_; }
  int line() const { return line_; }

  // The whole text, or nothing.
  bool readAll(const QString& text);

 private:
  bool readLine(const QString& line);

  // Object lines (figure_reader_objects.cpp).
  std::optional<QStringList> splitPoints(const QString& text, int count, const QString& self, const Scope& scope);
  int resolvePoint(const QString& name, const Scope& scope);
  Expression::Lookup lookupIn(const Scope& scope);
  bool addNode(Node nd, const QString& name, Scope& scope);
  bool objectLine(const QString& line, Scope& scope);
  bool buildOp(const OpInfo& info, const std::vector<PatternItem>& items, const QStringList& groups,
               const QString& name, Scope& scope);

  // Indented lines, the frame and the rules (figure_reader.cpp).
  bool readIndented(const QString& t);
  bool readValue(const QString& t, int index);
  static bool applyValue(Node& nd, const QString& rest);
  bool readFrame(const QString& line);
  bool readRule(const QString& line);

  // Commands (figure_reader_commands.cpp).
  int findCommand(const QString& name) const;
  bool readCommand(const QString& name, const QString& rest);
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
  bool readMacro(const QStringList& lines, qsizetype& i);
  bool applyMacro(int m, const std::vector<PatternItem>& items, int nameInput, const QStringList& groups,
                  const QString& name, Scope& outer);

  enum class Last { None, Object, Frame, Command };
  Figure& f_;
  Budget ownBudget_;
  Budget* budget_;
  QHash<QString, int> names_;
  QHash<QString, int> commandNames_;
  std::vector<CompiledForm> forms_;
  long cost_ = 0;  // the figure's pass cost so far
  QString error_;
  Last last_ = Last::None;
  int lastObject_ = -1;
  int defined_ = -1;  // the object the last object line defined
  int line_ = 0;
};

}  // namespace lv::geometry
