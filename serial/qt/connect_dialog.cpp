/*
 * Lets the user pick port, rate and framing and writes the choice into the caller's settings,
 * which must outlive the dialog. The constructor creates the controls and the menu before it fills
 * them from those settings. Menu choices change the framing at once, while path and rate are
 * written when OnOk runs, from the button or from a key that ComboBoxKeyAction accepts. With Ctrl
 * held, OnOk also runs the re-plug wait before it accepts.
 */
#include "serial/qt/connect_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "base/clock.h"
#include "serial/connect_dialog_model.h"
#include "serial/link_error_timer.h"

namespace vekta {
namespace {

const QColor kWaitingToGo(0x80, 0x00, 0x00);
const QColor kWaitingToReturn(0x00, 0x80, 0x00);

// A combo box that says when its list is about to open.
class DropDownComboBox final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> BeforeDropDown;

  // The hook has to run before the base class opens the list, so that the popup shows the entries
  // it has just refilled. An empty hook is skipped, as calling it would throw.
  void showPopup() override {
    if (BeforeDropDown) BeforeDropDown();
    QComboBox::showPopup();
  }
};

ComboKey ToComboKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ComboKey::kEnter;
    case Qt::Key_Tab:
      return ComboKey::kTab;
    case Qt::Key_Up:
      return ComboKey::kUp;
    case Qt::Key_Down:
      return ComboKey::kDown;
    default:
      return ComboKey::kOther;
  }
}

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

ConnectDialog::ConnectDialog(PortSettings& dialogPort, DiscoveryRoots roots, QWidget* parent)
    : QDialog(parent), dialogPort_(dialogPort), roots_(std::move(roots)) {
  // queryKeyboardModifiers asks the window system for the present state instead of the one kept
  // from the last input event.
  CtrlHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
  BuildControls();
  BuildFramingMenu();
  FillControls();
}

void ConnectDialog::BuildControls() {
  setObjectName(QStringLiteral("connectDialog"));
  setWindowTitle(QStringLiteral("Connect . . ."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("dialogPanel"));
  panel->setAutoFillBackground(true);  // the toolkit's dialog colour

  auto* portBox = new DropDownComboBox(panel);
  portBox->BeforeDropDown = [this] { RefreshPorts(); };
  // Being editable gives the box its line edit, which is fetched below and would be null
  // otherwise. NoInsert keeps a typed path out of the list when Enter is pressed.
  portBox->setEditable(true);
  portBox->setInsertPolicy(QComboBox::NoInsert);
  portBox_ = portBox;
  portBox_->setFixedWidth(192);
  portBox_->lineEdit()->setReadOnly(true);
  rateBox_ = new QComboBox(panel);
  rateBox_->setFixedWidth(120);
  // Both the port box and its line edit are watched, and eventFilter treats them as one control,
  // so a key press sent to either reaches OnComboKey.
  for (QWidget* w : {static_cast<QWidget*>(portBox_), static_cast<QWidget*>(portBox_->lineEdit()),
                     static_cast<QWidget*>(rateBox_)}) {
    w->setContextMenuPolicy(Qt::NoContextMenu);  // no edit menu on the combo boxes
    w->installEventFilter(this);
  }
  typePathBox_ = new QCheckBox(QStringLiteral("edit"), panel);
  typePathBox_->setFocusPolicy(Qt::ClickFocus);
  connect(typePathBox_, &QCheckBox::toggled, this, &ConnectDialog::OnTypePathToggled);
  framingLabel_ = new QLabel(panel);
  framingLabel_->setAlignment(Qt::AlignCenter);
  framingLabel_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(framingLabel_, &QLabel::customContextMenuRequested, this,
          [this](const QPoint& at) { framingMenu_->popup(framingLabel_->mapToGlobal(at)); });
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), panel);
  okButton_ = new QPushButton(QStringLiteral("OK"), panel);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(okButton_, &QPushButton::clicked, this, &ConnectDialog::OnOk);

  const std::pair<QWidget*, const char*> names[] = {
      {portBox_, "portBox"},           {rateBox_, "rateBox"},
      {typePathBox_, "typePathBox"},   {framingLabel_, "framingLabel"},
      {cancelButton_, "cancelButton"}, {okButton_, "okButton"}};
  for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

  auto* grid = new QGridLayout(panel);
  grid->addWidget(new QLabel(QStringLiteral("Serial port:"), panel), 0, 0);
  grid->addWidget(portBox_, 1, 0);
  grid->addWidget(typePathBox_, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("Baud rate:"), panel), 0, 1);
  grid->addWidget(rateBox_, 1, 1);
  grid->addWidget(framingLabel_, 2, 1);
  grid->addWidget(cancelButton_, 3, 0);
  grid->addWidget(okButton_, 3, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void ConnectDialog::BuildFramingMenu() {
  framingMenu_ = new QMenu(this);
  framingMenu_->setObjectName(QStringLiteral("framingMenu"));
  // field is the 1-based character position in the framing text: in "8-N-1" the data bits are
  // character 1, the parity letter is 3 and the stop bits are 5.
  auto addEntries = [this](const QString& title, int field,
                           std::initializer_list<std::pair<const char*, char>> entries) {
    QMenu* sub = framingMenu_->addMenu(title);
    for (const auto& [caption, value] : entries) {
      QAction* action = sub->addAction(QString::fromLatin1(caption));
      connect(action, &QAction::triggered, this,
              [this, field, value = value] { SetFramingField(field, value); });
    }
    return sub;
  };
  // Entries 0 and 1 are hidden below by position, so 5 and 6 must stay first in this list.
  QMenu* dataBits =
      addEntries(QStringLiteral("Data Bits"), 1, {{"5", '5'}, {"6", '6'}, {"7", '7'}, {"8", '8'}});
  addEntries(QStringLiteral("Parity"), 3, {{"none", 'N'}, {"odd", 'O'}, {"even", 'E'}});
  addEntries(QStringLiteral("Stop Bits"), 5, {{"1", '1'}, {"2", '2'}});
  connect(framingMenu_->addAction(QStringLiteral("Reset")), &QAction::triggered, this, [this] {
    dialogPort_.Framing = "8-N-1";
    ShowFraming();
  });
  // Boards of this kind speak seven or eight data bits only.
  dataBits->actions().at(0)->setVisible(false);
  dataBits->actions().at(1)->setVisible(false);
}

void ConnectDialog::FillControls() {
  FillPorts();
  for (const int rate : kBaudRates) rateBox_->addItem(QString::number(rate));
  const int portIndex = portBox_->findText(QString::fromStdString(dialogPort_.Path));
  if (portIndex >= 0) {
    portBox_->setCurrentIndex(portIndex);
  } else {
    // A stored path that is not in the list leaves the box on its first entry, and the framing
    // goes back to the default with it.
    dialogPort_.Framing = "8-N-1";
  }
  // A rate of 0, as in fresh settings, matches no entry and selects 38400.
  const int rateIndex = rateBox_->findText(QString::number(dialogPort_.Rate));
  rateBox_->setCurrentIndex(rateIndex >= 0 ? rateIndex
                                           : rateBox_->findText(QString::number(kFallbackRate)));
  ShowFraming();
}

void ConnectDialog::FillPorts() {
  portBox_->clear();
  for (const std::string& port : DiscoverPorts(roots_))
    portBox_->addItem(QString::fromStdString(port));
  portBox_->setCurrentIndex(0);
}

// Ports plugged in while the dialog is open show up; the chosen one stays chosen.
void ConnectDialog::RefreshPorts() {
  // Read before FillPorts, which clears the box. With ttyUSB1 chosen as the sole port and ttyUSB0
  // newly plugged in, its index moves from 0 to 1, hence the search by text. A text missing from
  // the new list gives way to the first entry.
  const QString chosen = portBox_->currentText();
  FillPorts();
  const int index = portBox_->findText(chosen);
  if (index >= 0) portBox_->setCurrentIndex(index);
}

void ConnectDialog::OnTypePathToggled(bool checked) {
  portBox_->lineEdit()->setReadOnly(!checked);  // nor pasted into with the mouse
  // Leaving edit mode rebuilds the list, so a typed path stays only if it is one of the discovered
  // ports.
  if (!checked) return RefreshPorts();
  if (portBox_->currentText() == QLatin1String(kNoPortsMarker)) portBox_->setEditText(QString());
}

bool ConnectDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  // BuildControls installs this filter on three widgets, so a key press that is not for the port
  // box or its line edit belongs to the rate box.
  const bool portBox = watched == portBox_ || watched == portBox_->lineEdit();
  return OnComboKey(portBox ? portBox_ : rateBox_, static_cast<QKeyEvent*>(event)->key());
}

