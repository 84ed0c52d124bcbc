#include "platform/font.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <array>
#include <cmath>

namespace lv {

namespace {

// The faces the program carries (its resources, :/fonts), each loaded the
// first time a font asks for it.
struct EmbeddedFace {
  const char* family;
  bool bold, italic;
  const char* resource;
  bool loaded = false;
};

std::array<EmbeddedFace, 8>& faces() {
  static std::array<EmbeddedFace, 8> all = {{
      {"Comic Relief", false, false, ":/fonts/comic-relief-latin-400-normal.woff"},
      {"Comic Relief", true, false, ":/fonts/comic-relief-latin-700-normal.woff"},
      {"Liberation Serif", false, false, ":/fonts/LiberationSerif-Regular.ttf"},
      {"Liberation Serif", true, false, ":/fonts/LiberationSerif-Bold.ttf"},
      {"Liberation Serif", false, true, ":/fonts/LiberationSerif-Italic.ttf"},
      {"Liberation Serif", true, true, ":/fonts/LiberationSerif-BoldItalic.ttf"},
      {"Liberation Sans", false, false, ":/fonts/LiberationSans-Regular.ttf"},
      {"Liberation Sans", true, false, ":/fonts/LiberationSans-Bold.ttf"},
  }};
  return all;
}

// The window's face names and the faces drawn for them, metric-compatible
// with the faces the window was designed with. The toolkit's default face
// of a control gets the sans-serif one.
struct DesignName {
  const char* name;
  const char* family;
};
constexpr DesignName kDesignNames[] = {
    {"Comic Sans MS", "Comic Relief"},
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
};

void load(EmbeddedFace& face) {
  face.loaded = true;
  // Uncompressed in the resources: the face is read where it lies.
  const QResource r(QString::fromLatin1(face.resource));
  if (!r.isValid()) return;
  const QByteArray data = r.compressionAlgorithm() == QResource::NoCompression
                              ? QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()), r.size())
                              : r.uncompressedData();
  QFontDatabase::addApplicationFontFromData(data);
}

}  // namespace

QString embeddedFamily(const QString& name, bool bold, bool italic) {
  for (const DesignName& d : kDesignNames) {
    if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) != 0) continue;
    // The nearest face of the family: the asked weight and slant if it is
    // there, else the upright of that weight (slanted when drawn).
    EmbeddedFace* best = nullptr;
    for (EmbeddedFace& f : faces()) {
      if (qstrcmp(f.family, d.family) != 0 || f.bold != bold) continue;
      if (f.italic == italic) {
        best = &f;
        break;
      }
      if (!best) best = &f;
    }
    if (best && !best->loaded) load(*best);
    return QString::fromLatin1(d.family);
  }
  return {};
}

void Font::setPoints(double points) {
  if (!(points > 0.0)) return;
  requested = static_cast<float>(points);
  // 96 dots per inch: 4 pixels for 3 points, at least one pixel.
  const double px = std::lround(points * 4.0 / 3.0);
  pixels = px < 1.0 ? 1 : (px > 4000.0 ? 4000 : static_cast<int>(px));
}

QFont Font::qfont() const {
  // A design name is drawn in the face the program carries for it, whatever
  // the desktop has of that name or aliases to it; any other name is left
  // to the desktop.
  const QString family = embeddedFamily(name, bold, italic);
  QFont f(family.isEmpty() ? name : family);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  // Unhinted outlines: advances scale with the size, so measures in twips are
  // the same at every device pixel ratio.
  f.setHintingPreference(QFont::PreferNoHinting);
  // No pair kerning: a text is as wide as its characters side by side, so
  // that a word printed one character at a time ends where its measure
  // said, and a word that fits is never broken inside.
  f.setKerning(false);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace lv
