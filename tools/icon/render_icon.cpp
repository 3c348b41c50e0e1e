// Draws the program's picture from its SVG file into PNG files of the given sizes, for the
// desktop's icon theme and the About box. The picture uses a few plain shapes only, so this
// reads those and needs no SVG library.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QXmlStreamReader>
#include <cstdio>

namespace {

// A missing attribute reads as an empty string and so as 0, which gives a rect without rx its
// square corners.
double Number(const QXmlStreamAttributes& a, const char* name) {
  return a.value(QLatin1String(name)).toDouble();
}

QPolygonF Points(const QXmlStreamAttributes& a) {
  QPolygonF points;
  for (const QString& pair : a.value(QLatin1String("points")).toString().split(' ')) {
    const QStringList xy = pair.split(',');
    // Only pairs written "x,y" with one space between them count: "1,2 3,4" gives two points, and
    // the empty piece left by a double space is skipped.
    if (xy.size() == 2) points << QPointF(xy[0].toDouble(), xy[1].toDouble());
  }
  return points;
}

// The painter keeps its pen and brush from shape to shape, so both are set anew here, or a
// polyline's stroke would outline the next rect. Elements of other names draw nothing.
void DrawShape(QPainter& p, QStringView name, const QXmlStreamAttributes& a) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(a.value(QLatin1String("fill")).toString()));
  if (name == QLatin1String("rect")) {
    const QRectF box(Number(a, "x"), Number(a, "y"), Number(a, "width"), Number(a, "height"));
    p.drawRoundedRect(box, Number(a, "rx"), Number(a, "rx"));
  } else if (name == QLatin1String("circle")) {
    p.drawEllipse(QPointF(Number(a, "cx"), Number(a, "cy")), Number(a, "r"), Number(a, "r"));
  } else if (name == QLatin1String("polyline")) {
    p.setPen(QPen(QColor(a.value(QLatin1String("stroke")).toString()), Number(a, "stroke-width"),
                  Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(Points(a));
  }
}

// Shapes are painted in document order, so later ones cover earlier ones.
QImage Draw(const QByteArray& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == QLatin1String("svg")) {
      // The root element comes first, so the scale is in place before any shape: a picture 64 wide
      // drawn at size 128 doubles every coordinate.
      p.scale(size / Number(a, "width"), size / Number(a, "height"));
    } else {
      DrawShape(p, xml.name(), a);
    }
  }
  // Malformed XML may show up only after some shapes are drawn; the null image keeps a partial
  // picture from being saved.
  return xml.hasError() ? QImage() : image;
}

}  // namespace

// render_icon picture.svg folder size... writes folder/NxN/apps/<name>.png for each size.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icon picture.svg folder size...\n");
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  const QByteArray svg = file.readAll();
  const QString name = QFileInfo(file).completeBaseName();
  for (int i = 3; i < argc; ++i) {
    // Text that is not a number becomes 0, whose image is null, so the run stops below with status
    // 1. Files of the sizes before it stay written.
    const int size = QByteArray(argv[i]).toInt();
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    const QImage image = Draw(svg, size);
    if (image.isNull() || !QDir().mkpath(folder) || !image.save(folder + '/' + name + ".png")) {
      std::fprintf(stderr, "render_icon: cannot draw %s at %d\n", argv[1], size);
      return 1;
    }
  }
  return 0;
}
