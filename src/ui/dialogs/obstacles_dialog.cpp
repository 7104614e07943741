#include "ui/dialogs/obstacles_dialog.h"

#include "core/field_value.h"
#include "core/number_format.h"
#include "base/tav_error.h"
#include "ui/window/dialog_service.h"
#include "ui/link/field_text.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr int kColumns = 4;
const std::array<QString, kColumns> kHeadings{"Начало, км", "Высота, м", "Конец, км", "№ типа"};
// What each column accepts, shown as the tooltip of its cells.
const std::array<QString, kColumns> kColumnHints{
    "Начало, км от станции 1: меньше конца", "Высота, м: больше 0", "Конец, км от станции 1: больше начала",
    "№ типа: 1 растительность, 2 строения, 3 рельеф"};
constexpr std::array<int, kColumns> kColumnWidths{64, 64, 64, 50};  // at least
constexpr int kRowNumberWidth = 23;                                   // at least
constexpr int kCellPadding = 12;

// The obstacle field each table column edits, columns 1..4.
constexpr std::array<double TObstacle::*, kColumns> kColumnFields{
    &TObstacle::startKm, &TObstacle::heightM, &TObstacle::endKm, &TObstacle::kind};

double& field(TObstacle& row, int column) { return row.*kColumnFields[column - 1]; }
double field(const TObstacle& row, int column) { return row.*kColumnFields[column - 1]; }

// What makes a filled-in row unable to describe an obstacle (an empty or
// reversed stretch, no height, or a kind other than 1 to 3): the column to
// look at, 1..4, and why. nullopt for a good row and for a row of zeros,
// which is simply unused; the first fault found is named.
struct TRowFault {
    int column;
    const char* reason;
};

std::optional<TRowFault> rowFault(const TObstacle& row)
{
    if (row.startKm + row.heightM + row.endKm + row.kind <= 0)
        return std::nullopt;
    if (row.startKm >= row.endKm)
        return TRowFault{3, "конец должен быть дальше начала"};
    if (row.heightM <= 0)
        return TRowFault{2, "высота должна быть больше 0"};
    if (row.kind < 1 || row.kind > 3)
        return TRowFault{4, "тип от 1 до 3"};
    return std::nullopt;
}

// A column as wide as its design width or its heading's longest word (the heading
// wraps between words), whichever is more; bold, as the current column shows it.
int columnWidth(int column, const QFontMetrics& headingMetrics)
{
    int widest = 0;
    for (const QString& word : kHeadings[column].split(' '))
        widest = std::max(widest, headingMetrics.horizontalAdvance(word));
    return std::max(kColumnWidths[column], widest + kCellPadding);
}

// Row 0 of the table: the headings, wrapped onto two lines; column 0: the row
// numbers 1 to 10.
void setUpHeadings(QTableWidget& table)
{
    QHeaderView& headings = *table.horizontalHeader();
    QFont boldHeading = headings.font();
    boldHeading.setBold(true);
    const QFontMetrics headingMetrics(boldHeading);
    for (int column = 0; column < kColumns; ++column) {
        table.setHorizontalHeaderItem(column, new QTableWidgetItem(kHeadings[column]));
        table.setColumnWidth(column, columnWidth(column, headingMetrics));
    }
    headings.setSectionResizeMode(QHeaderView::Fixed);
    headings.setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    headings.setFixedHeight(2 * headings.fontMetrics().lineSpacing() + 8);

    QHeaderView& rowNumbers = *table.verticalHeader();
    for (int row = 0; row < kObstacleRows; ++row)
        table.setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
    rowNumbers.setSectionResizeMode(QHeaderView::Fixed);
    rowNumbers.setDefaultAlignment(Qt::AlignCenter);
    rowNumbers.setFixedWidth(std::max(kRowNumberWidth, headingMetrics.horizontalAdvance("10") + kCellPadding));
}

// The table shows all its cells and no scroll bars.
void fitToCells(QTableWidget& table)
{
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = table.verticalHeader()->minimumWidth() + 2 * table.frameWidth();
    for (int column = 0; column < kColumns; ++column)
        width += table.columnWidth(column);
    int height = table.horizontalHeader()->minimumHeight() + 2 * table.frameWidth();
    for (int row = 0; row < kObstacleRows; ++row)
        height += table.rowHeight(row);
    table.setFixedSize(width, height);
}

