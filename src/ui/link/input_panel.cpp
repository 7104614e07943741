/*
 * Builds the group of input fields and keeps them and the TInputData record in step.
 * numericFields_ ties each numeric edit to a kind and a station, and valueOf turns that pair into
 * a place in the record. A field the user leaves is parsed, checked against its range and only
 * then stored; a changed coordinate also emits stationMoved. SetID carries the whole record into
 * the fields and GetID carries them back without the range check. Refusals in both directions of
 * use go through the shared checkLine_.
 */
#include "ui/link/input_panel.h"

#include "core/input_text.h"
#include "core/number_format.h"
#include "ui/link/field_check_line.h"
#include "ui/link/field_text.h"
#include "ui/window/widget_events.h"
#include "ui/window/window_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kFieldWidth = 62;

// The hints are tooltip text only. The range enforced on leaving a field comes from fieldRange, so
// a changed limit has to be changed in both places.
struct TRowLayout {
    const char* caption;
    TInputField kind;
    const char* edit1;
    const char* hint1;
    const char* edit2;
    const char* hint2;
};

constexpr TRowLayout kRows[] = {
    {"Широта", TInputField::latitude, "Edit7", "от -72  до 83", "Edit8", "от -72 до 83"},
    {"Долгота", TInputField::longitude, "Edit15", "от -180 до 179.99999", "Edit16", "от -180 до 179.99999"},
    {"Частота, ГГц", TInputField::frequency, "Edit39", "от 0.03 до 50 ГГц", "Edit46", "от 0.03 до 50 ГГц"},
    {"Мощн. ПРД, дБм", TInputField::txPower, "Edit40", "от 0 до 70 дБм", "Edit47", "от 0 до 70 дБм"},
    {"Высота ант., м", TInputField::antennaHeight, "Edit41", ">0 до 8 000 м", "Edit49", ">0  до 8 000 м"},
    {"Эфф. КУ ант., дБи", TInputField::antennaGain, "Edit43", "от -10 до 70 дБи", "Edit51", "от -10 до 70 дБи"},
    {"Реал. чувств., дБм", TInputField::sensitivity, "Edit44", "от - 150 до -50 дБм", "Edit52",
     "от - 150 до -50 дБм"},
};

// Coordinates differ from the other numbers in three ways: Tab skips them, they show a fixed
// number of decimals, and a change of one emits stationMoved.
bool isCoordinate(TInputField kind)
{
    return kind == TInputField::latitude || kind == TInputField::longitude;
}

// "Поле «Широта» станции 1", as the messages about a field name it.
QString fieldName(TInputField kind, int station)
{
    // The caption is a view with its own length, so it is converted by size and need not end in a
    // null character.
    const std::string_view caption = fieldRange(kind).caption;
    const QString name = QStringLiteral("Поле «%1»").arg(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // Station 0 stands for a value common to both stations, so the message names none.
    return station == 0 ? name : QStringLiteral("%1 станции %2").arg(name).arg(station);
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(pixelFont(windowStyle::panelFontPx));
    return label;
}

QLabel* columnHeading(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(pixelFont(windowStyle::panelFontPx, true));
    label->setAlignment(Qt::AlignCenter);
    setTextColour(*label, colour);
    return label;
}

QComboBox* comboBox(const char* objectName, const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->addItems(items);
    combo->setFont(pixelFont(windowStyle::panelFontPx));
    combo->setFixedWidth(kFieldWidth);
    return combo;
}

}  // namespace

// The check line is a child of the panel's parent, not of the panel, so it can be laid out outside
// the group.
TInputPanel::TInputPanel(TInputData& inputData, QWidget* parent)
    : QGroupBox("Исходные данные", parent), inputData_(inputData), checkLine_(new TFieldCheckLine(parent))
{
    setObjectName("GroupBox2");
    setFont(fontOfHeight(windowStyle::captionFontHeight, true));
    setBackground(*this, windowStyle::cream);
    buildRows();
}

