/*
 * Runs a help window in which a radio button picks the notebook page. Topics() is the one table
 * behind this: the constructor wires each button in it, and RadioButton1Click looks the page up
 * there. Arrow keys are caught by an event filter and moved on by StepFromTopic, which checks the
 * button it lands on; that fires toggled, and so the page changes by the same path as a mouse
 * click. A numeric field on its own path updates the converted length whenever it changes.
 */
#include "Hlplabel.h"

#include "ui_Hlplabel.h"

#include "controls/TOvcController.h"
#include "forms/Guard.h"
#include "runtime/Formatting.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// The example list's column of names; the marker column before it keeps the default width.
constexpr int kExampleNameWidth = 196;

// The example list pictures the main window's list: its first row and column are fixed cells,
// drawn in the button colour and never selected; no cell can be edited.
void MakeFixedCells(QTableWidget* grid) {
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            auto* cell = new QTableWidgetItem;
            const bool fixed = row == 0 || column == 0;
            // Leaving out ItemIsEditable in both cases is what makes the grid read-only.
            cell->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (fixed)
                cell->setBackground(grid->palette().button());
            grid->setItem(row, column, cell);
        }
    }
}

// Only the marked topic button is a tab stop; the others take the focus by click or arrow key.
void UpdateTabStop(QRadioButton* topic) {
    topic->setFocusPolicy(topic->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

TFrmHelp::TFrmHelp(QWidget* owner)
    : DialogForm(owner)
    , ui(std::make_unique<Ui::TFrmHelp>())
    , OvcController1(new TOvcController(this)) {
    // Creates the controls, so everything below depends on it. The signals are connected
    // afterwards, so no handler runs while the form is still being built.
    ui->setupUi(this);
    // The pages lie inside the notebook's border, which the edge masks hide with the tabs.
    ui->Notebook1->setContentsMargins(2, 2, 2, 2);
    OvcController1->setObjectName(QStringLiteral("OvcController1"));
    ui->Notebook1->setController(OvcController1);
    ui->OvcNumericField1->setController(OvcController1);
    ui->OvcSpinner1->setFocusedControl(ui->OvcNumericField1);
    // Must come before FormCreate, which writes into the cell items made here.
    MakeFixedCells(ui->StringGrid2);
    ui->StringGrid2->setColumnWidth(1, kExampleNameWidth);

    for (const auto& [topic, page] : Topics()) {
        UpdateTabStop(topic);
        topic->installEventFilter(this);
        // A change of topic toggles two buttons: the one losing the mark only gives up its tab
        // stop, the one gaining it also selects its page.
        connect(topic, &QRadioButton::toggled, this, [this, topic = topic](bool checked) {
            Guard([&] {
                UpdateTabStop(topic);
                if (checked)
                    RadioButton1Click(topic);
            });
        });
    }
    connect(ui->OvcNumericField1, &TOvcNumericField::OnChange, this,
            [this](QObject* sender) { Guard([&] { OvcNumericField1Change(sender); }); });

    Guard([this] { FormCreate(this); });
    ui->RadioButton1->setFocus();
}

TFrmHelp::~TFrmHelp() = default;

// The numbers are notebook page indexes and skip 2, so RadioButton4 opens page 3; do not derive a
// page from the button's place in the array.
std::array<std::pair<QRadioButton*, int>, 10> TFrmHelp::Topics() const {
    return {{{ui->RadioButton1, 0},
             {ui->RadioButton2, 1},
             {ui->RadioButton4, 3},
             {ui->RadioButton5, 4},
             {ui->RadioButton6, 5},
             {ui->RadioButton7, 6},
             {ui->RadioButton8, 7},
             {ui->RadioButton9, 8},
             {ui->RadioButton10, 9},
             {ui->RadioButton11, 10}}};
}

void TFrmHelp::FormCreate(QObject*) {
    ui->OvcNumericField1->setAsFloat(2.54);
    const QStringList names{
        QStringLiteral("Label Name"), QStringLiteral("Avery 5160 Mini Address (1 x 4)"),
        QStringLiteral("Avery 2160 Shipping (1 x 5)"), QStringLiteral("Avery 4162 Address (2 x 6)"),
        QStringLiteral("My Custom Label Def (2 x 3)")};
    // Row 0 receives the heading and rows 1 to 4 the examples, so the grid needs at least five
    // rows and two columns; item() gives null for a cell outside it.
    for (int row = 0; row < names.size(); ++row)
        ui->StringGrid2->item(row, 1)->setText(names[row]);
    ui->Notebook1->setPageIndex(0);
}

// Serves every topic button by searching for the sender; a sender that is not a topic leaves the
// page as it is.
void TFrmHelp::RadioButton1Click(QObject* sender) {
    for (const auto& [topic, page] : Topics()) {
        if (topic == sender) {
            ui->Notebook1->setPageIndex(page);
            return;
        }
    }
}

void TFrmHelp::OvcNumericField1Change(QObject*) {
    constexpr double inchesPerCentimeter = 1 / 2.54;
    // Shows four significant digits: 2.54 gives 1, and 10 gives 3.937.
    ui->Label4->setText(FloatToStrF(ui->OvcNumericField1->AsFloat() * inchesPerCentimeter,
                                    TFloatFormat::ffGeneral, 4, 2));
    ui->Label4->adjustSize();
}

bool TFrmHelp::eventFilter(QObject* watched, QEvent* event) {
    // A return inside the guarded lambda leaves only the lambda, so the outcome is carried out in
    // this variable.
    bool handled = false;
    Guard([&] {
        if (event->type() != QEvent::KeyPress)
            return;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the numeric keypad carry KeypadModifier and still count; with Shift, Ctrl or
        // Alt held the key goes on to its normal handling.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return;
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            StepFromTopic(static_cast<QWidget*>(watched), true);
            handled = true;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            StepFromTopic(static_cast<QWidget*>(watched), false);
            handled = true;
            break;
        default:
            break;
        }
    });
    return handled || DialogForm::eventFilter(watched, event);
}

void TFrmHelp::StepFromTopic(QWidget* topic, bool forward) {
    // Only direct children of the window qualify, which keeps the controls inside the notebook out
    // of the walk. Unmarked topics have ClickFocus rather than NoFocus, so the arrows reach them
    // although Tab does not.
    const auto reachable = [this](const QWidget* widget) {
        return widget->parentWidget() == this && widget->isVisible() && widget->isEnabled() &&
               widget->focusPolicy() != Qt::NoFocus;
    };
    QWidget* next = topic;
    // The focus chain is a ring, so the walk ends back at the starting topic when nothing else is
    // reachable.
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != topic && !reachable(next));
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // A step past the last topic can land on a control that is not a radio button; it just takes
    // the focus and the page stays.
    if (auto* button = qobject_cast<QRadioButton*>(next))
        button->setChecked(true);
}
