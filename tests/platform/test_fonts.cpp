// The window's face names and the faces the program carries for them: each
// name, in any case and style, is drawn in its own face whatever the desktop
// has, and reads back as it was set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QResource>
#include <QTemporaryDir>
#include <iostream>

#include "platform/font.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "tests/child_process.h"

namespace lv {
namespace {

struct FaceCase {
  const char* name;  // as set
  bool bold, italic;
  const char* family;  // drawn
};

const FaceCase kFaces[] = {
    {"Comic Sans MS", false, false, "Comic Relief"},     {"Comic Sans MS", true, false, "Comic Relief"},
    {"comic sans ms", false, false, "Comic Relief"},     {"Times New Roman", false, true, "Liberation Serif"},
    {"Times New Roman", true, true, "Liberation Serif"}, {"Times New Roman", false, false, "Liberation Serif"},
    {"Arial", false, false, "Liberation Sans"},          {"ARIAL", true, false, "Liberation Sans"},
    {"MS Sans Serif", false, false, "Liberation Sans"},
};

Font fontOf(const FaceCase& c) {
  Font f;
  f.name = QString::fromLatin1(c.name);
  f.bold = c.bold;
  f.italic = c.italic;
  f.setPoints(8.25);
  return f;
}

TEST(Fonts, EachDesignNameIsDrawnInTheFaceTheProgramCarriesAndReadsBackAsSet) {
  Form form;
  PictureBox box(form);
  for (const FaceCase& c : kFaces) {
    SCOPED_TRACE(::testing::Message() << c.name << (c.bold ? " bold" : "") << (c.italic ? " italic" : ""));
    const QFontInfo info(fontOf(c).qfont());
    EXPECT_EQ(info.family(), QString::fromLatin1(c.family));
    EXPECT_EQ(info.bold(), c.bold);
    // Liberation Serif has an italic of its own; Comic Relief has none.
    if (QString::fromLatin1(c.family) == u"Liberation Serif") {
      EXPECT_EQ(info.italic(), c.italic);
    }
    box.setFontName(QString::fromLatin1(c.name));
    EXPECT_EQ(box.FontName(), QString::fromLatin1(c.name));
  }
  // Any other name is the desktop's to resolve.
  EXPECT_TRUE(embeddedFamily(QStringLiteral("Webdings")).isEmpty());
  EXPECT_TRUE(embeddedFamily(QStringLiteral("Comic Sans")).isEmpty());
}

TEST(Fonts, TheDesignFacesHaveTheMetricsOfTheFacesTheWindowWasDesignedIn) {
  // Comic Sans MS, Times New Roman and Arial set 66 capital "A" in 8.25
  // points (11 pixels) about 530, 524 and 484 pixels wide.
  Form form;
  PictureBox box(form);
  const QString a66(66, u'A');
  const struct {
    const char* name;
    bool italic;
    double pixels;
  } cases[] = {{"Comic Sans MS", false, 530}, {"Times New Roman", false, 524}, {"Arial", false, 484}};
  for (const auto& c : cases) {
    box.setFontName(QString::fromLatin1(c.name));
    box.setFontItalic(c.italic);
    box.setFontSize(8.25);
    EXPECT_NEAR(box.TextWidth(a66) / 15.0, c.pixels, 1.0) << c.name;
  }
}

// What a run measures of each face: its family and the width of a sentence.
QStringList measures() {
  Form form;
  PictureBox box(form);
  QStringList out;
  const QString sentence = QString::fromUtf8("Tu peux déplacer O, F et U et revenir aux positions initiales.");
  for (const FaceCase& c : kFaces) {
    box.setFontName(QString::fromLatin1(c.name));
    box.setFontBold(c.bold);
    box.setFontItalic(c.italic);
    box.setFontSize(9.75);
    out << QStringLiteral("%1|%2|%3|%4|%5")
               .arg(QString::fromLatin1(c.name))
               .arg(c.bold)
               .arg(c.italic)
               .arg(QFontInfo(box.font().qfont()).family())
               .arg(box.TextWidth(sentence), 0, 'f', 3);
  }
  return out;
}

TEST(Fonts, ADesktopWithFacesOfTheDesignNamesOrAliasesToThemChangesNothing) {
  if (test::inChild()) {
    // The desktop really has the design names, and nothing else.
    const QStringList families = QFontDatabase::families();
    for (const char* name : {"Comic Sans MS", "Times New Roman", "Arial"})
      EXPECT_TRUE(families.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(families.contains(QStringLiteral("DejaVu Sans")));
    for (const QString& line : measures()) std::cout << "measure " << line.toStdString() << "\n";
    return;
  }
  // A desktop whose only faces are real "Comic Sans MS", "Times New Roman"
  // and "Arial" (other faces, renamed as fontconfig reads them), with rules
  // that send the program's own families to them.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fonts = dir.filePath(QStringLiteral("fonts"));
  ASSERT_TRUE(QDir().mkpath(fonts));
  const struct {
    const char* resource;
    const char* renamed;
  } faces[] = {{":/fonts/LiberationSans-Regular.ttf", "Comic Sans MS"},
               {":/fonts/LiberationSans-Bold.ttf", "Times New Roman"},
               {":/fonts/LiberationSerif-Regular.ttf", "Arial"}};
  QString rules;
  int n = 0;
  for (const auto& f : faces) {
    const QString copy = QStringLiteral("%1/face%2.ttf").arg(fonts).arg(n++);
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(f.resource), copy)) << f.resource;
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    rules += QStringLiteral(
                 "<match target=\"scan\"><test name=\"file\"><string>%1</string></test>"
                 "<edit name=\"family\" mode=\"assign\"><string>%2</string></edit></match>\n")
                 .arg(copy, QString::fromLatin1(f.renamed));
  }
  for (const char* own : {"Comic Relief", "Liberation Serif", "Liberation Sans"})
    rules += QStringLiteral(
                 "<alias binding=\"strong\"><family>%1</family><prefer><family>Comic Sans MS</family>"
                 "</prefer></alias>\n")
                 .arg(QString::fromLatin1(own));
  QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                            "<dir>%1</dir>\n<cachedir>%2</cachedir>\n%3</fontconfig>\n")
                 .arg(fonts, dir.filePath(QStringLiteral("cache")), rules)
                 .toUtf8());
  conf.close();

  QProcessEnvironment env;
  env.insert(QStringLiteral("FONTCONFIG_FILE"), conf.fileName());
  const QString out = test::runInChild(env);
  QStringList there;
  for (const QString& line : out.split(u'\n'))
    if (line.startsWith(QStringLiteral("measure "))) there << line.mid(8);
  EXPECT_EQ(there.join(u'\n').toStdString(), measures().join(u'\n').toStdString());
}

}  // namespace
}  // namespace lv
