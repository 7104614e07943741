/*
 * Compares input-data records through their written text, so that a harness can tell whether a
 * refused read touched the caller's record and whether a written record reads back the same. A
 * harness takes callerRecord, keeps its recordText before the read and hands both to
 * requireUnchanged; after an accepted read it gives the two records to requireSameRecord.
 */
#include "record_check.h"

#include <sstream>

#include "core/number_format.h"
#include "fuzz_property.h"
#include "io/id_record.h"

TInputData callerRecord()
{
    TInputData record;
    record.mapProvider = "OpenStreetMap Standard";
    record.mapZoom = 7;
    record.latitude = {1.5, 55.75, 55.8};
    record.longitude = {2.5, 37.6, 37.9};
    record.frequencyGHz = {3.5, 6.4, 6.7};
    record.txPowerDbm = {4.5, 27, 28};
    record.antennaHeightM = {5.5, 30, 40};
    record.antennaGainDbi = {6.5, 38, 39};
    record.sensitivityDbm = {-7.5, -80, -81};
    record.season = 1;
    record.availabilityPercent = 99.99;
    record.polarisation = "V";
    // Each row gets its own values, so swapped or shifted rows show: row 0 holds 0.5, 10, 1.5, 1
    // and row 2 holds 2.5, 12, 3.5, 1.
    for (int row = 0; row < kObstacleRows; ++row)
        record.obstacles[static_cast<std::size_t>(row)] = {0.5 + row, 10.0 + row, 1.5 + row, 1};
    record.spectrumWidthMHz = 28;
    record.signalBase = 2;
    record.reservedValue = 9;
    record.stationName = {"Узел", "Москва", "Химки"};
    return record;
}

// Both checks below see only what this text contains: a field that is neither in the layout nor
// appended here can differ unnoticed.
std::string recordText(const TInputData& record)
{
    std::ostringstream out;
    writeIDRecord(out, record);
    // The station 0 fields outside the layout, so that they are compared too.
    out << formatFileReal(record.frequencyGHz[0]) << formatFileReal(record.sensitivityDbm[0])
        << record.stationName[0];
    return out.str();
}

void requireUnchanged(const TInputData& record, const std::string& before)
{
    requireProperty(recordText(record) == before, "a refused read changed the caller's record");
}

void requireSameRecord(const TInputData& read, const TInputData& reread)
{
    requireProperty(recordText(read) == recordText(reread),
                    "a record read back after writing differs from the one written");
}
