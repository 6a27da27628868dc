/*
 * Runs the label editor's main window: a grid of label names, entry fields for the current label,
 * and the commands that add, save, cancel and delete. The controls share one data source over one
 * table, and the table's state decides which commands are enabled. The constructor binds the
 * controls and connects the handlers before it opens the table, so the handlers are in place for
 * the first state change. Adding a label first settles a pending one through the same saveLabel
 * that the Save button uses, then starts an insert that stays pending until it is saved or
 * cancelled.
 */
#include "Labekm.h"
#include "ui_Labekm.h"

#include "About.h"
#include "Hlplabel.h"
#include "LabelRecord.h"
#include "LabelTable.h"

#include "controls/FormKeys.h"
#include "controls/TOvcController.h"
#include "data/TDataSource.h"
#include "data/TTable.h"
#include "forms/Guard.h"
#include "forms/MessageDlg.h"
#include "forms/ScreenCenter.h"
#include "runtime/Exceptions.h"
#include "runtime/Formatting.h"

#include <QAction>
#include <QLabel>

TFrmLabelm* FrmLabelm = nullptr;

namespace {

const QString kAlias = QStringLiteral("HLVDB");

// A new label starts with the lowest value each entry field admits; a duplicate falls back to
// it for a value its entry field would refuse.
struct LabelValues {
    double leftMargin = LabelRecord::LeftMargin.low;
    double topMargin = LabelRecord::TopMargin.low;
    double height = LabelRecord::Height.low;
    double width = LabelRecord::Width.low;
    double horizontalGap = LabelRecord::HorizontalGap.low;
    double verticalGap = LabelRecord::VerticalGap.low;
    qint32 across = static_cast<qint32>(LabelRecord::Across.low);
    qint32 down = static_cast<qint32>(LabelRecord::Down.low);
    bool continuousFeed = false;
};

// A length as its entry field shows it, passed through text and back.
double shownLength(double fieldValue) {
    return StrToFloat(FloatToStrF(fieldValue, TFloatFormat::ffGeneral, 4, 2));
}

// Both bounds are admitted. A count outside them becomes the low bound, even when it is above the
// high one.
qint32 countOrBlank(const LabelRecord::Column& column, qint32 count) {
    return count >= column.low && count <= column.high ? count : static_cast<qint32>(column.low);
}

} // namespace

TFrmLabelm::TFrmLabelm(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TFrmLabelm>())
    , TblLabel(new TTable(this))
    , TblLabelFields(TblLabel)
    , DataSource1(new TDataSource(this))
    , OvcController1(new TOvcController(this)) {
    ui->setupUi(this);
    // CustomizeWindowHint drops the default decorations, so only those listed remain: there are no
    // minimize or maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sizeLabelsToText();
    bindControls();
    connectHandlers();
    Guard([this] { FormCreate(this); });
}

// Centred when first shown, once the frame is known.
void TFrmLabelm::showEvent(QShowEvent* event) {
    Guard([&] {
        // Only the first showing centres the window; hiding and showing it again leaves it where
        // the user moved it.
        if (!shownOnce) {
            shownOnce = true;
            MoveToScreenCenter(this);
        }
        QMainWindow::showEvent(event);
    });
}

TFrmLabelm::~TFrmLabelm() {
    // The window is going: no state change may reach controls being destroyed.
    DataSource1->disconnect(this);
    TblLabel->Close();
    // Clears the global pointer only if it names this window, so destroying another instance
    // leaves it valid.
    if (FrmLabelm == this)
        FrmLabelm = nullptr;
}

// Captions that fit their text in whatever font the system substitutes; "Side" keeps its right
// edge next to its field.
void TFrmLabelm::sizeLabelsToText() {
    for (QLabel* label :
         {ui->Label10, ui->Label1, ui->Label3, ui->Label4, ui->Label5, ui->Label12}) {
        label->adjustSize();
    }
    const int sideRight = ui->Label2->geometry().right();
    ui->Label2->adjustSize();
    // QRect::right() is left + width - 1, hence the + 1: with a right edge of 99 and a new width
    // of 40 the label moves to 60 and covers 60 to 99.
    ui->Label2->move(sideRight - ui->Label2->width() + 1, ui->Label2->y());
}

