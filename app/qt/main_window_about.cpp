// The "about" command: the About box, shown modally with the build's texts.
#include "app/qt/about_box.h"
#include "app/qt/main_window.h"

namespace vekta {

void MainWindow::OnAboutCommand() {
  AboutBox box(AboutTextsOf(ThisBuild(), ThisBuildTools()), this);
  const ModalDialogScope modal(terminal_->Window);
  RunAboutBox(box);
}

}  // namespace vekta
