// Reading a figure text: one pass over its lines, every object built from the
// ones before it. Any line not understood refuses the whole text. This file
// holds the whole text's walk, the settings, the free values, the frame and
// the rules; the other kinds of line have files of their own.
#include "geometry/figure_reader.h"

#include <algorithm>
#include <cmath>

#include "geometry/free_value.h"
#include "geometry/hints.h"
#include "geometry/number_format.h"
#include "geometry/sent_line.h"
#include "geometry/style_text.h"

namespace lv::geometry {

// At most kMaxNameLength characters, a letter or an underscore first, then letters, digits and
// underscores: "A1" and "_x" pass, "1A" does not. The three refused words are compared with their
// case, so "et" is refused and "Et" passes.
bool isName(const QString& s) {
  if (s.isEmpty() || s.size() > kMaxNameLength) return false;
  if (!(s[0].isLetter() || s[0] == u'_')) return false;
  for (QChar c : s)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return s != u"et" && s != u"ou" && s != u"non";
}

namespace {

// Never returns an empty list: an empty text gives one empty line, and a text that ends with a
// line break gives an empty last line. readTitle counts on at least one line.
QStringList splitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines << text.mid(start, i - start);
    // CR LF is one break. Counted as two, it would add an empty line after each line and shift
    // every line number reported.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines << text.mid(start);
  return lines;
}

}  // namespace

// Turns the pending fault into an entry of errors_, then clears it for the next line. errors_,
// unknowns_ and atOwnLine_ run in parallel, one entry each per error: whatever adds to or removes
// from one must do the same to the others.
void FigureReader::record(const QStringList& lines) {
  if (fault_.message.isEmpty()) fault_.message = QStringLiteral("ligne illisible");
  // A fault with no line of its own belongs to the line being read; the checks made after the last
  // line set one.
  const int lineNo = fault_.line > 0 ? fault_.line : line_;
  const QString raw = lineNo >= 1 && lineNo <= lines.size() ? lines[lineNo - 1] : QString();
  // What follows from a line that failed was said with it: a name it would
  // have defined, a construction whose definition failed.
  const bool said = fault_.said || (!fault_.unknown.isEmpty() && failedAt_.contains(fault_.unknown));
  if (!said) {
    errors_.push_back({lineNo, columnOf(raw, fault_), fault_.message});
    unknowns_.push_back(fault_.unknown);
    atOwnLine_.push_back(fault_.line == 0);
  }
  clearFault();
}

// True only when no error was recorded. On false, f_ may be partly filled, and the caller must
// drop it.
bool FigureReader::readAll(const QString& text) {
  if (text.size() > kMaxTextChars) {
    // A fault of the whole text: no line to name.
    errors_.push_back({0, 0, QStringLiteral("texte trop long: plus de %1 caractères").arg(kMaxTextChars)});
    return false;
  }
  const QStringList lines = splitLines(text);
  qsizetype i = 0;
  if (!readTitle(lines, i)) return false;
  const bool ended = readLines(lines, i);
  // Comment lines still waiting at the end belong to no later line; they are kept apart so that
  // they are not lost.
  f_.lastComments_ = std::move(pendingComments_);
  // After too many errors the rest of the text was not read, so a missing end or a missing value
  // could not be told from one that stands further down.
  if (!full_) {
    if (!ended && !stopped_) sayMissingEnd(lines);
    checkValuesAndPlaces(lines);
  }
  if (!errors_.empty()) {
    // Must come before the sort, which reorders errors_ alone: afterwards the indices no longer
    // match those of unknowns_ and atOwnLine_.
    sayWhereUnknownsAreDefined();
    // In the order of the lines; once there are too many, the last says so.
    if (!full_)
      std::stable_sort(errors_.begin(), errors_.end(), [](const ReadError& a, const ReadError& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
      });
    return false;
  }
  // The view as read is kept apart, so that it is still known once window_ has changed.
  f_.homeWindow_ = f_.window_;
  return true;
}