void TFrmLabelm::bindControls() {
    TblLabel->setObjectName(QStringLiteral("TblLabel"));
    TblLabel->setDatabaseName(kAlias);
    TblLabel->setTableName(LabelTable::FileName());

    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(TblLabel);
    OvcController1->setObjectName(QStringLiteral("OvcController1"));

    ui->DBGridLbl->setDataSource(DataSource1);
    ui->DBGridLbl->setVisibleFields({LabelRecord::LabelName.Name()});
    ui->DBGridLbl->setTitleFont(font());
    ui->DBEdit1->setDataSource(DataSource1);
    ui->DBRadioGroup1->setDataSource(DataSource1);
    // Each spinner drives the field beside it in this list. The numbers in their names mostly
    // differ, so a pair must be changed as a whole.
    const std::pair<TOvcDbNumericField*, TOvcSpinner*> pairs[] = {
        {ui->OvcDbNumericField1, ui->OvcSpinner1}, {ui->OvcDbNumericField2, ui->OvcSpinner5},
        {ui->OvcDbNumericField3, ui->OvcSpinner2}, {ui->OvcDbNumericField4, ui->OvcSpinner6},
        {ui->OvcDbNumericField5, ui->OvcSpinner3}, {ui->OvcDbNumericField6, ui->OvcSpinner7},
        {ui->OvcDbNumericField7, ui->OvcSpinner4}, {ui->OvcDbNumericField8, ui->OvcSpinner8},
    };
    for (auto [field, spinner] : pairs) {
        field->setController(OvcController1);
        field->setDataSource(DataSource1);
        spinner->setFocusedControl(field);
    }

    ui->BtnSave->setGlyph(QPixmap(QStringLiteral(":/glyphs/save.png")));
    ui->BtnSave->setModalResult(mrOk);
    ui->BtnCancel->setKind(TBitBtnKind::bkCancel);
    ui->BitBtn1->setKind(TBitBtnKind::bkHelp);
    ui->BtnExit->setGlyph(QPixmap(QStringLiteral(":/glyphs/exit.png")));

    // Owned by the window, which it serves for as long as it lives.
    new FormKeys(this, {ui->BtnExit, ui->BitBtn1, ui->BtnAdd, ui->BtnDelete});
    ui->N1->setSeparator(true);
    ui->N2->setSeparator(true);
}

void TFrmLabelm::connectHandlers() {
    // The window is the receiver, which is what lets the destructor cut this connection with
    // disconnect(this).
    connect(DataSource1, &TDataSource::OnStateChange, this,
            [this](QObject* sender) { Guard([&] { DataSource1StateChange(sender); }); });
    const std::pair<QAbstractButton*, void (TFrmLabelm::*)(QObject*)> buttons[] = {
        {ui->BtnAdd, &TFrmLabelm::BtnAddClick},       {ui->BtnSave, &TFrmLabelm::BtnSaveClick},
        {ui->BtnCancel, &TFrmLabelm::BtnCancelClick}, {ui->BtnDelete, &TFrmLabelm::BtnDeleteClick},
        {ui->BitBtn1, &TFrmLabelm::Contents1Click},   {ui->BtnExit, &TFrmLabelm::BtnExitClick},
    };
    for (auto [button, handler] : buttons) {
        // The lambda drops the checked flag that clicked carries and hands the button on as the
        // sender. Button and handler are captured by value because the loop variables end with
        // each pass.
        connect(button, &QAbstractButton::clicked, this,
                [this, button, handler] { Guard([&] { (this->*handler)(button); }); });
    }
    const std::pair<QAction*, void (TFrmLabelm::*)(QObject*)> items[] = {
        {ui->AddLabel1, &TFrmLabelm::AddLabel1Click},
        {ui->DeleteLabel1, &TFrmLabelm::DeleteLabel1Click},
        {ui->Exit1, &TFrmLabelm::Exit1Click},
        {ui->Contents1, &TFrmLabelm::Contents1Click},
        {ui->About1, &TFrmLabelm::About1Click},
    };
    for (auto [item, handler] : items) {
        connect(item, &QAction::triggered, this,
                [this, item, handler] { Guard([&] { (this->*handler)(item); }); });
    }
}

