#pragma once
// TInputPanel: the group "Исходные данные" (GroupBox2) that shows TInputData
// for editing: the station names (Edit1, Edit2), seven rows of numbers for
// station 1 and station 2 (Edit7/Edit8 latitude ... Edit44/Edit52
// sensitivity), the season (ComboBox3), the polarisation (ComboBox1) and the
// availability (Edit17). Every numeric field shows its accepted range as a
// hint.
//
// The panel edits the TInputData it is given (the window's session record).
// Numbers may be typed with a point or a comma. Leaving a numeric field stores
// its number there at once when it lies in the field's range; otherwise the
// record keeps its number, the field keeps the typed text and is marked, and
// the check line names the field with what was typed or the accepted range.
// The focus is never moved. Leaving a name field stores the name; choosing a
// season or polarisation stores it. SetID writes the record into the fields,
// GetID reads every field back (no range check: the calculation checks them).
// The check line is the panel's own but sits beside it in the parent, where
// the window places it. GUI thread only; the record must outlive the panel.

#include <QGroupBox>

#include "core/field_range.h"
#include "base/input_data.h"

#include <vector>

class QComboBox;
class QLineEdit;
class TFieldCheckLine;

class TInputPanel : public QGroupBox {
    Q_OBJECT
public:
    TInputPanel(TInputData& inputData, QWidget* parent);

    TFieldCheckLine& checkLine() { return *checkLine_; }

    void SetID();
    // Writes one station's latitude and longitude from the record into the fields.
    void showCoordinates(int station);
    // False when a field holds no number: its record value stays, the field is
    // marked and the check line names it.
    bool GetID();

    // The handlers of the fields, run when the user leaves them or chooses an item.
    void numericFieldExit(QLineEdit& edit);
    void Edit1Exit();
    void Edit2Exit();
    void ComboBox1Change();
    void ComboBox3Change();

signals:
    // A coordinate field was left with a new accepted value.
    void stationMoved();
    // The user typed into a field or chose an item: what was computed may no
    // longer match the fields.
    void inputEdited();

private:
    struct TNumericField {
        QLineEdit* edit;
        TInputField kind;
        int station;  // 1 or 2; 0 for the availability
    };

    void buildRows();
    QLineEdit* addNumericField(const char* objectName, TInputField kind, int station, const char* hint);
    double& valueOf(const TNumericField& field);
    const TNumericField* findField(const QLineEdit& edit) const;
    void showValue(const TNumericField& field);

    TInputData& inputData_;
    TFieldCheckLine* checkLine_;
    std::vector<TNumericField> numericFields_;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // polarisation
    QComboBox* ComboBox3 = nullptr;  // season
};