// The controls are created in the order the Tab key visits them: row by row,
// station 1 before station 2, then the polarisation, the availability, the
// season and the two names (the coordinates take the focus only by a click).
void TInputPanel::buildRows()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);

    // Row 0 holds the station names and row 1 the headings. The seven value rows take 2 to 8,
    // which leaves 9 for the season, 10 for the polarisation and 11 for the availability.
    constexpr int kFirstValueRow = 2;
    int row = kFirstValueRow;
    for (const TRowLayout& field : kRows) {
        grid->addWidget(caption(field.caption, this), row, 0);
        grid->addWidget(addNumericField(field.edit1, field.kind, 1, field.hint1), row, 1);
        grid->addWidget(addNumericField(field.edit2, field.kind, 2, field.hint2), row, 2);
        ++row;
    }
    const int seasonRow = row++;
    const int polarisationRow = row++;
    const int availabilityRow = row;

    // The order of the items is part of the logic: SetID and the change handlers take index 0 as
    // "V" here and as season 0 in ComboBox3.
    ComboBox1 = comboBox("ComboBox1", {"V", "H"}, this);
    QLineEdit* Edit17 = addNumericField("Edit17", TInputField::availability, 0, "от 0.001 до 99.999%");
    ComboBox3 = comboBox("ComboBox3", {"Лето", "Зима"}, this);
    // activated fires on a choice by the user and not on setCurrentIndex, so SetID does not run
    // these handlers.
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    grid->addWidget(caption("Сезон", this), seasonRow, 0);
    grid->addWidget(ComboBox3, seasonRow, 1);
    grid->addWidget(caption("Поляризация", this), polarisationRow, 0);
    grid->addWidget(ComboBox1, polarisationRow, 1);
    grid->addWidget(caption("Доступн., % времени", this), availabilityRow, 0);
    grid->addWidget(Edit17, availabilityRow, 1);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    for (QLineEdit* name : {Edit1, Edit2}) {
        name->setFont(pixelFont(windowStyle::panelFontPx));
        name->setFixedWidth(kFieldWidth);
    }
    onFocusExit(*Edit1, [this] { Edit1Exit(); });
    onFocusExit(*Edit2, [this] { Edit2Exit(); });
    grid->addWidget(caption("Станции", this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Edit2, 0, 2);
    grid->addWidget(columnHeading("1", windowStyle::red, this), 1, 1);
    grid->addWidget(columnHeading("2", windowStyle::fuchsia, this), 1, 2);
    // Has to come after all edits are created, as findChildren sees only those that exist.
    // textEdited leaves out setText, so filling the fields does not count as an edit. While the
    // user types, the record still holds the old value; it changes when the field is left.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, &TInputPanel::inputEdited);
    // Connected after the change handlers, and Qt calls slots in the order of connection, so the
    // record already holds the new choice when inputEdited goes out.
    for (QComboBox* box : {ComboBox1, ComboBox3})
        connect(box, &QComboBox::activated, this, &TInputPanel::inputEdited);
}

// Also registers the edit in numericFields_, which is what makes SetID, GetID and the exit handler
// reach it. The station is 1 or 2, or 0 for the availability.
QLineEdit* TInputPanel::addNumericField(const char* objectName, TInputField kind, int station, const char* hint)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setToolTip(hint);
    edit->setFont(pixelFont(windowStyle::panelFontPx));
    edit->setFixedWidth(kFieldWidth);
    if (isCoordinate(kind))
        edit->setFocusPolicy(Qt::ClickFocus);  // Tab skips the coordinates
    numericFields_.push_back({edit, kind, station});
    onFocusExit(*edit, [this, edit] { numericFieldExit(*edit); });
    return edit;
}

// The station number indexes the arrays directly. The availability has one value for both
// stations, so its case leaves the switch and the station is not used.
double& TInputPanel::valueOf(const TNumericField& field)
{
    const auto s = static_cast<std::size_t>(field.station);
    switch (field.kind) {
    case TInputField::latitude: return inputData_.latitude[s];
    case TInputField::longitude: return inputData_.longitude[s];
    case TInputField::frequency: return inputData_.frequencyGHz[s];
    case TInputField::txPower: return inputData_.txPowerDbm[s];
    case TInputField::antennaHeight: return inputData_.antennaHeightM[s];
    case TInputField::antennaGain: return inputData_.antennaGainDbi[s];
    case TInputField::sensitivity: return inputData_.sensitivityDbm[s];
    case TInputField::availability: break;
    }
    return inputData_.availabilityPercent;
}

