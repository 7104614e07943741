#pragma once
// The texts of the results panel: one text per value label, keyed by the
// label's object name ("Label30" -> "12.34"), in the formats of the panel
// (point as decimal separator): path length fixed with 2 decimals, azimuths and
// overlap distances in the shortest general form, elevation fixed with 1
// decimal (the 2->1 column shows its negative), potentials fixed with 0
// decimals, overlaps as whole percent, every loss row (the antennas' loss off
// boresight among them), margin and RSSI fixed with 1 decimal.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/link_results.h"

using TPanelTexts = std::map<std::string, std::string, std::less<>>;

// One row of the panel, top to bottom. A row with one value has no 2->1 label;
// the heading "Потери, дБ:" has neither.
struct TPanelRow {
    std::string_view caption;
    std::string_view label12;  // the 1->2 column, or the single centred value
    std::string_view label21;  // the 2->1 column
};

inline constexpr std::array<TPanelRow, 16> kResultsPanelRows{{
    {"Расстояние, км", "Label30", ""},
    {"Азимут, гр.", "Label31", "Label32"},
    {"Угол места, гр.", "Label170", "Label171"},
    {"Потенциал, дБ", "Label33", "Label34"},
    {"Перекр. зоны Фр., %", "Label202", "Label207"},
    {"Расст. до перекр., км", "Label209", "Label68"},
    {"Потери, дБ:", "", ""},
    {"Свободное пространство", "Label36", "Label37"},
    {"Дифракция", "Label39", "Label40"},
    {"Растительность", "Label12", "Label25"},
    {"Замирания", "Label41", "Label42"},
    {"Атмосфера", "Label3", "Label11"},
    {"Суммарные", "Label48", "Label49"},
    {"Антенны вне оси", "Label220", "Label221"},
    {"Запас, дБ", "Label8", "Label9"},
    {"RSSI, дБ", "Label10", "Label76"},
}};

// Path length, azimuths, elevation, overlaps and their distances.
TPanelTexts geometryPanelTexts(const TLinkResults& results);

// The two potentials.
TPanelTexts potentialPanelTexts(const TLinkResults& results);

// The loss rows, margin and RSSI of one direction (1 for 1->2, 2 for 2->1).
TPanelTexts budgetPanelTexts(const TLinkResults& results, int direction);

// Every value label of the panel.
TPanelTexts resultsPanelTexts(const TLinkResults& results);
