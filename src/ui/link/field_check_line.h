#pragma once
// TFieldCheckLine: the line beside a group of number fields that says why the
// text of a field was refused, naming the field and what was typed, e.g.
//   Поле «Частота, ГГц» станции 1: «abc» не является числом.
// The refused field is marked (field_text.h) and keeps the user's text; the
// focus stays wherever the user put it. The line shows the latest refusal and
// empties when that field is accepted. GUI thread only.

#include <QLabel>

#include <optional>

class QLineEdit;

class TFieldCheckLine : public QLabel {
    Q_OBJECT
public:
    explicit TFieldCheckLine(QWidget* parent);

    // The edit's number; nullopt (and the edit refused) when its text is not a
    // number. `field` names the field in the message: "Поле «Широта» станции 1".
    std::optional<double> read(QLineEdit& edit, const QString& field);
    // Refuses the edit's number when `accepted` is false, with the accepted
    // range in words; returns `accepted`.
    bool checkRange(QLineEdit& edit, const QString& field, bool accepted, const QString& rangeWords);

    void refuse(QLineEdit& edit, const QString& message);
    void accept(QLineEdit& edit);

private:
    const QLineEdit* refused_ = nullptr;
};