// True when the key goes no further.
bool ConnectDialog::OnComboKey(QObject* combo, int key) {
  const bool typingAllowed = combo == portBox_ && typePathBox_->isChecked();
  switch (ComboBoxKeyAction(ToComboKey(key), typingAllowed)) {
    case ComboKeyAction::kAccept:
      OnOk();
      return true;
    case ComboKeyAction::kSwallow:
      return true;
    case ComboKeyAction::kPassOn:
      return false;
  }
  return false;
}

void ConnectDialog::SetFramingField(int field, char value) {
  dialogPort_.Framing = WithFramingField(dialogPort_.Framing, field, value);
  ShowFraming();
}

void ConnectDialog::ShowFraming() {
  framingLabel_->setText(QString::fromStdString(dialogPort_.Framing));
}

void ConnectDialog::OnOk() {
  // With nothing to open, OK acts like Cancel and leaves path and rate as they were.
  if (portBox_->currentText() == QLatin1String(kNoPortsMarker)) return reject();
  dialogPort_.Path = CleanPortPath(portBox_->currentText().toStdString());
  dialogPort_.Rate = RateFromText(rateBox_->currentText().toStdString());
  // The path has to be stored by now, because RunReplugWait takes it from dialogPort_. The wait
  // ends before accept(), so the caller goes on only after it.
  if (CtrlHeld()) RunReplugWait();
  accept();
}

// A board that re-enumerates its USB port after a reset: wait for the device to go and return.
void ConnectDialog::RunReplugWait() {
  // The wait keeps processing events, so a click on either button would otherwise reach its
  // handler in the middle of it. They stay disabled, as OnOk accepts the dialog right after.
  cancelButton_->setEnabled(false);
  okButton_->setEnabled(false);
  ReplugWaitHooks hooks;
  hooks.PathExists = DevicePresent;
  hooks.ShowCountdown = [this](ReplugPhase phase, const std::string& text) {
    SetTextColour(framingLabel_,
                  phase == ReplugPhase::kWaitingToGo ? kWaitingToGo : kWaitingToReturn);
    framingLabel_->setText(QString::fromStdString(text));
  };
  // ReplugWait is called on the window's own thread, so a new countdown text is painted only when
  // events are processed here.
  hooks.Pump = [] { QCoreApplication::processEvents(); };
  hooks.Sleep = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  ReplugWait(dialogPort_.Path, SteadyClockMs, hooks);
}

}  // namespace vekta
