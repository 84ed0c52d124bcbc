/*
 * Reads and writes the lines of the figure language from one table of phrases. Each phrase is cut
 * once into fixed words and fields; readForm walks these items along a line to pull the fields
 * out, and writeForm walks the same items to put them back. wordsEnd alone decides how loosely
 * blanks match, for startsAs and readForm alike. The examples shown in errors come from the same
 * items, so a change to a phrase changes reading, writing and messages together.
 */
#include "geometry/line_forms.h"

#include <array>
#include <vector>

namespace lv::geometry {

namespace {

struct FormInfo {
  LineForm form;
  const char16_t* phrase;
};

// The order of the rows is free, since compiled() files them by form. Two rules hold for a phrase:
// each brace is closed, or compile() would not advance, and two fields have words between them,
// because readForm ends a field where the next item's text stands.
const FormInfo kForms[] = {
    {LineForm::Title, u"Figure {titre}"},
    {LineForm::Version, u"Numéro de version: {n}"},
    {LineForm::ConstructionStart, u"Début de [{titre}]"},
    {LineForm::ConstructionEnd, u"Fin de [{titre}]"},
    {LineForm::Description, u"Description: {texte}"},
    {LineForm::Input, u"Entrée {NOM}: {point, description}"},
    {LineForm::ConstructionForm, u"Forme: {…}"},
    {LineForm::Frame, u"Position de {NOM}: Xmin: {a}, Xmax: {b}, Ymax: {c}"},
    {LineForm::Expression, u"{NOM} = {expression}"},
    {LineForm::Value, u"Objet libre {NOM}, {valeur}"},
    {LineForm::Coordinates, u"coordonnées: {x}, {y}"},
    {LineForm::Parameter, u"paramètre: {v}"},
    {LineForm::Command, u"{NOM} commande: {…}"},
    {LineForm::KeyCommand, u"{NOM} commande de la touche {X}: {…}"},
    {LineForm::Repetition, u"répéter {N} fois {C} toutes les {T} ms"},
    {LineForm::Reset, u"remettre {A, B} à leurs places mémorisées"},
    {LineForm::Places, u"Places mémorisées de {NOM}: {nombres}"},
    {LineForm::Degrees, u"Angles en degrés par défaut"},
    {LineForm::Radians, u"Angles en radians par défaut"},
    {LineForm::Stick, u"Le point {P} doit coller au point {Q}"},
    {LineForm::StickWithin, u"Le point {P} doit coller au point {Q} à moins de {d}"},
    {LineForm::Message, u"Le point {P} affiche le message: {texte}"},
    {LineForm::BarredOptions, u"Options interdites: {liste}"},
    {LineForm::CommentSection, u"Commentaire"},
    {LineForm::End, u"Fin de la figure"},
    {LineForm::Comment, u"//{texte}"},
    {LineForm::KeyRun, u"Exécuter {N} fois la ou les commandes associées à la touche {X}"},
    {LineForm::Colour, u"couleur ({r},{g},{b})"},
};

// A phrase cut into its fixed words and its fields, in order.
struct Item {
  bool field = false;
  QString text;  // the words, or the field's name
};

struct Compiled {
  std::vector<Item> items;
};

// "Position de {NOM}: Xmin: {a}" gives the words "Position de ", the field NOM, the words ": Xmin:
// " and the field a. Blanks stay with the words, where wordsEnd judges them.
Compiled compile(QStringView phrase) {
  Compiled c;
  QString words;
  for (qsizetype i = 0; i < phrase.size();) {
    if (phrase[i] == u'{') {
      const qsizetype end = phrase.indexOf(u'}', i);
      if (!words.isEmpty()) c.items.push_back({false, words});
      words.clear();
      c.items.push_back({true, phrase.mid(i + 1, end - i - 1).toString()});
      i = end + 1;
    } else {
      words += phrase[i++];
    }
  }
  if (!words.isEmpty()) c.items.push_back({false, words});
  return c;
}

const Compiled& compiled(LineForm form) {
  // Built at the first call and kept until the program ends, so the views headOf returns stay
  // valid. With 256 places, every value of the one-byte enum is a valid index; a form without a
  // row has no items.
  static const auto table = [] {
    std::array<Compiled, 256> t;
    for (const FormInfo& f : kForms) t[static_cast<size_t>(f.form)] = compile(f.phrase);
    return t;
  }();
  return table[static_cast<size_t>(form)];
}

bool punctuation(QChar c) { return c == u',' || c == u':' || c == u'='; }

// Where the fixed words `words` end when they stand at `at` in `line`, or
// -1. A blank beside a comma, a colon or an equals sign reads as any run of
// blanks, none included; blanks that end the words may be missing where the
// line ends.
qsizetype wordsEnd(QStringView line, qsizetype at, QStringView words) {
  qsizetype p = at;
  for (qsizetype j = 0; j < words.size(); ++j) {
    const QChar w = words[j];
    // The line is used up: the match holds if only blanks remain of the words, so "Figure" alone
    // matches "Figure ".
    if (p == line.size()) {
      for (qsizetype k = j; k < words.size(); ++k)
        if (words[k] != u' ') return -1;
      return p;
    }
    // With the words ", " the blank follows a comma, so "1,2", "1, 2" and "1,   2" all match; a
    // blank between two ordinary words must be there exactly as in the phrase.
    const bool loose =
        w == u' ' && ((j > 0 && punctuation(words[j - 1])) || (j + 1 < words.size() && punctuation(words[j + 1])));
    if (loose) {
      while (p < line.size() && line[p] == u' ') ++p;
      continue;
    }
    if (line[p] != w) return -1;
    ++p;
  }
  return p;
}

}  // namespace

QStringView headOf(LineForm form) {
  const Compiled& c = compiled(form);
  if (c.items.empty() || c.items.front().field) return {};
  return c.items.front().text;
}

bool startsAs(QStringView line, LineForm form) {
  const Compiled& c = compiled(form);
  if (c.items.empty()) return false;
  qsizetype at = 0;
  size_t first = 0;
  // For "A commande: x" the words are tried from the first blank, at 1. A line that starts with a
  // blank, or has none, has no first word to skip.
  if (c.items.front().field) {
    // The first word is the field's.
    at = line.indexOf(u' ');
    if (at <= 0 || c.items.size() < 2) return false;
    first = 1;
  }
  // The words lose their last blanks here, which makes this test looser than readForm: "Figures"
  // starts as a title but does not read as one.
  QStringView words = c.items[first].text;
  while (words.endsWith(u' ')) words.chop(1);
  return wordsEnd(line, at, words) >= 0;
}

// "coordonnées: 1.5,2" matches its head up to 13, then gives "1.5", skips the comma and gives "2".
// Fields are not trimmed: in "coordonnées: 1 , 2" the first is "1 ", blank included.
std::optional<FormFields> readForm(LineForm form, const QString& line) {
  const std::vector<Item>& items = compiled(form).items;
  FormFields fields;
  qsizetype pos = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (!it.field) {
      pos = wordsEnd(line, pos, it.text);
      if (pos < 0) return std::nullopt;
      continue;
    }
    // A last field takes all that is left, whatever it holds. A line of the form StickWithin
    // therefore also reads as Stick, with the distance inside the second field: whoever must tell
    // them apart has to try StickWithin first.
    if (i + 1 == items.size()) {
      fields << line.mid(pos);
      pos = line.size();
      continue;
    }
    // The field runs to the first place the words after it stand.
    qsizetype k = pos;
    while (k <= line.size() && wordsEnd(line, k, items[i + 1].text) < 0) ++k;
    if (k > line.size()) return std::nullopt;
    fields << line.mid(pos, k - pos);
    pos = k;
  }
  // Matters for forms that end with fixed words: "Fin de la figure" followed by anything more,
  // even a blank, is refused.
  if (pos != line.size()) return std::nullopt;
  return fields;
}

