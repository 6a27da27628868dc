#pragma once

#include "TOvcCommandTable.h"

#include <QList>
#include <QWidget>

class QKeyEvent;

// The entry controls' controller: the key command tables they share and the report of entry
// errors. It takes part in a form as an invisible widget.
class TOvcController : public QWidget {
    Q_OBJECT
public:
    explicit TOvcController(QWidget* parent = nullptr);

    // "Default" (active), "WordStar" and "Grid" (inactive), each with its built-in keys.
    QList<TOvcCommandTable>& EntryCommands() { return entryCommands_; }
    const QList<TOvcCommandTable>& EntryCommands() const { return entryCommands_; }

    // The command of the first active table that assigns the key; ccNone when none does.
    TOvcCommand Translate(const QKeyEvent& event) const;
    // The same for a control with this controller, or, for one without, by the built-in tables
    // in their start state.
    static TOvcCommand TranslateFor(const TOvcController* controller, const QKeyEvent& event);

    // Reports an entry error of one of its controls in the error box.
    void DoOnError(const QString& message) const;

private:
    static QList<TOvcCommandTable> BuiltInTables();

    QList<TOvcCommandTable> entryCommands_;
};
