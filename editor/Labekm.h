/*
 * Joins a table, the fields declared on it and a data source to the generated controls of the main
 * window, with handlers that take the object that raised the event.
 */
#pragma once

#include "LabelFields.h"

#include <QMainWindow>
#include <memory>

class TDataSource;
class TTable;
class TOvcController;

namespace Ui {
class TFrmLabelm;
}

// The main window: the list of label definitions beside the editing panel.
class TFrmLabelm : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmLabelm(QWidget* parent = nullptr);
    // Not defaulted here, because ui can only be deleted where Ui::TFrmLabelm is a complete type.
    ~TFrmLabelm() override;

    void BtnExitClick(QObject* sender);
    void DataSource1StateChange(QObject* sender);
    void BtnCancelClick(QObject* sender);
    void BtnSaveClick(QObject* sender);
    void Exit1Click(QObject* sender);
    void AddLabel1Click(QObject* sender);
    void DeleteLabel1Click(QObject* sender);
    void About1Click(QObject* sender);
    void Contents1Click(QObject* sender);
    void FormCreate(QObject* sender);
    void BtnAddClick(QObject* sender);
    void BtnDeleteClick(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bindControls();
    void sizeLabelsToText();
    void connectHandlers();
    bool saveLabel();

    std::unique_ptr<Ui::TFrmLabelm> ui;
    TTable* TblLabel;
    // LabelFields needs its table at construction, and members are initialised in declaration
    // order, so TblLabel must stay above it.
    LabelFields TblLabelFields;
    TDataSource* DataSource1;
    TOvcController* OvcController1;
    bool shownOnce = false;
};

// The main window while it lives.
extern TFrmLabelm* FrmLabelm;
