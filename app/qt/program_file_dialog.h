// The file dialogs for program files: the open dialog shared by the paste and the XMODEM load,
// which differ only in the title, and the XMODEM save's dialog with the same filters.
#pragma once

#include <QFileDialog>
#include <QString>

namespace vekta {

// BASIC files offered first; the folder of the program itself to begin with. To open: an
// existing file, read-only. To save: any name, ".bas" added when none is typed, overwriting
// asked first.
void ConfigureProgramFileDialog(QFileDialog& dialog, const QString& title,
                                QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen);

// The file the user chose, or an empty string when the dialog was cancelled.
QString OpenProgramFile(QWidget* parent, const QString& title);
QString SaveProgramFile(QWidget* parent, const QString& title);

}  // namespace vekta
