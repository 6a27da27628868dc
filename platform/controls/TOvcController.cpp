/*
 * Finds the command for a key by asking the active tables in list order, and shows entry errors in
 * a message box. Controls without a controller go through the same search over a shared set of
 * built-in tables.
 */
#include "TOvcController.h"

#include "forms/MessageDlg.h"

#include <QKeyEvent>

namespace {

TOvcCommand TranslateBy(const QList<TOvcCommandTable>& tables, const QKeyEvent& event) {
    const QKeyCombination key = KeyOf(event);
    for (const TOvcCommandTable& table : tables) {
        if (!table.IsActive())
            continue;
        const TOvcCommand command = table.Translate(key);
        // A table without the key passes it to the next. With Default and WordStar both active,
        // Ctrl+E finds nothing in the first and gives ccUp from the second.
        if (command != TOvcCommand::ccNone)
            return command;
    }
    return TOvcCommand::ccNone;
}

} // namespace

TOvcController::TOvcController(QWidget* parent)
    : QWidget(parent)
    , entryCommands_(BuiltInTables()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

TOvcCommand TOvcController::Translate(const QKeyEvent& event) const {
    return TranslateBy(entryCommands_, event);
}

TOvcCommand TOvcController::TranslateFor(const TOvcController* controller, const QKeyEvent& event) {
    if (controller)
        return controller->Translate(event);
    // Built once on first use and separate from each controller's own list, so activating a table
    // in a controller does not affect controls without one.
    static const QList<TOvcCommandTable> tables = BuiltInTables();
    return TranslateBy(tables, event);
}

void TOvcController::DoOnError(const QString& message) const {
    MessageDlg(message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
}

QList<TOvcCommandTable> TOvcController::BuiltInTables() {
    return {TOvcCommandTable::BuiltIn(QStringLiteral("Default"), true),
            TOvcCommandTable::BuiltIn(QStringLiteral("WordStar"), false),
            TOvcCommandTable::BuiltIn(QStringLiteral("Grid"), false)};
}
