// The file dialogs for program files: the open dialog shared by the paste and the XMODEM load,
// which differ only in the title, and the XMODEM save's dialog with the same filters.
#pragma once

#include <QFileDialog>
#include <QString>
#include <functional>

namespace vekta {

// BASIC files offered first; the folder of the program itself to begin with. To open: an
// existing file, read-only. To save: any name, ".bas" added when none is typed, overwriting
// asked first.
void ConfigureProgramFileDialog(QFileDialog& dialog, const QString& title,
                                QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen);

// The file the user chose in the dialog, or an empty string when it was cancelled.
QString ChooseProgramFile(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode);

// How the window asks for a program file: ChooseProgramFile, or in tests a stand-in that answers
// without a dialog's event loop.
using ProgramFileQuestion =
    std::function<QString(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode)>;

}  // namespace vekta
