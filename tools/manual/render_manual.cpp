// Lays out the user manual from its Markdown source and writes it as a PDF document, which the
// program carries inside itself and installs beside its other documents.
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray RenderPdf(const QString& markdown) {
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setTitle(QStringLiteral("Vektalink user manual"));
    writer.setCreator(QStringLiteral("Vektalink"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setMarkdown(markdown);
    document.print(&writer);
  }
  return pdf.data();
}

// The writer stamps the document with the time it ran; a fixed time, the one reproducible
// builds agree on in SOURCE_DATE_EPOCH, makes the same source give the same bytes.
void FixCreationDate(QByteArray& pdf) {
  const QByteArray field = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(field);
  if (at < 0) return;
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  const QDateTime when = QDateTime::fromSecsSinceEpoch(epoch ? std::atoll(epoch) : 0, Qt::UTC);
  const QByteArray stamp = when.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
  pdf.replace(at + field.size(), stamp.size(), stamp);
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts are subset in hash order, which would otherwise change from run to run.
  QHashSeed::setDeterministicGlobalSeed();
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_manual manual.md manual.pdf\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) return 1;
  QByteArray pdf = RenderPdf(QString::fromUtf8(source.readAll()));
  FixCreationDate(pdf);
  QFile target(QString::fromLocal8Bit(argv[2]));
  if (!target.open(QIODevice::WriteOnly) || target.write(pdf) != pdf.size()) {
    std::fprintf(stderr, "render_manual: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
