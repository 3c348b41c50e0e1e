// The open dialog for a program file to send to the board, shared by the paste and the XMODEM
// load, which differ only in the title.
#pragma once

#include <QFileDialog>
#include <QString>

namespace vekta {

// An existing file, read-only, BASIC files offered first; the folder of the program itself to
// begin with.
void ConfigureProgramFileDialog(QFileDialog& dialog, const QString& title);

// The file the user chose, or an empty string when the dialog was cancelled.
QString OpenProgramFile(QWidget* parent, const QString& title);

}  // namespace vekta
