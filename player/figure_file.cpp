/*
 * Moves file names and file contents between raw bytes and strings, and makes strings fit to
 * print. A figure is opened by the bytes of its name, checked on its descriptor, read up to a
 * bound and then decoded strictly. Names and contents are judged by the same test of well-formed
 * UTF-8, but a bad byte is kept as a lone surrogate in a name and refuses the whole text in a
 * file. Writing goes through a temporary file that is renamed at the end.
 */
#include "player/figure_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QChar>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lv::player {

namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0.
int sequenceLength(const unsigned char* s, qsizetype i, qsizetype n) {
  // Needs i < n, since the first byte is read unchecked. That byte sets the length, and lo and hi
  // narrow the second byte alone; later ones need only lie in 0x80 to 0xBF. E0 80 80 fails because
  // 80 is below A0.
  const unsigned char c = s[i];
  if (c < 0x80) return 1;
  int len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    // A second byte below 0x90 would encode a character that fits in three bytes.
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below: a sequence cut off by the end of the data is malformed, not
  // read past.
  if (i + len > n) return 0;
  if (s[i + 1] < lo || s[i + 1] > hi) return 0;
  for (int k = 2; k < len; ++k)
    if (s[i + k] < 0x80 || s[i + k] > 0xBF) return 0;
  return len;
}

QString errnoText(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("fichier introuvable");
    case EACCES:
    case EPERM:
      return QStringLiteral("lecture refusée (droits d'accès)");
    case ELOOP:
      return QStringLiteral("trop de liens symboliques");
    case ENAMETOOLONG:
      return QStringLiteral("nom de fichier trop long");
    case EISDIR:
      return QStringLiteral("c'est un dossier, pas un fichier");
    default:
      return QStringLiteral("lecture impossible (erreur système %1)").arg(e);
  }
}

}  // namespace

// Stops at the first malformed sequence and reports the line and column where it starts, both
// counted from 1. The error pointer may be null.
std::optional<QString> decodeUtf8(const QByteArray& bytes, FileError* error) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  int line = 1, column = 1;
  for (qsizetype i = 0; i < n;) {
    const int len = sequenceLength(s, i, n);
    if (len == 0) {
      if (error)
        *error = {QStringLiteral("le fichier n'est pas écrit en UTF-8 (octet 0x%1): l'enregistrer en UTF-8")
                      .arg(QString::number(s[i], 16).toUpper().rightJustified(2, u'0')),
                  line, column};
      return std::nullopt;
    }
    if (s[i] == '\n') {
      ++line;
      column = 1;
    } else if (s[i] == '\r') {
      if (i + 1 >= n || s[i + 1] != '\n') {
        ++line;
        column = 1;
      }
    } else {
      // Columns count characters as the reader does (UTF-16 units).
      column += len == 4 ? 2 : 1;
    }
    i += len;
  }
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

std::optional<QString> readFigureFile(const QString& path, FileError* error) {
  auto failWith = [&](const QString& why) -> std::optional<QString> {
    // Line and column 0 say that the failure has no place in the text.
    if (error) *error = {why, 0, 0};
    return std::nullopt;
  };
  if (path.isEmpty()) return failWith(QStringLiteral("nom de fichier vide"));
  const QByteArray name = fileNameBytes(path);
  // The name is passed on as a C string, which would end at the NUL and name another file.
  if (name.contains('\0')) return failWith(QStringLiteral("nom de fichier incorrect"));
  // Opened without blocking, then checked on the open descriptor itself, so
  // that nothing can put a pipe or a device in the file's place between the
  // check and the read.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failWith(errnoText(errno));
  // Closes the descriptor on every return below, errors included; it is built only once the open
  // has succeeded.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failWith(errnoText(errno));
  // Opening a directory read-only succeeds, so EISDIR is supplied here to get the same wording.
  if (S_ISDIR(st.st_mode)) return failWith(errnoText(EISDIR));
  if (!S_ISREG(st.st_mode)) return failWith(QStringLiteral("ce n'est pas un fichier ordinaire"));
  // Refused before anything is read. A file of exactly 16777216 bytes passes, one byte more does
  // not.
  if (st.st_size > kMaxFigureFileBytes)
    return failWith(QStringLiteral("fichier trop grand (plus de %1 Mo)").arg(kMaxFigureFileBytes / (1024 * 1024)));
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      // A read interrupted by a signal is simply tried again.
      if (errno == EINTR) continue;
      return failWith(errnoText(errno));
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() + got > kMaxFigureFileBytes)
      return failWith(QStringLiteral("fichier trop grand (plus de %1 Mo)").arg(kMaxFigureFileBytes / (1024 * 1024)));
    bytes.append(buffer, got);
  }
  return decodeUtf8(bytes, error);
}