// Blank lines before the title are passed over. On success i is left on the line after the title,
// where readLines starts; on failure nothing else is read.
bool FigureReader::readTitle(const QStringList& lines, qsizetype& i) {
  while (i < lines.size() && lines[i].trimmed().isEmpty()) ++i;
  line_ = static_cast<int>(std::min(i, lines.size() - 1)) + 1;
  const auto title = i < lines.size() ? readForm(LineForm::Title, lines[i]) : std::nullopt;
  if (!title) {
    fail(QStringLiteral("le texte commence par « %1 »").arg(headOf(LineForm::Title).trimmed()));
    record(lines);
    return false;
  }
  f_.title_ = title->front();
  ++i;
  return true;
}

// Returns whether the closing line was met. It also returns true when it gives up after too many
// errors, where readAll, seeing full_, does not use the result.
bool FigureReader::readLines(const QStringList& lines, qsizetype i) {
  const QString end = writeForm(LineForm::End);
  bool ended = false, skipIndented = false;
  for (; i < lines.size() && !stopped_; ++i) {
    const QString& line = lines[i];
    line_ = static_cast<int>(i) + 1;
    // Tested before anything else, so that no parser is given such a line, wherever it stands in
    // the text.
    if (line.size() > kMaxLineChars) {
      fail(QStringLiteral("ligne trop longue: plus de %1 caractères").arg(kMaxLineChars));
      record(lines);
      skipIndented = true;
      if (static_cast<int>(errors_.size()) >= kMaxErrors) {
        full_ = true;
        return true;
      }
      continue;
    }
    // Only blank lines may follow the end. The first other line is an error and stops the reading,
    // so a long tail is reported once.
    if (ended) {
      if (!line.trimmed().isEmpty()) {
        fail(QStringLiteral("texte après « %1 »").arg(end));
        record(lines);
        break;
      }
      continue;
    }
    // Once the comment section is open, lines are kept exactly as written, blank ones included,
    // until the closing line. This has to stand before the tests for blank and comment lines,
    // which would take some of them away.
    if (f_.comment_) {
      if (line == end)
        ended = true;
      else
        f_.comment_->push_back(line);
      continue;
    }
    if (line.trimmed().isEmpty()) continue;
    if (isCommentLine(line)) {
      pendingComments_ << line;
      continue;
    }
    // The attributes and values under a line that failed go with it.
    if (skipIndented && isIndented(line)) continue;
    skipIndented = false;
    if (line == end) {
      ended = true;
      continue;
    }
    // readOne may move i forward, as a construction spans several lines; line still refers to the
    // one it started from.
    if (readOne(lines, i)) continue;
    record(lines);
    // An indented line that fails leaves last_ as it is, so the other lines under the same object
    // are still read and checked. A failed line at the margin leaves no owner for what is under
    // it.
    if (!isIndented(line)) {
      skipIndented = true;
      last_ = Last::None;
    }
    // One closing entry is added beyond the bound, with an empty unknown name so that no hint is
    // looked for.
    if (static_cast<int>(errors_.size()) >= kMaxErrors) {
      errors_.push_back({line_, 1, QStringLiteral("trop d'erreurs: la lecture s'arrête ici")});
      unknowns_.push_back({});
      atOwnLine_.push_back(0);
      full_ = true;
      return true;
    }
  }
  return ended;
}

// The position of a piece of the current line, for later messages. The column falls back to 1 when
// the text is empty or no line is held.
SourceAt FigureReader::here(const QString& text) const {
  Fault at;
  at.at = text;
  return {line_, raw_ && !text.isEmpty() ? columnOf(*raw_, at) : 1};
}

