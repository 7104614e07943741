/*
 * Formats link results into a map from label name to text. Each group function finds its rows by
 * caption in kResultsPanelRows, which supplies the label for each direction, and resultsPanelTexts
 * merges the groups. The caption is the join key, so renaming a row means changing the string here
 * as well.
 */
#include "core/results_panel.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "core/number_format.h"

namespace {

using TFormat = std::function<std::string(double)>;
using TPerDirectionField = TLinkResults::PerDirection TLinkResults::*;

// The caption must equal one in the table exactly: the search result is dereferenced directly,
// with no branch for a caption that is absent.
const TPanelRow& panelRow(std::string_view caption)
{
    return *std::find_if(kResultsPanelRows.begin(), kResultsPanelRows.end(),
                         [caption](const TPanelRow& row) { return row.caption == caption; });
}

std::string_view labelOf(const TPanelRow& row, int direction) { return direction == 1 ? row.label12 : row.label21; }

// emplace keeps the text already stored if a label is written twice.
void put(TPanelTexts& texts, std::string_view label, std::string text) { texts.emplace(label, std::move(text)); }

// Per-direction arrays are indexed by direction number, 1 and 2; element 0 is not read.
void putBoth(TPanelTexts& texts, std::string_view caption, const TLinkResults::PerDirection& values,
             const TFormat& format)
{
    const TPanelRow& row = panelRow(caption);
    put(texts, row.label12, format(values[1]));
    put(texts, row.label21, format(values[2]));
}

std::string fixed1(double value) { return formatFixed(value, 1); }
std::string general(double value) { return formatGeneral(value); }

struct TBudgetRow {
    std::string_view caption;
    TPerDirectionField field;
};

// Pairs each caption with a pointer to a result member, so another loss row needs only an entry
// here and one in kResultsPanelRows.
constexpr TBudgetRow kBudgetRows[] = {
    {"Свободное пространство", &TLinkResults::freeSpaceLossDb},
    {"Дифракция", &TLinkResults::diffractionLossDb},
    {"Растительность", &TLinkResults::vegetationLossDb},
    {"Замирания", &TLinkResults::fadingDb},
    {"Атмосфера", &TLinkResults::atmosphereLossDb},
    {"Суммарные", &TLinkResults::totalLossDb},
    {"Антенны вне оси", &TLinkResults::antennaLossDb},
    {"Запас, дБ", &TLinkResults::marginDb},
    {"RSSI, дБ", &TLinkResults::rssiDbm},
};

} // namespace

TPanelTexts geometryPanelTexts(const TLinkResults& r)
{
    TPanelTexts texts;
    put(texts, panelRow("Расстояние, км").label12, formatFixed(r.pathLengthKm, 2));
    putBoth(texts, "Азимут, гр.", r.azimuthDeg, general);
    // The leading 0 fills unused element 0; an elevation of 1.5 gives 1.5 for 1->2 and -1.5 for
    // 2->1.
    putBoth(texts, "Угол места, гр.", {0, r.elevationDeg, -r.elevationDeg}, fixed1);
    putBoth(texts, "Перекр. зоны Фр., %", r.fresnelOverlapPercent, formatWhole);
    putBoth(texts, "Расст. до перекр., км", r.overlapDistanceKm, general);
    return texts;
}

TPanelTexts potentialPanelTexts(const TLinkResults& r)
{
    TPanelTexts texts;
    putBoth(texts, "Потенциал, дБ", r.potentialDb, [](double value) { return formatFixed(value, 0); });
    return texts;
}

TPanelTexts budgetPanelTexts(const TLinkResults& r, int direction)
{
    TPanelTexts texts;
    const auto d = static_cast<std::size_t>(direction);
    // The direction selects both the label column and the array element, so it must be 1 or 2.
    for (const TBudgetRow& row : kBudgetRows)
        put(texts, labelOf(panelRow(row.caption), direction), fixed1((r.*row.field)[d]));
    return texts;
}

TPanelTexts resultsPanelTexts(const TLinkResults& results)
{
    TPanelTexts texts = geometryPanelTexts(results);
    // merge leaves a key behind if the target already has it; the labels in the table are all
    // different, so no text is lost.
    texts.merge(potentialPanelTexts(results));
    texts.merge(budgetPanelTexts(results, 1));
    texts.merge(budgetPanelTexts(results, 2));
    return texts;
}
