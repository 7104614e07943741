#pragma once
// TInputPanel: the group "Исходные данные" (GroupBox2) that shows TInputData
// for editing: the station names (Edit1, Edit2), seven rows of numbers for
// station 1 and station 2 (Edit7/Edit8 latitude ... Edit44/Edit52
// sensitivity), the season (ComboBox3), the polarisation (ComboBox1) and the
// availability (Edit17). Every numeric field shows its accepted range as a
// hint.
//
// The panel edits the TInputData it is given (the window's session record):
// leaving a numeric field stores its number there at once; a number outside
// the field's range is stored all the same, but the field is blanked (" ") and
// takes the focus back. Leaving a name field stores the name; choosing a
// season or polarisation stores it. SetID writes the record into the fields,
// GetID reads every field back (no range check; text that is not a number
// reads as 0). GUI thread only; the record must outlive the panel.

#include <QGroupBox>

#include "core/field_range.h"
#include "core/input_data.h"

#include <vector>

class QComboBox;
class QLineEdit;

class TInputPanel : public QGroupBox {
    Q_OBJECT
public:
    TInputPanel(TInputData& inputData, QWidget* parent);

    void SetID();
    void GetID();

    // The handlers of the fields, run when the user leaves them or chooses an item.
    void numericFieldExit(QLineEdit& edit);
    void Edit1Exit();
    void Edit2Exit();
    void ComboBox1Change();
    void ComboBox3Change();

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
    void refocus(QLineEdit& edit);

    TInputData& inputData_;
    std::vector<TNumericField> numericFields_;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // polarisation
    QComboBox* ComboBox3 = nullptr;  // season
    bool refocusing_ = false;
};