// Missing fields are written as empty and extra ones are ignored, so the caller must give them in
// number and order.
QString writeForm(LineForm form, const QStringList& fields) {
  QString out;
  qsizetype k = 0;
  bool emptyLast = false;
  for (const Item& it : compiled(form).items) {
    if (!it.field) {
      out += it.text;
      emptyLast = false;
      continue;
    }
    const QString field = k < fields.size() ? fields[k] : QString();
    ++k;
    out += field;
    emptyLast = field.isEmpty();
  }
  // Only an empty field at the very end has the blanks before it removed; blanks that end a field
  // with text are kept.
  if (emptyLast)
    while (out.endsWith(u' ')) out.chop(1);
  return out;
}

namespace {
const char16_t* const kInputKinds[] = {u"point", u"nombre", u"nom"};  // in the order of InputKind
}  // namespace

QString wordOf(InputKind kind) { return QString::fromUtf16(kInputKinds[static_cast<int>(kind)]); }

std::optional<InputKind> inputKindOf(QStringView word) {
  // The bound is the length of kInputKinds and must follow it when a kind is added.
  for (int k = 0; k < 3; ++k)
    if (word == QStringView(kInputKinds[k])) return static_cast<InputKind>(k);
  return std::nullopt;
}

QString inputKindWords() { return QStringLiteral("%1, %2 ou %3").arg(kInputKinds[0], kInputKinds[1], kInputKinds[2]); }

QString indented(const QString& line) { return QStringLiteral("   ") + line; }

// The blank put before each piece keeps words apart where a field stood, and simplified() then
// reduces the runs: the frame's phrase gives "Position de : Xmin: , Xmax: , Ymax:".
QString fixedWordsOf(LineForm form) {
  QString out;
  for (const Item& it : compiled(form).items)
    if (!it.field) out += u' ' + it.text;
  return out.simplified();
}

QString exampleOf(LineForm form) {
  QString out;
  for (const Item& it : compiled(form).items) out += it.text;
  return out;
}

QString howToWrite(const QString& what, LineForm form) { return howToWrite(what, exampleOf(form)); }

QString howToWrite(const QString& what, const QString& example) {
  return QStringLiteral("%1: écrire « %2 »").arg(what, example);
}

}  // namespace lv::geometry
