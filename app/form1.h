// Form1: the one window of the activity, its controls and its procedures.
#pragma once

#include <QString>
#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/geometry_component.h"
#include "platform/picture_box.h"

namespace lv {

class Form1 : public Form {
 public:
  // The figure component to host; by default the dissection figure.
  explicit Form1(std::unique_ptr<GeometryComponent> figure = nullptr);
  ~Form1() override;

  // The controls, in the order of their creation.
  Timer Timer1;
  CommandButton Command1;
  PictureBox PictHypo;
  PictureBox PictDonc;
  PictureBox PictLogo;
  CommandButton CommandRéduire;
  CommandButton CommandAgrandir;
  CommandButton CommandFin;
  ComponentHost Figure;
  Label Label1;
  Label Label2;

  // Form-level variables.
  short ResizeActif = 0;
  double KDepart = 0;

  // The window's procedures.
  void AfficheTexte(short& Nb);
  void EcritConsigne(QString& hypo);
  void EcritRésumé(QString& conclusion, short& Reprise);

  // Event procedures.
  void Command1_Click();
  void CommandAgrandir_Click();
  void CommandFin_Click();
  void CommandRéduire_Click();
  void Form_Load() override;
  void Form_MouseMove(short Button, short Shift, float X, float Y) override;
  void Form_Resize() override;
  void Timer1_Timer();

 protected:
  void windowStateChangedOutside() override;

 private:
  void drawLogo(float Echelle);
};

}  // namespace lv
