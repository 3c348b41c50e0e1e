/*
 * Lets the user pick columns and rows in two spin boxes and checks them on OK. The constructor
 * fills the grid from a copy of the caller's SizeChoice, and Reset only puts the defaults into the
 * boxes. OnOk asks JudgeSize: a size too large shows the refusal and leaves the dialog open,
 * otherwise the values go into choice_ and the dialog ends. Cancel leaves choice_ untouched.
 */
#include "app/qt/size_dialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include "app/qt/dialog_message.h"
#include "app/size_dialog_rules.h"

namespace vekta {
namespace {

constexpr int kMargin = 16;
constexpr int kCountPixels = 32;

QPushButton* AddButton(QGridLayout* grid, int column, const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default otherwise, and Enter in a spin box could press one.
  button->setAutoDefault(false);
  // The button has no parent until addWidget gives it to the grid's dialog, which then owns it.
  grid->addWidget(button, 2, column);
  return button;
}

}  // namespace

ScreenSizeDialog::ScreenSizeDialog(const SizeChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice) {
  setObjectName(QStringLiteral("ScreenSizeDialog"));
  setWindowTitle(QStringLiteral("Select Screen Size"));
  ShowRefusal = [this](const std::string& text) { ShowDialogMessage(this, text); };
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(new QLabel(QStringLiteral("columns")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("rows")), 0, 2);
  colsBox_ = AddCountBox("columns", "columnsBox", choice.MinCols, choice.MaxCols, choice.Cols);
  rowsBox_ = AddCountBox("rows", "rowsBox", choice.MinRows, choice.MaxRows, choice.Rows);
  grid->addWidget(colsBox_, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("x")), 1, 1, Qt::AlignCenter);
  grid->addWidget(rowsBox_, 1, 2);
  connect(AddButton(grid, 0, "Reset", "resetButton"), &QPushButton::clicked, this,
          &ScreenSizeDialog::OnReset);
  connect(AddButton(grid, 1, "Cancel", "cancelButton"), &QPushButton::clicked, this,
          &QDialog::reject);
  connect(AddButton(grid, 2, "OK", "okButton"), &QPushButton::clicked, this,
          &ScreenSizeDialog::OnOk);
  // The size must be settled before the move, since rect().center() is taken from it.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

QSpinBox* ScreenSizeDialog::AddCountBox(const char* caption, const char* name, int min, int max,
                                        int value) {
  auto* box = new QSpinBox(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(QString::fromLatin1(caption));
  QFont large(QStringLiteral("Sans"));
  large.setPixelSize(kCountPixels);
  box->setFont(large);
  // The range comes before the value: a new QSpinBox stops at 99, so 132 set first would be cut to
  // 99.
  box->setRange(min, max);
  box->setValue(value);  // clamped into the range
  return box;
}

void ScreenSizeDialog::OnReset() {
  colsBox_->setValue(choice_.DefaultCols);
  rowsBox_->setValue(choice_.DefaultRows);
}

void ScreenSizeDialog::OnOk() {
  const int cols = colsBox_->value(), rows = rowsBox_->value();
  const SizeVerdict verdict = JudgeSize(choice_, cols, rows);
  if (verdict == SizeVerdict::TooLarge) return ShowRefusal(kTooLargeForMonitor);
  choice_.Cols = cols;
  choice_.Rows = rows;
  // QDialog uses 0 for Rejected and 1 for Accepted, so kUnchanged, 2, gives exec() a third answer.
  done(verdict == SizeVerdict::Changed ? Accepted : kUnchanged);
}

}  // namespace vekta