void TFrmLabelm::FormCreate(QObject*) {
    ui->Label10->setText(QStringLiteral("Quorvel"));
    TblLabel->setDatabaseName(kAlias);
    TblLabel->Open();
}

// Keeps the commands in step with the table. While an edit or insert is pending only Save and
// Cancel are enabled; otherwise Exit, Add and Delete are.
void TFrmLabelm::DataSource1StateChange(QObject*) {
    const TDataSetState state = DataSource1->State();
    const bool pending = state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
    ui->BtnSave->setEnabled(pending);
    ui->BtnCancel->setEnabled(pending);
    ui->BtnExit->setEnabled(!pending);
    ui->BtnAdd->setEnabled(!pending);
    ui->BtnDelete->setEnabled(!pending);
    // Here the grid is locked for an edit only; for a new label AddLabel1Click locks it itself.
    ui->DBGridLbl->setEnabled(state != TDataSetState::dsEdit);
    ui->PnlHide->setVisible(state == TDataSetState::dsEdit);
}

void TFrmLabelm::BtnExitClick(QObject*) {
    close();
}

void TFrmLabelm::Exit1Click(QObject*) {
    close();
}

void TFrmLabelm::AddLabel1Click(QObject*) {
    // A closed table or a negative record number means there is no current label to copy.
    const bool hasRecord = TblLabel->Active() && TblLabel->RecNo() >= 0;
    const QString name = hasRecord ? TblLabelFields[LabelRecord::LabelName]->AsString() : QString();
    // Any answer but No counts as yes, though without a current label the default values stand
    // whatever the answer.
    const bool duplicate =
        MessageDlg(
            Format(QStringLiteral("Do you want to duplicate the current label: %s?"), {name}),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, 0) != mrNo;

    // The values are collected before the pending label is settled and before Insert, since both
    // can change the record that the controls and fields show.
    LabelValues values;
    if (duplicate && hasRecord) {
        // Lengths as the entry fields show them; a field's refused value reads as 0.
        values.leftMargin = shownLength(ui->OvcDbNumericField1->AsFloat());
        values.topMargin = shownLength(ui->OvcDbNumericField2->AsFloat());
        values.height = shownLength(ui->OvcDbNumericField3->AsFloat());
        values.width = shownLength(ui->OvcDbNumericField4->AsFloat());
        values.horizontalGap = shownLength(ui->OvcDbNumericField5->AsFloat());
        values.verticalGap = shownLength(ui->OvcDbNumericField6->AsFloat());
        // Only height and width replace a 0 by their lowest value; a margin or gap that reads as 0
        // is copied as 0.
        if (values.height == 0.0) {
            values.height = LabelRecord::Height.low;
        }
        if (values.width == 0.0) {
            values.width = LabelRecord::Width.low;
        }
        // The counts come from the record's fields, not from the entry controls, so they are
        // checked against the column's range here.
        values.across =
            countOrBlank(LabelRecord::Across, TblLabelFields[LabelRecord::Across]->AsInteger());
        values.down =
            countOrBlank(LabelRecord::Down, TblLabelFields[LabelRecord::Down]->AsInteger());
        values.continuousFeed = TblLabelFields[LabelRecord::ContinuousFeed]->AsBoolean();
    }

    // A pending label is ended by the Save command's rules, so that no nameless label is stored.
    if (TblLabel->State() == TDataSetState::dsEdit ||
        TblLabel->State() == TDataSetState::dsInsert) {
        // Moves what is still only typed in the controls into the record, so that Modified takes
        // it into account.
        TblLabel->UpdateRecord();
        if (TblLabel->Modified()) {
            // When saving is refused the user stays on the pending label and no new one is begun.
            if (!saveLabel()) {
                return;
            }
        } else {
            // Nothing was changed, so the pending state is dropped without storing or asking for a
            // name.
            TblLabel->Cancel();
        }
    }

    // Fields can be set only once the table is in insert state. The name is left for the user to
    // enter; saveLabel refuses an empty one.
    TblLabel->Insert();
    TblLabelFields[LabelRecord::LeftMargin]->setAsFloat(values.leftMargin);
    TblLabelFields[LabelRecord::TopMargin]->setAsFloat(values.topMargin);
    TblLabelFields[LabelRecord::Height]->setAsFloat(values.height);
    TblLabelFields[LabelRecord::Width]->setAsFloat(values.width);
    TblLabelFields[LabelRecord::HorizontalGap]->setAsFloat(values.horizontalGap);
    TblLabelFields[LabelRecord::VerticalGap]->setAsFloat(values.verticalGap);
    TblLabelFields[LabelRecord::Across]->setAsInteger(values.across);
    TblLabelFields[LabelRecord::Down]->setAsInteger(values.down);
    TblLabelFields[LabelRecord::ContinuousFeed]->setAsBoolean(values.continuousFeed);
    // Comes after Insert, whose state change leaves the grid enabled. It stays locked until a
    // successful Save or a Cancel unlocks it.
    ui->DBGridLbl->setEnabled(false);
}

