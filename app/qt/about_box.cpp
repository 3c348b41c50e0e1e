/*
 * Builds the About box from ready-made texts on the left and a picture with two buttons on the
 * right. The manual button leads to ExportManual, which asks for a path, reads the embedded
 * document, writes it and reports a failure. The question and the message go through the
 * replaceable members AskPath and ShowMessage, so the export can run without a modal dialog.
 */
#include "app/qt/about_box.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/manual_export.h"
#include "app/qt/manual_button.h"

namespace vekta {
namespace {

// The label starts without a parent; the layout hands it to the panel, which then owns it. The
// object name lets findChild reach it.
QLabel* AddLabel(QLayout* layout, const char* name, const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text));
  label->setObjectName(QString::fromLatin1(name));
  layout->addWidget(label);
  return label;
}

void StyleName(QLabel* name) {
  QFont font(QStringLiteral("Sans"));
  // A pixel size keeps the name the same height whatever the screen's dots per inch.
  font.setPixelSize(24);
  name->setFont(font);
  QPalette colours = name->palette();
  colours.setColor(QPalette::WindowText, Qt::blue);
  name->setPalette(colours);
}

}  // namespace

QByteArray EmbeddedManual() {
  QFile manual(QStringLiteral(":/about/manual.pdf"));
  return manual.open(QIODevice::ReadOnly) ? manual.readAll() : QByteArray();
}

std::optional<QString> AskManualPath(QWidget* parent, const QString& proposed) {
  bool ok = false;
  const QString path =
      QInputDialog::getText(parent, QStringLiteral("Create PDF Manual"),
                            QStringLiteral("   save to . . ."), QLineEdit::Normal, proposed, &ok);
  // The flag tells cancel from an empty text confirmed with OK, which is returned as a path.
  if (!ok) return std::nullopt;
  return path;
}

void ShowExportMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Vektalink"), text);
}

AboutBox::AboutBox(const AboutTexts& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutBox"));
  setWindowTitle(QStringLiteral("About"));
  auto* layout = new QHBoxLayout(this);
  // Holds the dialog at its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(BuildTexts(texts));
  layout->addWidget(BuildPictureAndButtons());
  // The size must be settled before the move, which uses half of it. A box of 400 by 300 in a free
  // area of 1920 by 1040 at the origin goes to 760, 370.
  adjustSize();
  if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

QWidget* AboutBox::BuildTexts(const AboutTexts& texts) {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  StyleName(AddLabel(column, "nameLabel", texts.Name));
  AddLabel(column, "releaseLabel", texts.Release);
  AddLabel(column, "authorLabel", texts.Author);
  AddLabel(column, "compiledLabel", texts.Compiled);
  auto* tools = new QHBoxLayout;
  AddLabel(tools, "toolNames", texts.ToolNames);
  AddLabel(tools, "toolVersions", texts.ToolVersions);
  tools->addStretch();
  // The labels of the tools row get their parent here, when the row joins the panel's column.
  column->addLayout(tools);
  AddLabel(column, "platformLabel", texts.Platform);
  return panel;
}

QWidget* AboutBox::BuildPictureAndButtons() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  auto* picture = new QLabel;
  picture->setObjectName(QStringLiteral("picture"));
  picture->setPixmap(QPixmap(QStringLiteral(":/about/picture.png")));
  column->addWidget(picture, 0, Qt::AlignHCenter);
  auto* manual = new ManualButton;
  // Capturing this is sound because the button sits in a panel the box owns and so does not
  // outlive it.
  manual->OnClicked = [this] { ExportManual(); };
  column->addWidget(manual);
  auto* close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("closeButton"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  column->addWidget(close);
  return panel;
}

void AboutBox::ExportManual() {
  const QString proposed =
      QString::fromStdString(ProposedManualPath(QDir::homePath().toStdString()));
  const std::optional<QString> path = AskPath(this, proposed);
  // Cancelling ends here, before anything is read or written.
  if (!path) return;
  // Must stay alive through the WriteManual call, which gets a view of these bytes and no copy.
  const QByteArray manual = EmbeddedManual();
  const ExportOutcome outcome = WriteManual(QFile::encodeName(*path).toStdString(),
                                            {manual.constData(), size_t(manual.size())});
  const std::string message = ExportMessage(outcome);
  // Success gives an empty message, so a written manual is not announced.
  if (!message.empty()) ShowMessage(this, QString::fromStdString(message));
}

}  // namespace vekta
