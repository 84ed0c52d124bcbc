#include "player/figure_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>

namespace lv::player {

namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0.
int sequenceLength(const unsigned char* s, qsizetype i, qsizetype n) {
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
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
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
    if (error) *error = {why, 0, 0};
    return std::nullopt;
  };
  if (path.isEmpty()) return failWith(QStringLiteral("nom de fichier vide"));
  const QByteArray name = QFile::encodeName(path);
  if (name.contains('\0')) return failWith(QStringLiteral("nom de fichier incorrect"));
  // Opened without blocking, then checked on the open descriptor itself, so
  // that nothing can put a pipe or a device in the file's place between the
  // check and the read.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failWith(errnoText(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failWith(errnoText(errno));
  if (S_ISDIR(st.st_mode)) return failWith(errnoText(EISDIR));
  if (!S_ISREG(st.st_mode)) return failWith(QStringLiteral("ce n'est pas un fichier ordinaire"));
  if (st.st_size > kMaxFigureFileBytes)
    return failWith(QStringLiteral("fichier trop grand (plus de %1 Mo)").arg(kMaxFigureFileBytes / (1024 * 1024)));
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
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

QString printable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029 || u == 0x202E || u == 0x202D)
      out += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, u'0');
    else
      out += c;
  }
  return out;
}

}  // namespace lv::player
