#pragma once
// The inputs a sheet's results were calculated from. A calculation takes the
// stamp once it has written its results (a stored calculation shown as it was
// stored takes it too); a posting asks it whether the inputs shown are still
// those, so that no result is stored beside inputs it was not calculated
// from, and no row that nothing calculated.
#include <QtCore/QString>
#include <optional>
#include <vector>

class Sheet;

class CalculationStamp {
public:
    // An input and the caption the user sees beside it (stored form), named
    // in a sentence without the caption's colon.
    struct Input {
        int field;
        QString naziv;
    };

    explicit CalculationStamp(std::vector<Input> inputs);
    template <class Field>
    static Input input(Field field, const char* naziv)
    {
        return {int(field), bareCaption(QString::fromLatin1(naziv))};
    }

    // The results shown were calculated from the inputs shown.
    void take(const Sheet& sheet);
    // Nothing shown was calculated (a new employee, a cleared screen).
    void clear();
    // The calculation from the input `field` gave a result beyond the money
    // range: its results are empty.
    void failed(int field);

    // The results shown belong to the inputs shown.
    bool current(const Sheet& sheet) const;
    // The first input whose value differs from the one calculated from;
    // nothing when none does or nothing was calculated.
    const Input* changed(const Sheet& sheet) const;
    // Why the results shown may not be posted (stored form), `kako` saying how
    // to calculate them; nothing when they may.
    std::optional<QString> refusal(const Sheet& sheet, const QString& kako) const;

private:
    static QString bareCaption(QString naziv);
    enum class State { None, Taken, Failed };
    struct Value {
        double number = 0;
        bool flag = false;
        bool operator==(const Value&) const = default;
    };
    Value valueOf(const Sheet& sheet, int field) const;

    std::vector<Input> inputs_;
    std::vector<Value> values_;
    State state_ = State::None;
    int failedField_ = -1;
};