// Reads one line, or a whole construction, and uses the sizes taken beforehand to see what it
// added. Names that a failed line would have defined go into failedAt_, which record and
// sayWhereUnknownsAreDefined consult.
bool FigureReader::readOne(const QStringList& lines, qsizetype& i) {
  const QString& line = lines[i];
  raw_ = &line;
  const bool construction = startsAs(line, LineForm::ConstructionStart);
  const size_t constructions = f_.constructions_.size(), nodes = f_.nodes_.size(), commands = f_.commands_.size(),
               sticks = f_.sticks_.size(), messages = f_.messages_.size();
  const size_t failedForms = failedForms_.size();
  wouldDefine_.clear();
  if (!(construction ? readConstruction(lines, i) : readLine(line))) {
    // A construction that failed before its form was known: no application
    // of an unknown construction is said from now on.
    failedConstruction_ = failedConstruction_ || (construction && failedForms_.size() == failedForms);
    // What the line would have defined is unknown from now on, and said:
    // its first word, and the names it gives the outputs of a construction.
    if (!isIndented(line)) {
      const QString head = line.simplified();
      // Only the leading letters, digits and underscores are taken, so a head such as "M," still
      // gives M.
      qsizetype n = 0;
      while (n < head.size() && (head[n].isLetterOrNumber() || head[n] == u'_')) ++n;
      wouldDefine_ << head.left(n);
    }
    // The first failing line is the one kept for a name, and a name that is already defined is
    // left out, as its uses remain valid.
    for (const QString& name : std::as_const(wouldDefine_))
      if (isName(name) && !names_.contains(name) && !failedAt_.contains(name)) failedAt_.insert(name, line_);
    return false;
  }
  // Comment lines go with the next line that is written back as it is read:
  // a construction, an object, a command, a rule.
  QStringList* to = nullptr;
  // One line can add several nodes, so an object's comments go to lastObject_, the object the line
  // defines, and not simply to the last node.
  if (f_.constructions_.size() > constructions)
    to = &f_.constructions_.back().comments;
  else if (f_.nodes_.size() > nodes)
    to = &f_.nodes_[static_cast<size_t>(lastObject_)].comments;
  else if (f_.commands_.size() > commands)
    to = &f_.commands_.back().comments;
  else if (f_.sticks_.size() > sticks)
    to = &f_.sticks_.back().comments;
  else if (f_.messages_.size() > messages)
    to = &f_.messageComments_.back();
  // A line that adds none of these, such as a unit or a value line, leaves the comments waiting
  // for the next one that does.
  if (to) {
    *to = std::move(pendingComments_);
    // A moved-from list has no guaranteed content; clearing it keeps old comments from being
    // attached a second time.
    pendingComments_.clear();
  }
  return true;
}

// Reports the missing end on the last line that is not blank. If that line's first word is the end
// line's first word, case aside, it is taken for a misspelt end; otherwise the end is said to be
// missing.
void FigureReader::sayMissingEnd(const QStringList& lines) {
  const QString end = writeForm(LineForm::End);
  qsizetype last = lines.size();
  while (last > 1 && lines[last - 1].trimmed().isEmpty()) --last;
  line_ = static_cast<int>(last);
  // A closing line misspelt there is the slip: said once, in place of what
  // reading it as another line said.
  const QString written = lines[last - 1].simplified();
  if (written.section(u' ', 0, 0).compare(end.section(u' ', 0, 0), Qt::CaseInsensitive) == 0) {
    // Counting down lets entries be erased without skipping any: those still to be visited keep
    // their indices.
    for (size_t k = errors_.size(); k-- > 0;)
      if (errors_[k].line == line_) {
        errors_.erase(errors_.begin() + static_cast<std::ptrdiff_t>(k));
        unknowns_.erase(unknowns_.begin() + static_cast<std::ptrdiff_t>(k));
        atOwnLine_.erase(atOwnLine_.begin() + static_cast<std::ptrdiff_t>(k));
      }
    fail(QStringLiteral("« %1 » attendu: « %2 »").arg(end, written));
  } else {
    fail(QStringLiteral("il manque « %1 »").arg(end));
    fault_.atEnd = true;  // at the end of the last line
  }
  record(lines);
}

