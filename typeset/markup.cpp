#include "typeset/markup.h"

namespace lv::markup {

QString caractere(const QString& texte, qsizetype i) {
  if (i < 1 || i > texte.size()) return QString();
  return QString(texte.at(i - 1));
}

QString lettreDeCode(const QString& texte, qsizetype i) { return caractere(texte, i + 1).toUpper(); }

QString nomDeVecteur(const QString& texte, qsizetype i) {
  const QString premier = caractere(texte, i + 2);
  const QString second = caractere(texte, i + 3);
  if (second == u"$") return premier;
  return premier + second;
}

Lecture lire(const QString& texte, qsizetype i, Lecteur lecteur) {
  const QChar c = texte.at(i - 1);
  const bool suivi = i < texte.size();
  const QChar n = suivi ? texte.at(i) : QChar();
  if (lecteur == Lecteur::Construction && c == u'$') {
    if (lettreDeCode(texte, i) == u"F")
      return {Construit::Vecteur, nomDeVecteur(texte, i).size() + 3};
    return {Construit::Code, 2};
  }
  switch (c.unicode()) {
    case u'>':
      if (suivi && n == u'=') return {Construit::SuperieurOuEgal, 2};
      return {Construit::Superieur, 1};
    case u'_':
      return {Construit::Indice, 2};
    case u'.':
      return {Construit::Point, 1};
    case u'\u00B0':
      return {Construit::Degre, 1};
    case u'/':
      if (suivi && n == u'/') return {Construit::Parallele, 2};
      return {Construit::Barre, 1};
    case u'^':
      return {Construit::Chapeau, 1};
    case u'~':
      return {Construit::Arc, 1};
    case u'=':
      return {Construit::EgalLong, 1};
    case u'&':
      if (lecteur == Lecteur::Construction) return {Construit::Esperluette, 1};
      break;
    default:
      break;
  }
  return {Construit::Caractere, 1};
}

QString motEn(const QString& texte, qsizetype i) {
  const qsizetype debut = i - 1;
  if (debut < 0 || debut >= texte.size()) return QString();
  if (texte.at(debut) == u' ') return QStringLiteral(" ");
  const qsizetype espace = texte.indexOf(u' ', debut);
  return texte.mid(debut, espace < 0 ? -1 : espace - debut);
}

QString sansCodes(const QString& mot) {
  // One pass left to right removes the same characters as taking away the
  // leftmost "$" and its follower again and again.
  if (!mot.contains(u'$')) return mot;
  QString reste;
  reste.reserve(mot.size());
  for (qsizetype k = 0; k < mot.size(); ++k) {
    if (mot.at(k) == u'$') {
      ++k;
      continue;
    }
    reste.append(mot.at(k));
  }
  return reste;
}

}  // namespace lv::markup
