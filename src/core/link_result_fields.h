#pragma once
// The fields of TLinkResults under the names every report and export gives
// them, in one place: visitLinkResults calls visit(name, value) once per field,
// in the order of the record, with a double for a value of the whole link and
// the array of three (element 0 unused) for a per-direction value.

#include <string_view>

#include "core/link_results.h"

template <class TVisit>
void visitLinkResults(const TLinkResults& r, TVisit&& visit)
{
    visit(std::string_view("pathLengthKm"), r.pathLengthKm);
    visit(std::string_view("azimuthDeg"), r.azimuthDeg);
    visit(std::string_view("elevationDeg"), r.elevationDeg);
    visit(std::string_view("potentialDb"), r.potentialDb);
    visit(std::string_view("fresnelOverlapPercent"), r.fresnelOverlapPercent);
    visit(std::string_view("overlapIndex"), r.overlapIndex);
    visit(std::string_view("overlapDistanceKm"), r.overlapDistanceKm);
    visit(std::string_view("freeSpaceLossDb"), r.freeSpaceLossDb);
    visit(std::string_view("diffractionLossDb"), r.diffractionLossDb);
    visit(std::string_view("diffractionWithVegetationDb"), r.diffractionWithVegetationDb);
    visit(std::string_view("vegetationLossDb"), r.vegetationLossDb);
    visit(std::string_view("fadingDb"), r.fadingDb);
    visit(std::string_view("atmosphereLossDb"), r.atmosphereLossDb);
    visit(std::string_view("totalLossDb"), r.totalLossDb);
    visit(std::string_view("antennaLossDb"), r.antennaLossDb);
    visit(std::string_view("marginDb"), r.marginDb);
    visit(std::string_view("rssiDbm"), r.rssiDbm);
}
