#pragma once
// TForm3: the table of up to ten additional obstacles ("Ввод дополнительных
// препятствий"), one row per obstacle: start (km from station 1), height (m),
// end (km from station 1) and kind (1 vegetation, 2 buildings, 3 relief).
//
// Use: form3.setObstacles(inputData.obstacles); then
//   if (dialogs.showModal(form3) == QDialog::Accepted) inputData.obstacles = form3.obstacles();
// "Готово" (Button1Click) reads every cell; a cell that is not a number is
// reported through the dialog service (showError) and the dialog stays open
// with nothing taken. Otherwise it takes all rows, reports each filled-in row
// that looks wrong with "Проверьте правильность ввода", the row, the column
// and why (the row is kept all the same) and closes the dialog as accepted.
// Closing it any other way takes nothing.

#include "base/input_data.h"

#include <QDialog>

#include <array>

class QTableWidget;
class QPushButton;
class TDialogService;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    using TObstacleRows = std::array<TObstacle, kObstacleRows>;

    explicit TForm3(TDialogService& dialogs, QWidget* parent = nullptr);

    // Writes the rows into the table (shortest general form, point as separator).
    void setObstacles(const TObstacleRows& obstacles);
    // The rows the last "Готово" took.
    const TObstacleRows& obstacles() const { return obstacles_; }

    void Button1Click();  // "Готово"

    // The table's cells as the user sees them: row 1..10, column 1..4 (start,
    // height, end, kind).
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void commitOpenEditor();
    TObstacleRows readTable();
    double cellNumber(int row, int column);
    void reportWrongRows(const TObstacleRows& rows);

    TDialogService& dialogs_;
    QTableWidget* StringGrid1;
    QPushButton* Button1;
    TObstacleRows obstacles_{};
};
