#include "app/form1.h"

#include <QWidget>
#include <vector>

#include "app/window_icon.h"
#include "platform/runtime.h"

namespace lv {

namespace {
constexpr Colour kGrey = RGB(229, 229, 229);
constexpr Colour kNavy = RGB(0, 0, 128);
constexpr Colour kButtonGrey = RGB(224, 224, 224);
}  // namespace

Form1::Form1(std::unique_ptr<GeometryComponent> figure)
    : Command1(*this),
      PictHypo(*this),
      PictDonc(*this),
      PictLogo(*this),
      CommandRéduire(*this),
      CommandAgrandir(*this),
      CommandFin(*this),
      Figure(*this),
      Label1(*this),
      Label2(*this) {
  setCaption(QStringLiteral("Lavoisette ... (1)"));
  setBackColor(kGrey);
  setIcon(windowIcon());
  // The stored client area, placed by the system until the start-up moves it.
  setWidth(8280);
  setHeight(5895);

  Timer1.setEnabled(false);
  Timer1.setInterval(1000);
  Timer1.onTimer = [this] { Timer1_Timer(); };

  Command1.Move(60, 2880, 1050, 600);
  Command1.setCaption(QStringLiteral("Voir Animation"));
  Command1.setBackColor(RGB(255, 255, 255));
  Command1.setFontName(QStringLiteral("Comic Sans MS"));
  Command1.setFontSize(8.25);
  Command1.onClick = [this] { Command1_Click(); };

  for (PictureBox* box : {&PictHypo, &PictDonc}) {
    box->setBackColor(kGrey);
    box->setForeColor(kNavy);
    box->setBorderStyle(0);
    box->setFontName(QStringLiteral("Comic Sans MS"));
    box->setFontSize(8.25);
  }
  PictHypo.Move(1080, 45, 6285, 1050);
  PictHypo.setAccessibleName(QStringLiteral("Construction"));
  PictDonc.Move(1065, 4455, 6015, 1440);
  PictDonc.setAccessibleName(QStringLiteral("Observations"));

  PictLogo.Move(7125, 4920, 1140, 945);
  PictLogo.setBackColor(kGrey);
  PictLogo.setForeColor(RGB(149, 157, 255));
  PictLogo.setFillColor(RGB(200, 204, 255));
  PictLogo.setAccessibleName(QStringLiteral("Logo"));

  struct Corner {
    CommandButton& button;
    Twips left, top;
    const char16_t* caption;
    const char16_t* tooltip;
    void (Form1::*click)();
  };
  for (const Corner& c : {Corner{CommandRéduire, 7410, 30, u"0", u" Réduire ", &Form1::CommandRéduire_Click},
                          Corner{CommandAgrandir, 7710, 30, u"1", u"Agrandir", &Form1::CommandAgrandir_Click},
                          Corner{CommandFin, 7995, 15, u"r", u" Quitter ", &Form1::CommandFin_Click}}) {
    c.button.Move(c.left, c.top, 270, 285);
    c.button.setBackColor(kButtonGrey);
    c.button.setFontName(QStringLiteral("Webdings"));
    c.button.setFontSize(8.25);
    c.button.setCaption(QString::fromUtf16(c.caption));
    c.button.setToolTipText(QString::fromUtf16(c.tooltip));
    c.button.onClick = [this, f = c.click] { (this->*f)(); };
  }

  Figure.Move(3285, 1410, 2340, 2340);
  Figure.setToolTipText(QStringLiteral("Clique sur la figure pour l'activer"));
  Figure.setAccessibleName(QStringLiteral("Figure"));
  if (figure) Figure.setComponent(std::move(figure));

  for (Label* l : {&Label1, &Label2}) {
    l->setForeColor(RGB(0, 0, 192));
    l->setFontName(QStringLiteral("Arial"));
    l->setFontSize(8.25);
  }
  Label1.Move(105, 195, 645, 195);
  Label1.setCaption(QStringLiteral("Construction"));
  Label2.Move(135, 4560, 735, 210);
  Label2.setCaption(QStringLiteral("Observations"));
  Label1.setBuddy(PictHypo);
  Label2.setBuddy(PictDonc);

  // Tab goes from the mode button down the window: the construction box
  // (a Tab stop only for a screen reader), the figure's points, the
  // observation box (likewise), the corner buttons; the logo, which holds
  // the focus after a button, is no Tab stop, and Tab from it goes on to the
  // mode button.
  QWidget* canvas = Figure.component() && Figure.component()->widget() ? Figure.component()->widget() : Figure.widget();
  QWidget* const order[] = {Command1.widget(),   PictHypo.widget(),       canvas,
                            PictDonc.widget(),   CommandRéduire.widget(), CommandAgrandir.widget(),
                            CommandFin.widget(), PictLogo.widget()};
  // setTabOrder passes over a widget that takes no focus: each takes one
  // for the moment.
  std::vector<Qt::FocusPolicy> policies;
  for (QWidget* w : order) {
    policies.push_back(w->focusPolicy());
    w->setFocusPolicy(Qt::TabFocus);
  }
  for (size_t k = 0; k + 1 < std::size(order); ++k) QWidget::setTabOrder(order[k], order[k + 1]);
  for (size_t k = 0; k < std::size(order); ++k) order[k]->setFocusPolicy(policies[k]);

  // Where the figure reaches into the mode button's column, the button
  // stays on top.
  Command1.ZOrder(0);
}

Form1::~Form1() = default;

void Form1::Form_Load() {
  setTop(0);
  setLeft(0);
  Command1.setCaption(QStringLiteral("Voir\rl'animation"));
  ResizeActif = 0;
  setHeight(Screen::Height() - 15);
  ResizeActif = 1;
  setWidth(Screen::Width());
  Show();
  Refresh();
}

void Form1::CommandFin_Click() { Runtime::End(); }

void Form1::CommandAgrandir_Click() {
  if (WindowState() == vbNormal) {
    setWindowState(vbMaximized);
    CommandAgrandir.setCaption(QStringLiteral("2"));
  } else {
    setWindowState(vbNormal);
    CommandAgrandir.setCaption(QStringLiteral("1"));
  }
  PictLogo.SetFocus();
}

void Form1::CommandRéduire_Click() {
  setWindowState(vbMinimized);
  PictLogo.SetFocus();
}

void Form1::windowStateChangedOutside() {
  // The window manager's own buttons, a double click on its title bar, a
  // shortcut: the drawn button shows at once what it would do next.
  const bool normal = WindowState() == vbNormal;
  CommandAgrandir.setCaption(normal ? QStringLiteral("1") : QStringLiteral("2"));
  CommandAgrandir.setToolTipText(normal ? QStringLiteral(" Agrandir ") : QStringLiteral(" Restaurer "));
}

void Form1::Form_MouseMove(short, short, float, float) {
  if (WindowState() != vbNormal) {
    CommandAgrandir.setToolTipText(QStringLiteral(" Restaurer "));
    CommandAgrandir.setCaption(QStringLiteral("2"));
    return;
  }
  // Each test reads the window afresh, so it sees the moves before it; the
  // sums are taken in single precision.
  if (static_cast<float>(Left() + Width()) > Screen::Width()) setLeft(Screen::Width() - Width());
  if (static_cast<float>(Top() + Height()) > static_cast<float>(Screen::Height() - 15))
    setTop(Screen::Height() - Height() - 15);
  if (Left() < 0) setLeft(0);
  if (Top() < 0) setTop(0);
  CommandAgrandir.setToolTipText(QStringLiteral(" Agrandir "));
  CommandAgrandir.setCaption(QStringLiteral("1"));
}

}  // namespace lv
