#pragma once
// What the window says when the GeoData folder or its ITU maps are missing:
// the folder named by its full path, and where in the menu the user sets it
// ("Файл → Настройки…") or builds it ("Инструменты → Построить GeoData…").
// Pure text and file-existence checks; GUI thread or any.

#include <QString>

#include <optional>
#include <string>

// The two menu paths, as one sentence ending with a point.
QString geoDataMenuHint();

// nullopt when geoDataPath is an existing folder; otherwise the sentence that
// names it (or says that none is set).
std::optional<QString> missingGeoDataFolderProblem(const std::string& geoDataPath);

// That sentence followed by geoDataMenuHint().
std::optional<QString> missingGeoDataFolderMessage(const std::string& geoDataPath);

// Whether one of the nine ITU map files is not in the folder.
bool ituMapsMissing(const std::string& geoDataPath);

// The hint drawn over the map while the folder is missing; empty when it is there.
QString geoDataMapHint(const std::string& geoDataPath);
