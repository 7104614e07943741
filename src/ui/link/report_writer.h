#pragma once
// The files of "Сохранить отчет": three JPEG images beside the HTML page, all
// named after the chosen base name (io/report_page.h): "-0.jpg" the map view
// or the height-map picture, "-1.jpg" the profile chart, "-2.jpg" the margin
// chart, then the page ".htm". The folder is created when missing.
// Throws TavError naming the first file that cannot be written; the files
// written before it stay.

#include <QImage>

#include <array>
#include <filesystem>
#include <string_view>

using TReportImages = std::array<QImage, 3>;

void writeReport(const std::filesystem::path& reportBaseName, const TReportImages& images, std::string_view page);

// Writes one picture as a JPEG file. Throws TavError naming the file.
void saveJpeg(const QImage& picture, const std::filesystem::path& file);
