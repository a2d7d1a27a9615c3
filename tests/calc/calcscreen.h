#pragma once
// What the user does on a calculation window and what it stores, for the
// window tests of both salary windows.
#include "platform/database.h"
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

// Typed over the whole text of a box, as the user types; empty text clears it.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

// Keys typed over the whole text of a box ("\b" is a Backspace), and the
// text they come to.
struct KeysTyped {
    const char* box;
    const char* keys;
    const char* atOnce;
    // Typed key by key, or the text they come to put at once, as pasted.
    void into(QLineEdit* target, bool byKeys) const
    {
        target->setFocus();
        target->selectAll();
        if (!byKeys) {
            target->insert(QString::fromLatin1(atOnce));
            return;
        }
        for (const char* key = keys; *key; ++key) {
            if (*key == '\b')
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClicks(target, QString(QLatin1Char(*key)));
        }
    }
};

// Every column of an employee's row of `table` but its keys, as stored.
inline QStringList storedRow(Database& db, const char* table, int id)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE ID_RADNIK = ?").arg(QLatin1String(table)),
                                    {id});
    QStringList out;
    if (rs.eof())
        return out;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldName(i);
        if (name.compare(QLatin1String("id_obracun"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("ID_RADNIK"), Qt::CaseInsensitive) != 0)
            out << name + QLatin1Char('=') + rs.field(i).value().toString();
    }
    return out;
}
