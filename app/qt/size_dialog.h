// The screen size dialog: columns and rows within their ranges, a reset to the defaults, and
// OK's check that the text area fits the monitor. It edits a copy of the record; the caller
// takes Choice() after OK.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/geometry_choice.h"

class QSpinBox;

namespace vekta {

class ScreenSizeDialog final : public QDialog {
  Q_OBJECT

 public:
  // OK found the columns and rows as they were: nothing to apply, nothing to reset.
  static constexpr int kUnchanged = 2;

  explicit ScreenSizeDialog(const SizeChoice& choice, QWidget* parent = nullptr);

  const SizeChoice& Choice() const { return choice_; }
  // Shows why OK keeps the dialog open; replaceable so that tests read the text.
  std::function<void(const std::string&)> ShowRefusal;

  void OnReset();
  void OnOk();

 private:
  QSpinBox* AddCountBox(const char* caption, const char* name, int min, int max, int value);

  SizeChoice choice_;
  QSpinBox* colsBox_ = nullptr;
  QSpinBox* rowsBox_ = nullptr;
};

}  // namespace vekta
