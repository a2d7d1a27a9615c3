#pragma once
// A calculation sheet: the named text fields of a calculation window (named
// as its controls), flags for what the window kept as visibility or colour,
// and change hooks that fire when a field's text changes. The engines work on
// a sheet and never on widgets, so a month's batch runs without any window;
// a window binds its controls to the sheet.
#include <QtCore/QHash>
#include <QtCore/QString>
#include <functional>
#include <vector>

class Sheet {
public:
    using Hook = std::function<void(const QString& name)>;

    // The field's text; a field never written reads as "".
    QString text(const QString& name) const;
    // Writes the text; the field's hooks fire when the text changes.
    void setText(const QString& name, const QString& value);
    // The field read by the lenient rule (readNumber): "" and "abc" are 0.
    double number(const QString& name) const;

    bool flag(const QString& name) const;  // false when never set
    void setFlag(const QString& name, bool on);

    // Runs `hook` after each change of the field's text.
    void onChange(const QString& name, Hook hook);
    // Every field written so far, by name.
    QStringList names() const;

private:
    QHash<QString, QString> texts_;
    QHash<QString, bool> flags_;
    QHash<QString, std::vector<Hook>> hooks_;
};