// Every cell editable, its editor open as soon as the cell is current, Tab going
// on to the next cell.
QTableWidget* obstacleTable(QWidget* parent)
{
    auto* table = new QTableWidget(kObstacleRows, kColumns, parent);
    table->setObjectName("StringGrid1");
    setUpHeadings(*table);
    for (int row = 0; row < kObstacleRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setToolTip(kColumnHints[column]);
            table->setItem(row, column, cell);
        }
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(true);
    fitToCells(*table);
    return table;
}

}  // namespace

TForm3::TForm3(TDialogService& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setObjectName("Form3");
    setWindowTitle("Ввод дополнительных препятствий");

    auto* instruction = new QLabel(QStringList{"Введите данные препятствий (начиная от станции 1).",
                                               "№ типа препятствия:", "1 - растительность,",
                                               "2 - строения, ", "3 - рельеф."}
                                       .join('\n'),
                                   this);
    instruction->setObjectName("StaticText1");

    StringGrid1 = obstacleTable(this);

    Button1 = new QPushButton("Готово", this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    QPalette green = Button1->palette();
    green.setColor(QPalette::ButtonText, QColor(0, 128, 0));
    Button1->setPalette(green);
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(instruction);
    layout->addWidget(StringGrid1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm3::setObstacles(const TObstacleRows& obstacles)
{
    obstacles_ = obstacles;
    for (int row = 1; row <= kObstacleRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            setCellText(row, column, fieldText(formatGeneral(field(obstacles[row - 1], column))));
}

QString TForm3::cellText(int row, int column) const
{
    return StringGrid1->item(row - 1, column - 1)->text();
}

void TForm3::setCellText(int row, int column, const QString& text)
{
    StringGrid1->item(row - 1, column - 1)->setText(text);
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The cell editor is always open: the user types at once.
    StringGrid1->setFocus();
    StringGrid1->setCurrentCell(0, 0);
    if (!StringGrid1->indexWidget(StringGrid1->currentIndex()))
        StringGrid1->edit(StringGrid1->currentIndex());
}

void TForm3::Button1Click()
{
    commitOpenEditor();
    try {
        const TObstacleRows rows = readTable();
        obstacles_ = rows;
        reportWrongRows(rows);
        accept();
    } catch (const TavError& error) {
        dialogs_.showError(QString::fromUtf8(error.what()));
    }
}

// The text being typed into a cell counts as that cell's text.
void TForm3::commitOpenEditor()
{
    const QModelIndex current = StringGrid1->currentIndex();
    if (QWidget* editor = StringGrid1->indexWidget(current))
        StringGrid1->itemDelegate()->setModelData(editor, StringGrid1->model(), current);
}

TForm3::TObstacleRows TForm3::readTable()
{
    TObstacleRows rows{};
    for (int row = 1; row <= kObstacleRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            field(rows[row - 1], column) = cellNumber(row, column);
    return rows;
}

double TForm3::cellNumber(int row, int column)
{
    const QString text = cellText(row, column).trimmed();
    if (const std::optional<double> value = parseTypedNumber(text.toStdString()))
        return *value;

    // The cell gets the focus so the user can correct it at once.
    StringGrid1->setCurrentCell(row - 1, column - 1);
    const QString where = QStringLiteral("Дополнительные препятствия, строка %1, столбец «%2»: ")
                              .arg(row)
                              .arg(kHeadings[column - 1]);
    const QString what = text.isEmpty() ? QStringLiteral("ячейка пуста, введите число.")
                                        : QStringLiteral("«%1» не является числом.").arg(text);
    throw TavError((where + what).toStdString());
}

void TForm3::reportWrongRows(const TObstacleRows& rows)
{
    for (int row = 1; row <= kObstacleRows; ++row)
        if (const std::optional<TRowFault> fault = rowFault(rows[row - 1]))
            dialogs_.showMessage(QStringLiteral("Проверьте правильность ввода: строка %1, столбец «%2» (%3).")
                                     .arg(row)
                                     .arg(kHeadings[fault->column - 1], QString::fromUtf8(fault->reason)));
}
