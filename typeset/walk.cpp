#include "typeset/walk.h"

namespace lv::markup {

qsizetype traceConstruit(PictureBox& B, const symboles::Mesures& m, const QString& texte,
                         qsizetype i, float ySave, Lecteur lecteur) {
  const Lecture l = lire(texte, i, lecteur);
  switch (l.construit) {
    case Construit::SuperieurOuEgal: symboles::superieur(B, m, true); break;
    case Construit::Superieur: symboles::superieur(B, m, false); break;
    case Construit::Indice: symboles::indice(B, m, ySave, caractere(texte, i + 1)); break;
    case Construit::Point: symboles::point(B, caractere(texte, i + 1)); break;
    case Construit::Degre: symboles::degre(B); break;
    case Construit::Parallele: symboles::parallele(B); break;
    case Construit::Barre: B.Print(QStringLiteral("/")); break;
    case Construit::Chapeau: symboles::chapeau(B, m, caractere(texte, i + 1)); break;
    case Construit::Arc: symboles::arc(B, caractere(texte, i + 1)); break;
    case Construit::EgalLong: symboles::egalLong(B); break;
    case Construit::Code: symboles::code(B, lettreDeCode(texte, i)); break;
    case Construit::Vecteur: symboles::vecteur(B, m, nomDeVecteur(texte, i)); break;
    case Construit::Esperluette: break;
    case Construit::Caractere: B.Print(QString(texte.at(i - 1))); break;
  }
  return l.consommes;
}

}  // namespace lv::markup
