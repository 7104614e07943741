/*
 * Saves a report in a fixed order: the folder, the pictures by index, then the page. A failure
 * leaves by exception, so nothing after it is written.
 */
#include "ui/link/report_writer.h"

#include "base/tav_error.h"
#include "io/report_page.h"

#include <QString>

#include <system_error>

namespace {

constexpr int kJpegQuality = 90;

void createFolderOf(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    // A bare file name has no parent path; the step is then skipped and the error code keeps its
    // success value. A folder that already exists is no error either.
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    if (error)
        throw TavError("Не удалось создать папку «" + folder.string() + "» для отчета: " + error.message());
}

}  // namespace

void saveJpeg(const QImage& picture, const std::filesystem::path& file)
{
    if (picture.isNull() || !picture.save(QString::fromStdString(file.string()), "JPG", kJpegQuality))
        throw TavError("Не удалось записать изображение «" + file.string() + "»");
}

void writeReport(const std::filesystem::path& reportBaseName, const TReportImages& images, std::string_view page)
{
    createFolderOf(reportBaseName);
    for (int index = 0; index < static_cast<int>(images.size()); ++index)
        saveJpeg(images[static_cast<std::size_t>(index)], reportImagePath(reportBaseName, index));
    writeReportPage(reportBaseName, page);
}