// Can only run once all lines are read, since a value or the places come on a line after their
// owner. Objects built inside a construction are left out, as no line of the text is theirs.
void FigureReader::checkValuesAndPlaces(const QStringList& lines) {
  for (size_t k = 0; k < f_.nodes_.size(); ++k) {
    const Node& n = f_.nodes_[k];
    if (!n.internal &&
        (n.op == Op::FreeInteger || n.op == Op::FreeReal || n.op == Op::FreePoint || n.op == Op::PointOnSegment) &&
        !n.hasValue) {
      // line_ now stands at the end of the text, so the fault is put on the line that defined the
      // object. nodeLines_ must therefore have one entry per node.
      failOnLine(nodeLines_[k], QStringLiteral("l'objet libre ") + n.name +
                                    QStringLiteral(" n'a pas de valeur: écrire sa valeur sur la ligne suivante"));
      record(lines);
    }
  }
  for (size_t k = 0; k < f_.commands_.size(); ++k) {
    const Command& c = f_.commands_[k];
    // A reset that names no object has no places to remember and needs no such line.
    if (c.kind == Command::Kind::Reset && !placesRead_.contains(static_cast<int>(k)) && !c.objects.empty()) {
      failOnLine(commandLines_[k], QStringLiteral("la commande ") + c.name +
                                       QStringLiteral(" n'a pas ses places mémorisées sur la ligne suivante"));
      record(lines);
    }
  }
}

void FigureReader::sayWhereUnknownsAreDefined() {
  // A name used above the line that defines it, or that would have defined
  // it had it not failed (through a circle, say); otherwise the name above
  // it that was most likely meant.
  struct Named {
    KnownWord word;
    int line;
    Kind kind;
  };
  std::vector<Named> named;
  for (size_t k = 0; k < errors_.size(); ++k) {
    const QString& name = unknowns_[k];
    if (name.isEmpty()) continue;
    const int node = names_.value(name, -1);
    // The line of the object if it exists, else the line that failed to define it, else 0. As 0 is
    // never below the error's line, an entirely unknown name goes on to the hint.
    const int defined = node >= 0 ? nodeLines_[static_cast<size_t>(node)] : failedAt_.value(name, 0);
    const int line = errors_[k].line;
    if (defined > line) {
      errors_[k].message +=
          QStringLiteral(", défini plus bas (ligne %1): un objet se définit avant d'être utilisé").arg(defined);
      continue;
    }
    if (!atOwnLine_[k]) continue;
    // A point where points are asked; an object an expression or a command
    // may name otherwise. The names are folded once for all the errors.
    if (named.empty())
      for (auto it = names_.cbegin(); it != names_.cend(); ++it) {
        const auto i = static_cast<size_t>(it.value());
        named.push_back({{it.key(), folded(it.key())}, nodeLines_[i], f_.nodes_[i].kind});
      }
    // The kinds proposed depend on how the message begins. "point inconnu" and "point cible
    // inconnu" ask for points alone; rewording their start would change the hints.
    const bool point = errors_[k].message.startsWith(u"point");
    std::vector<KnownWord> above;
    for (const Named& n : named)
      if (n.line < line && (point ? n.kind == Kind::Point : typeOfKind(n.kind).has_value() || n.kind == Kind::Frame))
        above.push_back(n.word);
    errors_[k].message += hintFor(nearestWord(name, above));
  }
}

// Gives the line that already defines a name, to end a message with. Inside a construction it
// gives nothing, because names_ holds the main figure's names.
QString FigureReader::takenAt(const QString& name, const Scope& scope) const {
  const int i = scope.inConstruction ? -1 : names_.value(name, -1);
  return i < 0 ? QString() : QStringLiteral(" (ligne %1)").arg(nodeLines_[static_cast<size_t>(i)]);
}

