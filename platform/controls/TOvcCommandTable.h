#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

class QKeyEvent;

// The editing commands a key can stand for in an entry control.
enum class TOvcCommand { ccNone, ccUp, ccDown, ccHome, ccEnd, ccIns };

// One named set of key assignments; only active tables take part in translating keys.
class TOvcCommandTable {
public:
    struct Assignment {
        QKeyCombination key;
        TOvcCommand command;
    };

    TOvcCommandTable(QString tableName, bool active, QList<Assignment> assignments);

    // The built-in assignments for "Default" and "WordStar". "Grid" holds only commands that move
    // between fields, which no control here takes, and gives none, as an unknown name does.
    static TOvcCommandTable BuiltIn(const QString& tableName, bool active);

    const QString& TableName() const { return tableName_; }
    bool IsActive() const { return active_; }
    void setIsActive(bool active) { active_ = active; }

    TOvcCommand Translate(QKeyCombination key) const;

private:
    QString tableName_;
    bool active_;
    QList<Assignment> assignments_;
};

// The keypad sets its own modifier flag; key assignments do not tell the keypad apart.
QKeyCombination KeyOf(const QKeyEvent& event);
