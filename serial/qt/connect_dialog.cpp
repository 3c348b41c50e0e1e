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

TForm3::TForm3(PortSettings& dialogPort, DiscoveryRoots roots, QWidget* parent)
    : QDialog(parent), dialogPort_(dialogPort), roots_(std::move(roots)) {
  CtrlHeld = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
  BuildControls();
  BuildFramingMenu();
  FormCreate();
}

void TForm3::BuildControls() {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Connect . . ."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setAutoFillBackground(true);  // the toolkit's dialog colour

  auto* portBox = new DropDownComboBox(panel);
  portBox->BeforeDropDown = [this] { ComboBox1DropDown(); };
  portBox->setEditable(true);
  portBox->setInsertPolicy(QComboBox::NoInsert);
  comboBox1_ = portBox;
  comboBox1_->setFixedWidth(192);
  comboBox1_->lineEdit()->setReadOnly(true);
  comboBox2_ = new QComboBox(panel);
  comboBox2_->setFixedWidth(120);
  for (QWidget* w :
       {static_cast<QWidget*>(comboBox1_), static_cast<QWidget*>(comboBox1_->lineEdit()),
        static_cast<QWidget*>(comboBox2_)}) {
    w->setContextMenuPolicy(Qt::NoContextMenu);  // no edit menu on the combo boxes
    w->installEventFilter(this);
  }
  checkBox1_ = new QCheckBox(QStringLiteral("edit"), panel);
  checkBox1_->setFocusPolicy(Qt::ClickFocus);
  connect(checkBox1_, &QCheckBox::toggled, this, &TForm3::CheckBox1Change);
  label3_ = new QLabel(panel);
  label3_->setAlignment(Qt::AlignCenter);
  label3_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(label3_, &QLabel::customContextMenuRequested, this,
          [this](const QPoint& at) { popupMenu1_->popup(label3_->mapToGlobal(at)); });
  button1_ = new QPushButton(QStringLiteral("Cancel"), panel);
  button2_ = new QPushButton(QStringLiteral("OK"), panel);
  connect(button1_, &QPushButton::clicked, this, &QDialog::reject);
  connect(button2_, &QPushButton::clicked, this, &TForm3::Button2Click);

  const std::pair<QWidget*, const char*> names[] = {
      {comboBox1_, "ComboBox1"}, {comboBox2_, "ComboBox2"}, {checkBox1_, "CheckBox1"},
      {label3_, "Label3"},       {button1_, "Button1"},     {button2_, "Button2"}};
  for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

  auto* grid = new QGridLayout(panel);
  grid->addWidget(new QLabel(QStringLiteral("Serial port:"), panel), 0, 0);
  grid->addWidget(comboBox1_, 1, 0);
  grid->addWidget(checkBox1_, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("Baud rate:"), panel), 0, 1);
  grid->addWidget(comboBox2_, 1, 1);
  grid->addWidget(label3_, 2, 1);
  grid->addWidget(button1_, 3, 0);
  grid->addWidget(button2_, 3, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm3::BuildFramingMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  auto addEntries = [this](const QString& title, int field,
                           std::initializer_list<std::pair<const char*, char>> entries) {
    QMenu* sub = popupMenu1_->addMenu(title);
    for (const auto& [caption, value] : entries) {
      QAction* action = sub->addAction(QString::fromLatin1(caption));
      connect(action, &QAction::triggered, this,
              [this, field, value = value] { MenuItemClick(field, value); });
    }
    return sub;
  };
  QMenu* dataBits =
      addEntries(QStringLiteral("Data Bits"), 1, {{"5", '5'}, {"6", '6'}, {"7", '7'}, {"8", '8'}});
  addEntries(QStringLiteral("Parity"), 3, {{"none", 'N'}, {"odd", 'O'}, {"even", 'E'}});
  addEntries(QStringLiteral("Stop Bits"), 5, {{"1", '1'}, {"2", '2'}});
  connect(popupMenu1_->addAction(QStringLiteral("Reset")), &QAction::triggered, this, [this] {
    dialogPort_.Framing = "8-N-1";
    ShowFraming();
  });
  // Boards of this kind speak seven or eight data bits only.
  dataBits->actions().at(0)->setVisible(false);
  dataBits->actions().at(1)->setVisible(false);
}

