#pragma once
// TResultsView: the group "Результаты" (GroupBox12): one row per caption of
// the results panel (core/results_panel.h) with the value labels of both
// directions under the headings "1->2" (red) and "2->1" (fuchsia); the path
// length is one centred value, the totals are in italics, margin and RSSI in
// bold red. The labels carry the names of the panel (Label30, Label31, ...).
// GUI thread only.

#include <QGroupBox>

#include "core/results_panel.h"

#include <map>
#include <string>

class QLabel;

class TResultsView : public QGroupBox {
    Q_OBJECT
public:
    explicit TResultsView(QWidget* parent);

    // Sets the labels named in `texts`; the others keep their text.
    void showTexts(const TPanelTexts& texts);
    // Every value label empty.
    void clear();

private:
    QLabel* addValueLabel(std::string_view name);

    std::map<std::string, QLabel*, std::less<>> values_;
};
