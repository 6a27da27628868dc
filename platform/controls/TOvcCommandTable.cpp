#include "TOvcCommandTable.h"

#include <QKeyEvent>

namespace {

using C = TOvcCommand;

QList<TOvcCommandTable::Assignment> DefaultAssignments() {
    return {
        {Qt::Key_Left, C::ccLeft},
        {Qt::Key_Right, C::ccRight},
        {Qt::Key_Up, C::ccUp},
        {Qt::Key_Down, C::ccDown},
        {Qt::Key_Home, C::ccHome},
        {Qt::Key_End, C::ccEnd},
        {Qt::Key_PageUp, C::ccPrevPage},
        {Qt::Key_PageDown, C::ccNextPage},
        {Qt::ControlModifier | Qt::Key_Left, C::ccWordLeft},
        {Qt::ControlModifier | Qt::Key_Right, C::ccWordRight},
        {Qt::Key_Backspace, C::ccBack},
        {Qt::Key_Delete, C::ccDel},
        {Qt::Key_Insert, C::ccIns},
        {Qt::ControlModifier | Qt::Key_Z, C::ccUndo},
        {Qt::ControlModifier | Qt::Key_X, C::ccCut},
        {Qt::ShiftModifier | Qt::Key_Delete, C::ccCut},
        {Qt::ControlModifier | Qt::Key_C, C::ccCopy},
        {Qt::ControlModifier | Qt::Key_Insert, C::ccCopy},
        {Qt::ControlModifier | Qt::Key_V, C::ccPaste},
        {Qt::ShiftModifier | Qt::Key_Insert, C::ccPaste},
    };
}

QList<TOvcCommandTable::Assignment> WordStarAssignments() {
    return {
        {Qt::ControlModifier | Qt::Key_S, C::ccLeft},
        {Qt::ControlModifier | Qt::Key_D, C::ccRight},
        {Qt::ControlModifier | Qt::Key_E, C::ccUp},
        {Qt::ControlModifier | Qt::Key_X, C::ccDown},
        {Qt::ControlModifier | Qt::Key_A, C::ccWordLeft},
        {Qt::ControlModifier | Qt::Key_F, C::ccWordRight},
        {Qt::ControlModifier | Qt::Key_R, C::ccPrevPage},
        {Qt::ControlModifier | Qt::Key_C, C::ccNextPage},
        {Qt::ControlModifier | Qt::Key_H, C::ccBack},
        {Qt::ControlModifier | Qt::Key_G, C::ccDel},
        {Qt::ControlModifier | Qt::Key_V, C::ccIns},
    };
}

QList<TOvcCommandTable::Assignment> GridAssignments() {
    return {
        {Qt::Key_Return, C::ccNextField},
        {Qt::Key_Enter, C::ccNextField},
        {Qt::ShiftModifier | Qt::Key_Return, C::ccPrevField},
        {Qt::Key_Up, C::ccPrevField},
        {Qt::Key_Down, C::ccNextField},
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
    if (tableName == QLatin1String("Grid"))
        return {tableName, active, GridAssignments()};
    return {tableName, active, {}};
}

TOvcCommand TOvcCommandTable::Translate(QKeyCombination key) const {
    for (const Assignment& assignment : assignments_) {
        if (assignment.key == key)
            return assignment.command;
    }
    return TOvcCommand::ccNone;
}

QKeyCombination KeyOf(const QKeyEvent& event) {
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
}
