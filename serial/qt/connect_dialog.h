// TForm3, the connect dialog: chooses the device, rate and framing that CONNECT then opens. It
// edits the caller's DialogPort and is created anew for every CONNECT, so the ports are
// discovered each time it opens.
#pragma once

#include <QDialog>
#include <functional>

#include "serial/port_discovery.h"
#include "serial/port_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace vekta {

class TForm3 final : public QDialog {
  Q_OBJECT

 public:
  TForm3(PortSettings& dialogPort, DiscoveryRoots roots = {}, QWidget* parent = nullptr);

  // Whether Ctrl is down at the moment OK is clicked (it asks for the re-plug wait).
  std::function<bool()> CtrlHeld;

  QMenu* PopupMenu1() const { return popupMenu1_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildFramingMenu();
  void FormCreate();
  void ComboBox1DropDown();
  void CheckBox1Change(bool checked);
  bool ComboBoxANYKeyDown(QObject* combo, int key);
  void MenuItemClick(int field, char value);
  void Button2Click();
  void RunReplugWait();
  void FillPorts();
  void ShowFraming();

  PortSettings& dialogPort_;
  DiscoveryRoots roots_;
  QComboBox* comboBox1_ = nullptr;
  QComboBox* comboBox2_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QLabel* label3_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
};

}  // namespace vekta
