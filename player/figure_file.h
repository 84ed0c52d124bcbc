// A figure file named on the command line, read safely: only a regular file
// (never a pipe or a device, which could block), of bounded size, in UTF-8.
#pragma once

#include <QString>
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

// The file's text, a leading byte-order mark dropped; nothing, with the
// reason, when it cannot be read or is not UTF-8.
std::optional<QString> readFigureFile(const QString& path, FileError* error);

// Decodes UTF-8 strictly; on a malformed sequence says where it lies.
std::optional<QString> decodeUtf8(const QByteArray& bytes, FileError* error);

// A text fit to print on a terminal: control characters shown as \xHH.
QString printable(const QString& text);

}  // namespace lv::player