// Tries the kinds of line in turn, the settings first and an object's definition last. What no
// earlier form claims is thus judged, and refused, as an object.
bool FigureReader::readLine(const QString& line) {
  if (isIndented(line)) return readIndented(line.trimmed());
  // Any line at the margin ends the hold of the previous object or command; the branches that
  // define a new owner set last_ again. Indented lines have returned already, so several can
  // follow one owner.
  last_ = Last::None;
  if (startsAs(line, LineForm::Version)) {
    const QString v = readForm(LineForm::Version, line)->front();
    if (!f_.version_.isEmpty()) return fail(QStringLiteral("numéro de version donné deux fois"));
    // The number is checked but kept as text, so its spelling is preserved.
    if (!parseNumber(v)) return fail(QStringLiteral("numéro de version: un nombre"), v);
    f_.version_ = v;
    return true;
  }
  if (startsAs(line, LineForm::Frame)) {
    const auto fields = readForm(LineForm::Frame, line);
    if (!fields) return fail(howToWrite(QStringLiteral("position du repère"), LineForm::Frame), line.section(u':', 1));
    return readFrame(*fields);
  }
  for (const LineForm unit : {LineForm::Degrees, LineForm::Radians})
    if (line == writeForm(unit)) {
      // unit_ cannot tell whether the line was given, as it is Degrees by default; angleLine_ can,
      // and so catches a second line.
      if (f_.angleLine_ != Figure::AngleLine::None) return fail(QStringLiteral("unité des angles donnée deux fois"));
      const bool deg = unit == LineForm::Degrees;
      f_.angleLine_ = deg ? Figure::AngleLine::Degrees : Figure::AngleLine::Radians;
      f_.unit_ = deg ? AngleUnit::Degrees : AngleUnit::Radians;
      return true;
    }
  if (startsAs(line, LineForm::BarredOptions)) {
    const QString list = readForm(LineForm::BarredOptions, line)->front().trimmed();
    if (f_.barredOptions_) return fail(QStringLiteral("options données deux fois"));
    // An empty list is accepted, but splitting it would give one empty entry that is no number.
    // "1, 3" passes, "1,,3" fails on its middle entry.
    if (!list.isEmpty())
      for (const QString& o : list.split(u',')) {
        bool ok = false;
        o.trimmed().toInt(&ok);
        if (!ok) return fail(QStringLiteral("numéro d'option: ") + o.trimmed(), o.trimmed());
      }
    f_.barredOptions_ = list;
    return true;
  }
  if (line == writeForm(LineForm::CommentSection)) {
    // From the next line on, readLines stores the text itself and readLine is no longer called.
    f_.comment_ = QStringList{};
    return true;
  }
  // A line that starts as a rule but reads as none, its point one word, is
  // an object's.
  for (const LineForm rule : {LineForm::StickWithin, LineForm::Stick, LineForm::Message})
    if (const auto fields = readForm(rule, line); fields && !fields->front().contains(u' '))
      return readRule(rule, *fields);
  // Runs of spaces count as one from here on. The rules above were read from the raw line, so the
  // spacing inside a message is kept.
  const QString simple = line.simplified();
  // The lines sent to the component alone: said what they are.
  if (startsAs(simple, LineForm::Value))
    return fail(QStringLiteral("une valeur s'écrit en retrait, sous la ligne de son objet"));
  if (startsAs(simple, LineForm::KeyRun)) {
    // Read only to find a more precise fault; a line that reads well is refused all the same.
    if (!readKeyRun(simple, &fault_)) return false;
    return fail(QStringLiteral("une commande de touche s'envoie au composant, seule: une figure ne l'écrit pas"));
  }
  if (startsAs(simple, LineForm::KeyCommand)) {
    const auto fields = readForm(LineForm::KeyCommand, simple);
    const QString key = fields ? (*fields)[1] : simple.section(u' ', 5);
    if (!fields || key.size() != 1 || !key[0].isLetterOrNumber())
      return fail(QStringLiteral("touche de la commande: une lettre ou un chiffre suivi de « : »"), key);
    // The key is stored in upper case, so "a" and "A" bind the same one.
    if (readCommand((*fields)[0], key[0].toUpper(), (*fields)[2])) return true;
    failedCommands_.insert((*fields)[0]);
    return false;
  }
  if (startsAs(simple, LineForm::Command)) {
    const auto fields = readForm(LineForm::Command, simple);
    if (!fields)
      return fail(howToWrite(QStringLiteral("commande illisible"), LineForm::Command), simple.section(u' ', 1));
    // A null key marks a command bound to none.
    if (readCommand((*fields)[0], QChar(), (*fields)[1])) return true;
    failedCommands_.insert((*fields)[0]);
    return false;
  }
  Scope s = mainScope();
  if (!objectLine(simple, s)) return false;
  last_ = Last::Object;
  lastObject_ = defined_;
  return true;
}