// Returns nullptr for an edit that is not numeric, such as a station name. The pointer leads into
// the vector, so it holds only as long as no field is added.
const TInputPanel::TNumericField* TInputPanel::findField(const QLineEdit& edit) const
{
    for (const TNumericField& field : numericFields_)
        if (field.edit == &edit)
            return &field;
    return nullptr;
}

void TInputPanel::SetID()
{
    for (const TNumericField& field : numericFields_)
        showValue(field);
    // Any season other than 0 selects the second item, and any polarisation other than "V" selects
    // "H".
    ComboBox3->setCurrentIndex(inputData_.season == 0 ? 0 : 1);
    ComboBox1->setCurrentIndex(inputData_.polarisation == "V" ? 0 : 1);
    Edit1->setText(QString::fromStdString(inputData_.stationName[1]));
    Edit2->setText(QString::fromStdString(inputData_.stationName[2]));
}

// Leaves the other fields alone, so text typed there and not yet stored is not overwritten.
void TInputPanel::showCoordinates(int station)
{
    for (const TNumericField& field : numericFields_)
        if (isCoordinate(field.kind) && field.station == station)
            showValue(field);
}

// Coordinates with 6 decimals, the rest in the shortest form; the start of
// the text shows, as that is where a number is read.
void TInputPanel::showValue(const TNumericField& field)
{
    const double value = valueOf(field);
    field.edit->setText(fieldText(isCoordinate(field.kind) ? formatFixed(value, 6) : formatGeneral(value)));
    field.edit->setCursorPosition(0);
    // The text now comes from the record, so a mark or message about what stood there before no
    // longer applies.
    checkLine_->accept(*field.edit);
}

// Returns false if any numeric field could not be read. Such a field keeps its earlier value in
// the record, while the readable ones are stored. The loop goes on after a failure so that every
// unreadable field is marked; the check line then shows the last of them.
bool TInputPanel::GetID()
{
    bool allRead = true;
    for (const TNumericField& field : numericFields_) {
        const std::optional<double> value = checkLine_->read(*field.edit, fieldName(field.kind, field.station));
        if (value)
            valueOf(field) = *value;
        allRead = allRead && value.has_value();
    }
    // The lists and the names have no text that could be refused, so they do not affect the
    // result.
    ComboBox3Change();
    ComboBox1Change();
    Edit1Exit();
    Edit2Exit();
    return allRead;
}

// Each early return leaves the record at its last stored number: "abc" typed as a frequency marks
// the edit, but the stored frequency stays.
void TInputPanel::numericFieldExit(QLineEdit& edit)
{
    const TNumericField* field = findField(edit);
    if (field == nullptr)
        return;
    const QString name = fieldName(field->kind, field->station);
    const std::optional<double> value = checkLine_->read(edit, name);
    if (!value)
        return;
    const TFieldRange& range = fieldRange(field->kind);
    if (!checkLine_->checkRange(edit, name, range.accepts(*value), QString::fromStdString(range.describe())))
        return;
    double& stored = valueOf(*field);
    // Has to be worked out before the store below, which overwrites the old value through the
    // reference. Other kinds of field do not count as a move.
    const bool moved = isCoordinate(field->kind) && stored != *value;
    stored = *value;
    // Emitted after the store, so a receiver that reads the record finds the new coordinates.
    if (moved)
        emit stationMoved();
}

// Only the record gets the filtered name; the edit keeps its text as typed until SetID writes the
// record back.
void TInputPanel::Edit1Exit() { inputData_.stationName[1] = withoutControlCharacters(Edit1->text().toStdString()); }

void TInputPanel::Edit2Exit() { inputData_.stationName[2] = withoutControlCharacters(Edit2->text().toStdString()); }

// Any index but 0 gives "H", including the -1 of a list with no selection.
void TInputPanel::ComboBox1Change()
{
    inputData_.polarisation = std::string(ComboBox1->currentIndex() == 0 ? "V" : "H");
}

// Stores 0 or 1 and nothing else, which SetID maps back to the same item.
void TInputPanel::ComboBox3Change() { inputData_.season = ComboBox3->currentIndex() == 0 ? 0 : 1; }