void TForm3::FormCreate() {
  FillPorts();
  for (const int rate : kBaudRates) comboBox2_->addItem(QString::number(rate));
  const int portIndex = comboBox1_->findText(QString::fromStdString(dialogPort_.Path));
  if (portIndex >= 0) {
    comboBox1_->setCurrentIndex(portIndex);
  } else {
    dialogPort_.Framing = "8-N-1";
  }
  const int rateIndex = comboBox2_->findText(QString::number(dialogPort_.Rate));
  comboBox2_->setCurrentIndex(
      rateIndex >= 0 ? rateIndex : comboBox2_->findText(QString::number(kFallbackRate)));
  ShowFraming();
}

void TForm3::FillPorts() {
  comboBox1_->clear();
  for (const std::string& port : DiscoverPorts(roots_))
    comboBox1_->addItem(QString::fromStdString(port));
  comboBox1_->setCurrentIndex(0);
}

// Ports plugged in while the dialog is open show up; the chosen one stays chosen.
void TForm3::ComboBox1DropDown() {
  const QString chosen = comboBox1_->currentText();
  FillPorts();
  const int index = comboBox1_->findText(chosen);
  if (index >= 0) comboBox1_->setCurrentIndex(index);
}

void TForm3::CheckBox1Change(bool checked) {
  comboBox1_->lineEdit()->setReadOnly(!checked);  // nor pasted into with the mouse
  if (!checked) return ComboBox1DropDown();
  if (comboBox1_->currentText() == QLatin1String(kNoPortsMarker))
    comboBox1_->setEditText(QString());
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const bool portBox = watched == comboBox1_ || watched == comboBox1_->lineEdit();
  return ComboBoxANYKeyDown(portBox ? comboBox1_ : comboBox2_,
                            static_cast<QKeyEvent*>(event)->key());
}

// True when the key goes no further.
bool TForm3::ComboBoxANYKeyDown(QObject* combo, int key) {
  const bool typingAllowed = combo == comboBox1_ && checkBox1_->isChecked();
  switch (ComboBoxKeyAction(ToComboKey(key), typingAllowed)) {
    case ComboKeyAction::kAccept:
      Button2Click();
      return true;
    case ComboKeyAction::kSwallow:
      return true;
    case ComboKeyAction::kPassOn:
      return false;
  }
  return false;
}

void TForm3::MenuItemClick(int field, char value) {
  dialogPort_.Framing = WithFramingField(dialogPort_.Framing, field, value);
  ShowFraming();
}

void TForm3::ShowFraming() {
  label3_->setText(QString::fromStdString(dialogPort_.Framing));
}

void TForm3::Button2Click() {
  if (comboBox1_->currentText() == QLatin1String(kNoPortsMarker)) return reject();
  dialogPort_.Path = CleanPortPath(comboBox1_->currentText().toStdString());
  dialogPort_.Rate = RateFromText(comboBox2_->currentText().toStdString());
  if (CtrlHeld()) RunReplugWait();
  accept();
}

// A board that re-enumerates its USB port after a reset: wait for the device to go and return.
void TForm3::RunReplugWait() {
  button1_->setEnabled(false);
  button2_->setEnabled(false);
  ReplugWaitHooks hooks;
  hooks.PathExists = DevicePresent;
  hooks.ShowCountdown = [this](ReplugPhase phase, const std::string& text) {
    SetTextColour(label3_, phase == ReplugPhase::kWaitingToGo ? kWaitingToGo : kWaitingToReturn);
    label3_->setText(QString::fromStdString(text));
  };
  hooks.Pump = [] { QCoreApplication::processEvents(); };
  hooks.Sleep = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  ReplugWait(dialogPort_.Path, SteadyClockMs, hooks);
}

}  // namespace vekta