QString fileNameFromArgument(const char* argument) {
  const auto* s = reinterpret_cast<const unsigned char*>(argument);
  const qsizetype n = static_cast<qsizetype>(std::strlen(argument));
  QString out;
  out.reserve(n);
  for (qsizetype i = 0; i < n;) {
    const int len = sequenceLength(s, i, n);
    if (len == 0) {
      // A byte refused by sequenceLength is at least 0x80, so the result lies in U+DC80 to U+DCFF,
      // the range fileNameBytes looks for. In "a", E9, ".txt", E9 becomes U+DCE9, and reading
      // resumes at the next byte.
      out += QChar(static_cast<char16_t>(0xDC00 + s[i]));
      ++i;
    } else {
      out += QString::fromUtf8(argument + i, len);
      i += len;
    }
  }
  return out;
}

QByteArray fileNameBytes(const QString& name) {
  QByteArray out;
  out.reserve(name.size());
  // Runs of text between kept bytes, encoded whole so that surrogate pairs
  // stay together.
  qsizetype from = 0;
  auto flush = [&](qsizetype to) {
    if (to > from) out += QStringView(name).mid(from, to - from).toUtf8();
  };
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t u = name[i].unicode();
    // A low surrogate after a high one is half of a real character, not a kept byte: U+1F480 is
    // D83D DC80, and its DC80 must stay with its pair.
    if (u >= 0xDC80 && u <= 0xDCFF && (i == 0 || !name[i - 1].isHighSurrogate())) {
      flush(i);
      out += static_cast<char>(u - 0xDC00);
      from = i + 1;
    }
  }
  flush(name.size());
  return out;
}

bool writeFileWhole(const QString& path, const QByteArray& bytes) {
  const QByteArray name = fileNameBytes(path);
  if (name.isEmpty() || name.contains('\0')) return false;
  // Placed beside the target so that the rename stays within one directory. mkstemp replaces the
  // X's in this buffer, which then holds the real name for rename and unlink.
  QByteArray temporary = name + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // mkstemp gives access to the owner alone; this lets others read the finished file.
  bool ok = ::fchmod(fd, 0644) == 0;
  // A write may take only part: if 4096 of 10000 bytes go through, the next one starts at 4096. A
  // result of 0 counts as failure, so the loop cannot spin. Empty input skips the loop and yields
  // an empty file.
  for (qsizetype done = 0; ok && done < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (put < 0 && errno == EINTR) continue;
    ok = put > 0;
    if (ok) done += put;
  }
  // The calls stand left of && so that they run even after a failure; otherwise the descriptor
  // would leak. The sync precedes the rename, so the name is not moved onto contents that failed
  // to reach the disk.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.constData(), name.constData()) == 0;
  if (!ok) ::unlink(temporary.constData());
  return ok;
}

namespace {

// Whether a character would not show as itself on a terminal, or would
// change how what follows it shows: controls, separators of lines and
// paragraphs, and format controls (bidi, zero-width, invisible operators,
// tags and the like).
bool hidden(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return true;
  switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    // Only lone surrogates get here, since printable joins valid pairs first.
    case QChar::Other_Surrogate:
      return true;
    default:
      return false;
  }
}

QString escaped(char32_t c) {
  if (c >= 0xDC80 && c <= 0xDCFF) c -= 0xDC00;  // a byte a file name kept
  if (c < 0x100) return QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, u'0');
  if (c < 0x10000) return QStringLiteral("\\u") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
  return QStringLiteral("\\U") + QString::number(c, 16).toUpper().rightJustified(8, u'0');
}

}  // namespace

QString printable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    char32_t c = text[i].unicode();
    qsizetype len = 1;
    // Pairs are joined before the test, or both halves of an ordinary character would be escaped
    // as lone surrogates.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      len = 2;
    }
    if (hidden(c))
      out += escaped(c);
    else
      out += QStringView(text).mid(i, len);
    i += len;
  }
  return out;
}

void printLines(std::FILE* to, const QStringList& lines) {
  // Lines already made printable pass unchanged, because backslashes are not escaped. A NUL is
  // escaped, so it cannot cut the C string short.
  for (const QString& l : lines) std::fprintf(to, "%s\n", printable(l).toUtf8().constData());
  // Flushed on each call so that lines sent in turn to standard output and error leave in the
  // order of the calls.
  std::fflush(to);
}

}  // namespace lv::player
