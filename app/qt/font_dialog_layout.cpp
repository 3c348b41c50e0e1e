// The font dialog's controls and where they sit.
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/qt/font_dialog.h"
#include "app/settings_range.h"

namespace vekta {
namespace {

constexpr int kMargin = 16;

// Returns the control with its own type, so it can be named within the expression that creates it.
template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QLabel* Caption(const char* text) {
  return new QLabel(QString::fromLatin1(text));
}

QPushButton* Button(const char* caption, const char* name) {
  auto* button = Named(new QPushButton(QString::fromLatin1(caption)), name);
  // Push buttons in a QDialog are auto-default, so Enter pressed in a spin box could otherwise
  // click one of them.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Creates the controls, sets their starting state and only then connects them. Refresh touches
// nearly all of them, so a signal arriving halfway through would meet null pointers.
void FontDialog::BuildControls() {
  setObjectName(QStringLiteral("FontDialog"));
  setWindowTitle(QStringLiteral("Select Screen Font"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  // Holds the dialog at its size hint: it grows by itself when Refresh shows the preview, and the
  // user cannot resize it.
  column->setSizeConstraint(QLayout::SetFixedSize);
  fontList_ = Named(new QListWidget, "fontList");
  column->addWidget(fontList_);
  auto* listRow = new QHBoxLayout;
  fontLabel_ = Named(Caption("  0 fonts  "), "fontLabel");
  showAllBox_ = Named(new QCheckBox(QStringLiteral("show all fonts")), "showAllFonts");
  listRow->addWidget(fontLabel_, 1);
  listRow->addWidget(showAllBox_);
  column->addLayout(listRow);
  column->addWidget(BuildTuning());
  auto* cellRow = new QHBoxLayout;
  cellLabel_ = Named(Caption("  Select font from the above list . . .  "), "cellLabel");
  widthLimit_ = Named(Caption(""), "widthLimit");
  heightLimit_ = Named(Caption(""), "heightLimit");
  for (QLabel* label : {cellLabel_, widthLimit_, heightLimit_}) {
    // A label does not fill its background by default, so the colours set by Tint would not show.
    label->setAutoFillBackground(true);
    cellRow->addWidget(label);
  }
  widthLimit_->hide();
  heightLimit_->hide();
  column->addLayout(cellRow);
  column->addWidget(BuildPreview(), 0, Qt::AlignHCenter);
  auto* buttons = new QHBoxLayout;
  QPushButton* cancel = Button("Cancel", "cancelButton");
  QPushButton* ok = Button("OK", "okButton");
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, &FontDialog::OnOk);
  // A list taking the focus selects its first entry, and no font is to be selected until the
  // current one is found.
  ok->setFocus();
  // The search finds the labels because the layouts have already made them descendants of the
  // dialog. The minimum gives a label with empty text the height of one line too.
  for (QLabel* label : findChildren<QLabel*>()) {
    label->setMinimumHeight(QFontMetrics(label->font()).height());
  }
  // Refresh enables these controls once a font is selected, and FinishListing enables the "show
  // all fonts" box once the first listing is done.
  SetTuningEnabled(false);
  showAllBox_->setEnabled(false);
  ConnectControls();
  // The size must be settled before centring. On a 1920 x 1080 area at the origin, a 400 x 300
  // dialog moves to 959 - 199 = 760 and 539 - 149 = 390.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

// The returned widget has no parent yet; adding it to the column gives it to the dialog.
QWidget* FontDialog::BuildTuning() {
  auto* tuning = new QWidget;
  auto* grid = new QGridLayout(tuning);
  grid->setContentsMargins(0, 0, 0, 0);
  sizeBox_ = Named(new QSpinBox, "fontSize");
  // The range comes before the value, because a spin box clamps a value to the range it has at
  // that moment.
  sizeBox_->setRange(1, SettingsRange::kMaxFontSize);
  sizeBox_->setValue(kDefaultFontSize.Value);
  sizeBox_->setAutoFillBackground(true);
  unitButton_ = Button("points", "unitButton");
  slashedZeroBox_ = Named(new QCheckBox(QStringLiteral("/ zero  ")), "slashedZero");
  grid->addWidget(Caption("size :"), 0, 0);
  grid->addWidget(sizeBox_, 0, 1);
  grid->addWidget(unitButton_, 0, 2);
  grid->addWidget(slashedZeroBox_, 0, 3);
  // The order must follow the Adjustment enum, which indexes the same array of boxes. Entry i
  // takes columns 2i and 2i + 1, so the X offset's box is in column 5 and the Y offset's in column
  // 7, each with its "auto" box below.
  const char* const captions[] = {"+/- W", "+/- H", "+/- Xo", "+/- Yo"};
  const char* const names[] = {"widthAdjust", "heightAdjust", "offsetXAdjust", "offsetYAdjust"};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(Caption(captions[i]), 1, 2 * i);
    grid->addWidget(adjustments_[i] = MakeAdjustment(names[i]), 1, 2 * i + 1);
  }
  centreXBox_ = Named(new QCheckBox(QStringLiteral("auto")), "centreX");
  centreYBox_ = Named(new QCheckBox(QStringLiteral("auto")), "centreY");
  grid->addWidget(centreXBox_, 2, 5);
  grid->addWidget(centreYBox_, 2, 7);
  underlineButton_ = Button("u.line", "underlineTest");
  boldButton_ = Button("bold", "boldTest");
  grid->addWidget(Caption("--------  test  --------"), 3, 0, 1, 3);
  grid->addWidget(underlineButton_, 3, 3);
  grid->addWidget(boldButton_, 3, 4);
  return tuning;
}

QSpinBox* FontDialog::MakeAdjustment(const char* name) {
  auto* box = Named(new QSpinBox, name);
  // A spin box starts with the range 0 to 99, which would turn negative adjustments into 0.
  box->setRange(-SettingsRange::kMaxAdjustment, SettingsRange::kMaxAdjustment);
  return box;
}

QWidget* FontDialog::BuildPreview() {
  previewPanel_ = Named(new QWidget, "previewPanel");
  // The image is a plain child without a layout, so the magnifier can enlarge and move it while
  // the panel clips it.
  previewImage_ = Named(new QLabel(previewPanel_), "previewImage");
  // A label has no click signal, so eventFilter catches the mouse press.
  previewImage_->installEventFilter(this);
  previewPanel_->hide();
  return previewPanel_;
}

void FontDialog::SetTuningEnabled(bool enabled) {
  // The list's type is spelled out because the controls have different classes and none could be
  // deduced.
  for (QWidget* control :
       std::initializer_list<QWidget*>{sizeBox_, unitButton_, slashedZeroBox_, centreXBox_,
                                       centreYBox_, underlineButton_, boldButton_}) {
    control->setEnabled(enabled);
  }
  for (QSpinBox* box : adjustments_) box->setEnabled(enabled);
}

void FontDialog::ConnectControls() {
  connect(fontList_, &QListWidget::currentItemChanged, this, &FontDialog::Refresh);
  connect(sizeBox_, &QSpinBox::valueChanged, this, &FontDialog::Refresh);
  for (QSpinBox* box : adjustments_)
    connect(box, &QSpinBox::valueChanged, this, &FontDialog::Refresh);
  for (QCheckBox* box : {slashedZeroBox_, centreXBox_, centreYBox_}) {
    connect(box, &QCheckBox::toggled, this, &FontDialog::Refresh);
  }
  connect(unitButton_, &QPushButton::clicked, this, &FontDialog::OnUnitClicked);
  connect(showAllBox_, &QCheckBox::toggled, this, &FontDialog::OnShowAllFonts);
  // The reference is to a member of the dialog, so the inner lambda may keep it after this
  // function returns. The button's own bold caption shows that its test style is on.
  const auto test = [this](QPushButton* button, bool& on) {
    connect(button, &QPushButton::clicked, this, [this, button, &on] {
      on = !on;
      QFont font = button->font();
      font.setBold(on);
      button->setFont(font);
      Refresh();
    });
  };
  test(underlineButton_, underline_);
  test(boldButton_, bold_);
  // Connecting starts neither timer: StartListing and OnShowAllFonts start the first,
  // ToggleMagnifier the second.
  connect(&listTimer_, &QTimer::timeout, this, &FontDialog::ListSlice);
  connect(&magnifierTimer_, &QTimer::timeout, this, &FontDialog::PanMagnifier);
}

}  // namespace vekta
