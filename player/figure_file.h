// A figure file named on the command line, read safely: only a regular file
// (never a pipe or a device, which could block), of bounded size, in UTF-8;
// its name kept as the bytes it was given, and everything printed of it and
// of its text escaped so that it cannot drive the terminal.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace lv::player {

// Larger than any figure the reader accepts; a file beyond it is refused
// before it is read whole.
inline constexpr qint64 kMaxFigureFileBytes = 16 * 1024 * 1024;

struct FileError {
  QString message;  // French
  int line = 0;     // where the text is at fault, when it is (bad UTF-8)
  int column = 0;
};

// A file name given on the command line, in a string that keeps every byte:
// well-formed UTF-8 is read as such, and any other byte b is kept as the
// lone surrogate U+DC00 + b, which no UTF-8 text holds. fileNameBytes gives
// the bytes back, to open the file by; printable shows such a byte as \xHH.
// Every name of a file the player opens or writes goes through these two
// (QFile's own encoding would turn such a byte into a replacement
// character, and name another file).
QString fileNameFromArgument(const char* argument);
QByteArray fileNameBytes(const QString& name);

// The file's text, a leading byte-order mark dropped; nothing, with the
// reason, when it cannot be read or is not UTF-8.
std::optional<QString> readFigureFile(const QString& path, FileError* error);

// Writes `bytes` into a file beside `path`, then puts it at `path` whole, so
// that no reader ever finds half of it; false when it cannot.
bool writeFileWhole(const QString& path, const QByteArray& bytes);

// Decodes UTF-8 strictly; on a malformed sequence says where it lies.
std::optional<QString> decodeUtf8(const QByteArray& bytes, FileError* error);

// A text fit to print on a terminal, on one line: control characters (C0,
// DEL, C1) and the bytes a file name kept (above) shown as \xHH; line and
// paragraph separators, every format control (the bidi embeddings,
// overrides, isolates and marks, the zero-width ones, the tags…) and any
// other lone surrogate as \uHHHH or \UHHHHHHHH. Whatever else is shown as it is.
QString printable(const QString& text);

// Prints each line, made printable, then a line end, in UTF-8: what the
// player writes on its standard output and error goes through here.
void printLines(std::FILE* to, const QStringList& lines);

}  // namespace lv::player
