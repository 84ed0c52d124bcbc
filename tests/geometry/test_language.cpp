// The examples of geometry/LANGUAGE.md, one test each, named by the line of
// the manual where it starts: each reads, gives what its "attendu" block
// says, and is written back exactly as it stands; a broken one gives its
// errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "geometry/figure.h"
#include "geometry/number_format.h"
#include "geometry/style_text.h"
#include "geometry/view.h"
#include "geometry/warnings.h"

using lv::geometry::Figure;

namespace {

struct Example {
  QString figure;
  QStringList expected;
  int line = 0;
  bool broken = false;  // a figure that does not read: its errors are expected
  bool warned = false;  // a figure that reads with warnings: they are expected
};
void PrintTo(const Example& e, std::ostream* os) { *os << "LANGUAGE.md line " << e.line; }

// An unreadable manual gives no example, which GoogleTest reports as a
// suite without a test.
std::vector<Example> examples() {
  const QString path = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../geometry/LANGUAGE.md"));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  std::vector<Example> out;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i] != u"```figure" && lines[i] != u"```erreurs" && lines[i] != u"```attention") continue;
    Example e;
    e.line = static_cast<int>(i) + 1;
    e.broken = lines[i] == u"```erreurs";
    e.warned = lines[i] == u"```attention";
    QStringList body;
    for (++i; i < lines.size() && lines[i] != u"```"; ++i) body << lines[i];
    e.figure = body.join(QStringLiteral("\r\n"));
    if (i + 1 < lines.size() && lines[i + 1] == u"```attendu")
      for (i += 2; i < lines.size() && lines[i] != u"```"; ++i) e.expected << lines[i];
    out.push_back(e);
  }
  return out;
}

void check(Figure& f, const QString& line) {
  SCOPED_TRACE(line.toStdString());
  static const QRegularExpression point(QStringLiteral("^(\\w+) = \\((\\S+), (\\S+)\\)$"));
  static const QRegularExpression number(QStringLiteral("^(\\w+) = (\\S+)$"));
  static const QRegularExpression none(QStringLiteral("^(\\w+) n'existe pas$"));
  static const QRegularExpression corners(QStringLiteral("^(\\w+) = (\\(\\S+, \\S+\\)(?: \\(\\S+, \\S+\\))+)$"));
  static const QRegularExpression pair(QStringLiteral("\\((\\S+), (\\S+)\\)"));
  static const QRegularExpression move(QStringLiteral("^déplacer (\\w+) en \\((\\S+), (\\S+)\\)$"));
  static const QRegularExpression view(QStringLiteral("^vue: x de (\\S+) à (\\S+), y de (\\S+) à (\\S+)$"));
  static const QRegularExpression look(QStringLiteral("^attributs de (\\w+): (.*)$"));
  if (line.startsWith(u"touche ")) {
    for (int c : f.commandsForKey(line.at(7))) f.runCommand(c);
    f.evaluate();
  } else if (auto m = move.match(line); m.hasMatch()) {
    // The pupil drags a point there and lets go.
    ASSERT_TRUE(f.movePoint(f.find(m.captured(1)), {lv::geometry::parseNumber(m.captured(2)).value(),
                                                    lv::geometry::parseNumber(m.captured(3)).value()}));
    f.evaluate();
  } else if (auto m = view.match(line); m.hasMatch()) {
    // The view the figure is shown in as it is read.
    const lv::geometry::WorldRect w = lv::geometry::fitWorld(f);
    EXPECT_NEAR(w.xmin, lv::geometry::parseNumber(m.captured(1)).value(), 1e-9);
    EXPECT_NEAR(w.xmax, lv::geometry::parseNumber(m.captured(2)).value(), 1e-9);
    EXPECT_NEAR(w.ymin, lv::geometry::parseNumber(m.captured(3)).value(), 1e-9);
    EXPECT_NEAR(w.ymax, lv::geometry::parseNumber(m.captured(4)).value(), 1e-9);
  } else if (auto m = look.match(line); m.hasMatch()) {
    // How an object is drawn, as its attributes write it from the default.
    const int i = f.find(m.captured(1));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lv::geometry::writeStyle(f.node(i).style, lv::geometry::defaultStyle(f.node(i).kind)).toStdString(),
              m.captured(2).toStdString());
  } else if (auto m = corners.match(line); m.hasMatch()) {
    // A polygon: its corners in order.
    const int i = f.find(m.captured(1));
    ASSERT_GE(i, 0);
    ASSERT_TRUE(f.value(i).exists);
    std::vector<lv::geometry::Vec2> want;
    for (auto it = pair.globalMatch(m.captured(2)); it.hasNext();) {
      const auto c = it.next();
      want.push_back(
          {lv::geometry::parseNumber(c.captured(1)).value(), lv::geometry::parseNumber(c.captured(2)).value()});
    }
    const auto& got = f.value(i).pts;
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].x, want[k].x, 1e-9);
      EXPECT_NEAR(got[k].y, want[k].y, 1e-9);
    }
  } else if (auto m = point.match(line); m.hasMatch()) {
    const int i = f.find(m.captured(1));
    ASSERT_GE(i, 0);
    ASSERT_TRUE(f.value(i).exists);
    EXPECT_NEAR(f.value(i).p.x, lv::geometry::parseNumber(m.captured(2)).value(), 1e-9);
    EXPECT_NEAR(f.value(i).p.y, lv::geometry::parseNumber(m.captured(3)).value(), 1e-9);
  } else if (auto m = number.match(line); m.hasMatch()) {
    auto v = f.number(m.captured(1));
    ASSERT_TRUE(v);
    EXPECT_NEAR(*v, lv::geometry::parseNumber(m.captured(2)).value(), 1e-9);
  } else if (auto m = none.match(line); m.hasMatch()) {
    const int i = f.find(m.captured(1));
    ASSERT_GE(i, 0);
    EXPECT_FALSE(f.value(i).exists);
  } else {
    FAIL() << "attente illisible";
  }
}

class LanguageManual : public ::testing::TestWithParam<Example> {};

}  // namespace

TEST_P(LanguageManual, ReadsGivesWhatItSaysAndIsWrittenBackAsItStands) {
  const Example& e = GetParam();
  if (e.broken) {
    // Each error as LINE:COLUMN: message, in order.
    std::vector<lv::geometry::ReadError> errors;
    EXPECT_FALSE(Figure::read(e.figure, &errors));
    QStringList said;
    for (const auto& r : errors) said << QStringLiteral("%1:%2: %3").arg(r.line).arg(r.column).arg(r.message);
    EXPECT_EQ(said.join(u'\n').toStdString(), e.expected.join(u'\n').toStdString());
    return;
  }
  QString err;
  auto f = Figure::read(e.figure, &err);
  ASSERT_TRUE(f) << err.toStdString();
  EXPECT_EQ(f->write().toStdString(), e.figure.toStdString());
  // An "attention" block's warnings, as LINE:COLUMN: message, in order.
  QStringList warned;
  for (const auto& w : lv::geometry::figureWarnings(*f))
    warned << QStringLiteral("%1:%2: %3").arg(w.line).arg(w.column).arg(w.message);
  if (e.warned) {
    EXPECT_EQ(warned.join(u'\n').toStdString(), e.expected.join(u'\n').toStdString());
    return;
  }
  EXPECT_FALSE(e.expected.isEmpty());
  for (const QString& line : e.expected) check(*f, line);
}

INSTANTIATE_TEST_SUITE_P(Examples, LanguageManual, ::testing::ValuesIn(examples()),
                         [](const ::testing::TestParamInfo<Example>& i) {
                           return "line" + std::to_string(i.param.line);
                         });