// last_ says who owns the line: a value needs an object, places need a command, and attributes an
// object or the frame. The text comes already trimmed.
bool FigureReader::readIndented(const QString& t) {
  if (startsAs(t, LineForm::Value)) {
    if (last_ != Last::Object) return fail(QStringLiteral("valeur sans objet"));
    return readValue(t, lastObject_);
  }
  if (startsAs(t, LineForm::Places)) {
    if (last_ != Last::Command) return fail(QStringLiteral("places sans commande"));
    return readPlaces(t);
  }
  if (last_ != Last::Object && last_ != Last::Frame) return fail(QStringLiteral("attributs sans objet"));
  Node& nd = f_.nodes_[static_cast<size_t>(lastObject_)];
  QString unknown;
  auto st = parseStyle(t, nd.style, &unknown);
  if (!st) return fail(unknownAttribute(unknown), unknown);
  // Assigned only once the whole line is understood, so a faulty attribute leaves the style as it
  // was.
  nd.style = *st;
  return true;
}

// Gives a free object its state from the line under it. The name is checked before the repeat, so
// a value line copied from another object is reported as such, and place and param change only
// when everything has been accepted.
bool FigureReader::readValue(const QString& t, int index) {
  Node& nd = f_.nodes_[static_cast<size_t>(index)];
  const auto fields = readForm(LineForm::Value, t);
  // Said once: no "has no value" after it.
  const bool given = std::exchange(nd.hasValue, true);
  if (!fields) return fail(howToWrite(QStringLiteral("valeur illisible"), valueLineExample(nd)));
  const QString name = (*fields)[0].trimmed();
  if (name != nd.name)
    return fail(QStringLiteral("valeur d'un autre objet: ") + name + QStringLiteral(" au lieu de ") + nd.name, name);
  if (given) return fail(QStringLiteral("valeur donnée deux fois"));
  const auto v = readFreeValue(nd, (*fields)[1], &fault_);
  if (!v) return false;
  nd.place = v->place;
  nd.param = v->param;
  return true;
}

// The fields are the name, Xmin, Xmax and Ymax. All checks come before addNode, so a refused line
// leaves neither a node nor a changed window.
bool FigureReader::readFrame(const FormFields& fields) {
  const QString name = fields[0];
  // The name is noted before any check, so that if the line fails, later uses of the frame are not
  // reported as new errors.
  wouldDefine_ << name;
  // Looked for first, so that "2,5" gets the message about the decimal comma and not the general
  // one asking for a number.
  for (qsizetype k = 1; k < 4; ++k)
    if (const qsizetype c = decimalComma(fields[k]); c >= 0)
      return fail(decimalCommaMessage(fields[k], c), fields[k].mid(c));
  auto xmin = parseNumber(fields[1]), xmax = parseNumber(fields[2]), ymax = parseNumber(fields[3]);
  if (!xmin) return fail(QStringLiteral("Xmin: un nombre"), fields[1]);
  if (!xmax) return fail(QStringLiteral("Xmax: un nombre"), fields[2]);
  if (!ymax) return fail(QStringLiteral("Ymax: un nombre"), fields[3]);
  // Written as a negation so that equal bounds are refused, and so would be any pair that does not
  // compare.
  if (!(*xmin < *xmax)) return fail(QStringLiteral("Xmin doit être plus petit que Xmax"), fields[1]);
  if (f_.frame_ >= 0) return fail(QStringLiteral("un seul repère"));
  if (!isName(name)) return fail(QStringLiteral("nom du repère incorrect: ") + name, name);
  if (names_.contains(name)) return fail(QStringLiteral("nom déjà pris: ") + name + takenAt(name, mainScope()), name);
  Node nd;
  nd.op = Op::Frame;
  nd.kind = Kind::Frame;
  Scope s = mainScope();
  if (!addNode(std::move(nd), name, s)) return false;
  // Holds because addNode puts the new node at the end of nodes_; the attributes under this line
  // reach it through lastObject_.
  f_.frame_ = static_cast<int>(f_.nodes_.size()) - 1;
  f_.window_ = {*xmin, *xmax, *ymax};
  last_ = Last::Frame;
  lastObject_ = f_.frame_;
  return true;
}

