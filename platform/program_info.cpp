/*
 * Builds the version text from the LV_VERSION macro and sends text to standard output as UTF-8,
 * whatever the locale.
 */
#include "platform/program_info.h"

#include <cstdio>

namespace lv {

QString programVersion() { return QStringLiteral(LV_VERSION); }

QString versionNotice(const QString& program) {
  return program + u' ' + programVersion() +
         QStringLiteral(
             "\n"
             "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>\n"
             "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
             "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n");
}

int writeOut(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const bool written =
      std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) == static_cast<size_t>(bytes.size());
  // fwrite may only fill stdio's buffer, so a full disk can first show at the flush: both must
  // succeed for 0.
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace lv
