/*
 * Maps key combinations to editing commands by searching a list of assignments. KeyOf brings a key
 * event into the form the lists hold, and Translate looks up the result. Built-in lists are chosen
 * by table name, and a table keeps its list unchanged in these methods whether it is active or
 * not.
 */
#include "TOvcCommandTable.h"

#include <QKeyEvent>

namespace {

using C = TOvcCommand;

QList<TOvcCommandTable::Assignment> DefaultAssignments() {
    return {
        {Qt::Key_Up, C::ccUp},   {Qt::Key_Down, C::ccDown},  {Qt::Key_Home, C::ccHome},
        {Qt::Key_End, C::ccEnd}, {Qt::Key_Insert, C::ccIns},
    };
}

QList<TOvcCommandTable::Assignment> WordStarAssignments() {
    return {
        {Qt::ControlModifier | Qt::Key_E, C::ccUp},
        {Qt::ControlModifier | Qt::Key_X, C::ccDown},
        {Qt::ControlModifier | Qt::Key_V, C::ccIns},
    };
}

} // namespace

TOvcCommandTable::TOvcCommandTable(QString tableName, bool active, QList<Assignment> assignments)
    : tableName_(std::move(tableName))
    , active_(active)
    , assignments_(std::move(assignments)) {}

TOvcCommandTable TOvcCommandTable::BuiltIn(const QString& tableName, bool active) {
    if (tableName == QLatin1String("Default"))
        return {tableName, active, DefaultAssignments()};
    if (tableName == QLatin1String("WordStar"))
        return {tableName, active, WordStarAssignments()};
    return {tableName, active, {}};
}

TOvcCommand TOvcCommandTable::Translate(QKeyCombination key) const {
    // The first match wins and modifiers must agree exactly: Insert gives ccIns in the default
    // list, but Shift+Insert gives ccNone.
    for (const Assignment& assignment : assignments_) {
        if (assignment.key == key)
            return assignment.command;
    }
    return TOvcCommand::ccNone;
}

QKeyCombination KeyOf(const QKeyEvent& event) {
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
}