// Serves the three rules, whose first field is a point. Points are looked up among the objects
// read so far, so a rule must stand below every point it names.
bool FigureReader::readRule(LineForm form, const FormFields& fields) {
  const QString& pointName = fields[0];
  const int p = names_.value(pointName, -1);
  if (p < 0 || f_.nodes_[static_cast<size_t>(p)].kind != Kind::Point)
    return failUnknown(QStringLiteral("point inconnu: "), pointName, pointName);
  if (form == LineForm::Message) {
    const QString& msg = fields[1];
    Node& nd = f_.nodes_[static_cast<size_t>(p)];
    // With no message text to point at, the error is placed on the word "affiche".
    if (msg.trimmed().isEmpty()) return fail(QStringLiteral("message vide"), QStringLiteral("affiche"));
    if (!nd.message.isEmpty())
      return fail(QStringLiteral("le point %1 affiche déjà un message, ligne %2: un seul message par point")
                      .arg(nd.name)
                      .arg(messageLines_.value(p)),
                  nd.name);
    if (static_cast<int>(f_.messages_.size()) >= kMaxMessages) return fail(QStringLiteral("trop de messages"));
    messageLines_.insert(p, line_);
    nd.message = msg;
    // messages_, messageComments_ and messageAt_ go together by index. The comments entry starts
    // empty, and readOne fills the last one when the line succeeds.
    f_.messages_.push_back(p);
    f_.messageComments_.emplace_back();
    f_.messageAt_.push_back(here(msg.trimmed()));
    return true;
  }
  // … à moins de d: a distance, an expression of the figure's objects.
  const QString& target = fields[1];
  // Stays empty for the plain sticking rule, which has no distance.
  std::optional<Expression> within;
  if (form == LineForm::StickWithin) {
    const QString text = fields[2].trimmed();
    QString err;
    qsizetype errAt = -1;
    Scope s = mainScope();
    within = Expression::parse(text, lookupIn(s), &err, &errAt);
    if (!within) return failInExpression(text, err, errAt);
    if (within->type() != Type::Number) return fail(QStringLiteral("la distance est un nombre: ") + text, text);
    // The terms of the distance are added to the cost of the figure being read.
    cost_ += within->terms();
  }
  // A point stuck to itself is no fault, only a rule that does nothing
  // (said as a warning).
  const int t = names_.value(target, -1);
  if (t < 0 || f_.nodes_[static_cast<size_t>(t)].kind != Kind::Point)
    return failUnknown(QStringLiteral("point cible inconnu: "), target, target);
  const Op op = f_.nodes_[static_cast<size_t>(p)].op;
  // Only these two kinds have a place of their own that a rule can set; a constructed point is
  // computed from its inputs. The target may be any point, constructed or not.
  if (op != Op::FreePoint && op != Op::PointOnSegment)
    return fail(QStringLiteral("seul un point libre colle: ") + pointName + QStringLiteral(" est construit"),
                pointName);
  if (static_cast<int>(f_.sticks_.size()) >= kMaxStickRules) return fail(QStringLiteral("trop de règles"));
  f_.sticks_.push_back({p, t, {}, std::move(within), here(target)});
  return true;
}

// The overload that does the reading; the other two go through it. The errors are written only on
// failure, and a null pointer means the caller does not want them.
std::optional<Figure> Figure::read(const QString& text, std::vector<ReadError>* errors) {
  Figure f;
  FigureReader r(f);
  if (!r.readAll(text)) {
    if (errors) *errors = r.errors();
    return std::nullopt;
  }
  // Reading sets only places, parameters and definitions; this pass gives the objects their values
  // before the caller sees the figure.
  f.evaluate();
  return f;
}

std::optional<Figure> Figure::read(const QString& text, ReadError* error) {
  std::vector<ReadError> all;
  auto f = read(text, error ? &all : nullptr);
  // The first entry is the one highest in the text, since readAll has put the errors in the order
  // of the lines.
  if (!f && error && !all.empty()) *error = all.front();
  return f;
}

std::optional<Figure> Figure::read(const QString& text, QString* error) {
  ReadError e;
  auto f = read(text, error ? &e : nullptr);
  // A fault of the whole text, found before its first line, has no number.
  if (!f && error) *error = e.line > 0 ? QStringLiteral("ligne %1: %2").arg(e.line).arg(e.message) : e.message;
  return f;
}

}  // namespace lv::geometry