void TFrmLabelm::BtnAddClick(QObject* sender) {
    AddLabel1Click(sender);
}

void TFrmLabelm::BtnSaveClick(QObject*) {
    // The result can be dropped, as saveLabel reports its own refusals; AddLabel1Click is the
    // caller that needs it.
    saveLabel();
}

// Checks and stores the pending label; false, with the reason told, when it stays pending.
bool TFrmLabelm::saveLabel() {
    QString name = ui->DBEdit1->text();
    if (name.isEmpty()) {
        MessageDlg(QStringLiteral("You must enter a name for the new label."), TMsgDlgType::mtError,
                   TMsgDlgBtn::mbOK, 0);
        return false;
    }
    // Only a plain a to z is raised: "shipping" becomes "Shipping", while a name starting with an
    // accented letter or a digit stays as typed. The test for an empty name above makes name[0]
    // valid.
    if (name[0] >= u'a' && name[0] <= u'z') {
        name[0] = name[0].toUpper();
    }
    // Puts the capitalised name back into the entry field before the post, so that field and
    // record agree.
    ui->DBEdit1->enterText(name);
    try {
        // The handlers run from the special to the general: Exception is the base class, and
        // placed first it would catch the other two and lose their own treatment.
        TblLabel->Post();
    } catch (const EAbort&) {
        return false; // the entry field has reported its own error
    } catch (const EDBEngineError& error) {
        // A key violation means that the name is already taken and gets a message of its own;
        // other engine errors show their own text.
        MessageDlg(error.ErrorKind() == EDBEngineError::Kind::KeyViolation
                       ? QStringLiteral("Label Already Exists. You Cannot Save This Label "
                                        "Definition With This Name.")
                       : error.Message(),
                   TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
        return false;
    } catch (const Exception& error) {
        MessageDlg(error.Message(), TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
        return false;
    }
    // Reached only after a successful post, so a refused new label keeps the grid locked.
    ui->DBGridLbl->setEnabled(true);
    return true;
}

void TFrmLabelm::BtnCancelClick(QObject*) {
    TblLabel->Cancel();
    ui->DBGridLbl->setEnabled(true);
}

void TFrmLabelm::DeleteLabel1Click(QObject*) {
    // Only an explicit Yes deletes, unlike the question in AddLabel1Click; closing the dialog
    // keeps the label.
    if (MessageDlg(QStringLiteral("Delete this label. Are you sure?"), TMsgDlgType::mtConfirmation,
                   TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, 0) == mrYes) {
        TblLabel->Delete();
    }
}

void TFrmLabelm::BtnDeleteClick(QObject* sender) {
    DeleteLabel1Click(sender);
}

void TFrmLabelm::Contents1Click(QObject*) {
    // The pointer destroys the dialog as soon as exec returns. Having the window as parent is no
    // conflict, since a destroyed child removes itself from its parent.
    const std::unique_ptr<TFrmHelp> help = std::make_unique<TFrmHelp>(this);
    help->exec();
}

void TFrmLabelm::About1Click(QObject*) {
    const std::unique_ptr<TfrmAbout> about = std::make_unique<TfrmAbout>(this);
    about->exec();
}
