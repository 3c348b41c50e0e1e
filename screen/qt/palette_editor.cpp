/*
 * Lays out the palette dialog and keeps its labels and spin boxes in step with a working copy of
 * the palette. A click on a label moves the selection and loads that entry's components into the
 * controls; a change in a control goes the other way, into the selected entry and its label.
 * Resets change the copy first and then refresh both labels and controls. Save and Cancel just
 * close the dialog with a result, so the edited colours leave it through Colours().
 */
#include "screen/qt/palette_editor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

#include "screen/colour_choice.h"

namespace vekta {
namespace {

constexpr int kColumnEntries = 8;
constexpr int kSelectedPoints = 12;
constexpr int kPlainPoints = 10;
constexpr int kLabelWidth = 110;

QColor Rgb(PaletteColour colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void PaintEntryLabel(QLabel* label, PaletteColour colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Rgb(colour));
  palette.setColor(QPalette::WindowText, Rgb(ContrastingText(colour)));
  label->setPalette(palette);
}

PaletteColour AnyColour() {
  // The bound is exclusive, so the result runs from 0 to 0xFFFFFF, the whole 24-bit range.
  return QRandomGenerator::global()->bounded(0x1000000u);
}

}  // namespace

PaletteEditor::PaletteEditor(const PaletteTable& userPalette, QWidget* parent)
    : QDialog(parent), editing_(userPalette) {
  setWindowTitle(QStringLiteral("Palette Editor"));
  // Both hooks are public members, so the owner can replace the Ctrl test and the random source
  // after construction.
  CtrlHeld = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier); };
  RandomColour = AnyColour;
  // This creates the labels and spin boxes that the next three calls reach through stored
  // pointers, so it must come first.
  BuildControls();
  ShowColours();
  ShowSelectedInControls();
  HighlightSelected();
  // Taken after the highlighting, so that the selected label's larger bold font counts in the size
  // hint.
  setFixedSize(sizeHint());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // rect() starts at (0, 0), so its centre is the distance from the dialog's corner to its
    // middle; subtracting it centres the dialog.
    move(screen->availableGeometry().center() - rect().center());
  }
}

void PaletteEditor::BuildControls() {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("dimmed"), this), 0, 1, Qt::AlignHCenter);
  grid->addWidget(new QLabel(QStringLiteral("normal"), this), 0, 2, Qt::AlignHCenter);
  for (int entry = 0; entry < 16; ++entry) {
    // Row 0 holds the headings: entry 3 goes to row 4, column 1, and entry 11, its bright
    // counterpart, to row 4, column 2.
    const int row = 1 + entry % kColumnEntries;
    if (entry < kColumnEntries) {
      grid->addWidget(new QLabel(QString::number(entry), this), row, 0);
    }
    grid->addWidget(MakeEntryLabel(entry), row, 1 + entry / kColumnEntries);
  }

  auto* controls = new QHBoxLayout;
  const char* const captions[][2] = {
      {"Red:", "redControl"}, {"Green:", "greenControl"}, {"Blue:", "blueControl"}};
  for (int i = 0; i < 3; ++i) {
    auto* spin = new QSpinBox(this);
    spin->setRange(0, 255);
    spin->setObjectName(QString::fromLatin1(captions[i][1]));
    connect(spin, &QSpinBox::valueChanged, this, &PaletteEditor::OnColourControlChanged);
    controls->addWidget(new QLabel(QString::fromLatin1(captions[i][0]), this));
    controls->addWidget(spin);
    colourControls_[i] = spin;
  }

  auto* buttons = new QHBoxLayout;
  const auto addButton = [&](const char* caption, const char* name, auto handler) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons inside a QDialog are auto-default, so without this Enter in a spin box would click
    // one of them.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button);
  };
  addButton("Reset ONE", "resetOneButton", &PaletteEditor::OnResetOne);
  addButton("Reset ALL", "resetAllButton", &PaletteEditor::OnResetAll);
  addButton("Cancel", "cancelButton", &QDialog::reject);
  addButton("Save", "saveButton", &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(controls);
  layout->addLayout(buttons);
}

QLabel* PaletteEditor::MakeEntryLabel(int entry) {
  auto* label = new QLabel(QString::fromLatin1(PaletteCaptions[entry]), this);
  label->setObjectName(QStringLiteral("paletteEntry%1").arg(entry));
  // Without this Qt would not fill the label with the Window colour that PaintEntryLabel sets.
  label->setAutoFillBackground(true);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(kLabelWidth);
  // QLabel has no clicked signal, so presses are caught in eventFilter.
  label->installEventFilter(this);
  entryLabels_[entry] = label;
  return label;
}

bool PaletteEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int entry = 0; entry < 16; ++entry) {
      if (watched == entryLabels_[entry]) {
        OnPaletteEntryClicked(entry);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PaletteEditor::OnPaletteEntryClicked(int entry) {
  editing_.Select(entry);
  HighlightSelected();
  ShowSelectedInControls();
}

void PaletteEditor::OnColourControlChanged() {
  editing_.SetSelectedColour(ColourOf(colourControls_[0]->value(), colourControls_[1]->value(),
                                      colourControls_[2]->value()));
  PaintEntryLabel(entryLabels_[editing_.Selected()], editing_.Colours()[editing_.Selected()]);
}

PaletteEditing::ColourSource PaletteEditor::ResetSource() const {
  // Ctrl is read once per reset, so Reset ALL takes every entry from the same kind of source. The
  // lambda holds its own copy of RandomColour and ignores the entry number.
  if (CtrlHeld()) return [random = RandomColour](int) { return random(); };
  return BuiltInColour;
}

void PaletteEditor::OnResetOne() {
  editing_.ResetOne(ResetSource());
  ShowColours();
  ShowSelectedInControls();
}

void PaletteEditor::OnResetAll() {
  editing_.ResetAll(ResetSource());
  ShowColours();
  ShowSelectedInControls();
}

void PaletteEditor::ShowColours() {
  for (int entry = 0; entry < 16; ++entry) {
    PaintEntryLabel(entryLabels_[entry], editing_.Colours()[entry]);
  }
}

// Loading the controls must not write back: each would store a colour made of one new and two
// old components.
void PaletteEditor::ShowSelectedInControls() {
  const PaletteColour colour = editing_.Colours()[editing_.Selected()];
  const int components[] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker quiet(colourControls_[i]);
    colourControls_[i]->setValue(components[i]);
  }
}

void PaletteEditor::HighlightSelected() {
  // All sixteen are restyled, so the label selected before goes back to plain.
  for (int entry = 0; entry < 16; ++entry) {
    QFont font = entryLabels_[entry]->font();
    const bool selected = entry == editing_.Selected();
    font.setBold(selected);
    font.setPointSize(selected ? kSelectedPoints : kPlainPoints);
    entryLabels_[entry]->setFont(font);
  }
}

}  // namespace vekta
