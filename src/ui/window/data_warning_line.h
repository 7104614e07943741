#pragma once
// TDataWarningLine ("DataWarningLine"): what the loaded data lack (terrain or
// land-cover tiles, a path beyond the model's validated length), told without
// a box in the line under the input panel: as many leading sentences of each
// warning as the line has room for (the first at least), and the whole
// warnings in its tooltip. Hidden while there is none. GUI thread only.

#include <QLabel>

#include <string>
#include <vector>

class TDataWarningLine : public QLabel {
    Q_OBJECT
public:
    explicit TDataWarningLine(QWidget* parent);

    // Shows the warnings (hides the line when there are none).
    void showWarnings(const std::vector<std::string>& warnings);
    // The whole warnings, paragraph after paragraph.
    QString wholeText() const { return toolTip(); }
};
