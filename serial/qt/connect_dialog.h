// The connect dialog: chooses the device, rate and framing that CONNECT then opens. It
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

class ConnectDialog final : public QDialog {
  Q_OBJECT

 public:
  ConnectDialog(PortSettings& dialogPort, DiscoveryRoots roots = {}, QWidget* parent = nullptr);

  // Whether Ctrl is down at the moment OK is clicked (it asks for the re-plug wait).
  std::function<bool()> CtrlHeld;

  QMenu* FramingMenu() const { return framingMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildFramingMenu();
  void FillControls();
  void RefreshPorts();
  void OnTypePathToggled(bool checked);
  bool OnComboKey(QObject* combo, int key);
  void SetFramingField(int field, char value);
  void OnOk();
  void RunReplugWait();
  void FillPorts();
  void ShowFraming();

  PortSettings& dialogPort_;
  DiscoveryRoots roots_;
  QComboBox* portBox_ = nullptr;
  QComboBox* rateBox_ = nullptr;
  QCheckBox* typePathBox_ = nullptr;
  QLabel* framingLabel_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QMenu* framingMenu_ = nullptr;
};

}  // namespace vekta
