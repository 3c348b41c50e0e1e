// The About box: the program's name, release and build, the tools it was built with, its
// picture, and the button that writes the user manual it carries out to a file.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "app/about_texts.h"

namespace vekta {

// The manual as the program carries it, a PDF document.
QByteArray EmbeddedManual();

// Asks where to write the manual, offering a path; nothing when cancelled.
std::optional<QString> AskManualPath(QWidget* parent, const QString& proposed);
void ShowExportMessage(QWidget* parent, const QString& text);

class AboutBox final : public QDialog {
 public:
  explicit AboutBox(const AboutTexts& texts, QWidget* parent = nullptr);

  // Replaceable so that tests answer the question and read the message.
  std::function<std::optional<QString>(QWidget*, const QString&)> AskPath = AskManualPath;
  std::function<void(QWidget*, const QString&)> ShowMessage = ShowExportMessage;

  // Asks for a path and writes the manual there; the box stays open whatever happens.
  void ExportManual();

 private:
  QWidget* BuildTexts(const AboutTexts& texts);
  QWidget* BuildPictureAndButtons();
};

}  // namespace vekta
